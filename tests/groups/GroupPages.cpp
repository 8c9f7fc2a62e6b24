/*
 * Drives the differing settings-group page classes through one interface and keeps the table of
 * facts that tests expect of each. A test looks up a row by name, OpenPage runs that row's
 * factory, creates the window in the given view and attaches a recorder, and the small helpers
 * then reach the name edit and the hosted control through the ids of the same row. The remaining
 * functions build expected timeline texts from the row's kind, dispids and switches. Rows are
 * constant, so whatever differs between pages belongs in the table and not in a helper.
 */
#include "GroupPages.h"

#include <ostream>
#include <stdexcept>

#include "ADCSettingsDlg.h"
#include "AxisConfigurationDlg.h"
#include "AxisSettingsDlg.h"
#include "CallbackRecorder.h"
#include "GroupsTestSupport.h"
#include "sim_controls.h"
#include "BPandHSCSettingsDlg.h"
#include "CenterDlg.h"
#include "ControlLoop.h"
#include "DigitalIOSettingsDlg.h"
#include "EncoderSettingsDlg.h"
#include "ForwardLimitDlg.h"
#include "GearingDlg.h"
#include "HomeDlg.h"
#include "IOMappingDlg.h"
#include "IndexDlg.h"
#include "MiscAxisSettings.h"
#include "PWMSettingsDlg.h"
#include "ReverseLimit.h"
#include "SettingsGroupTraits.h"
#include "SinusoidalCommutationDlg.h"
#include "StepperSettingsDlg.h"
#include "StictionSettingsDlg.h"
#include "TrajSettingsDlg.h"
#include "TrajSettingsDlg2.h"

namespace {

// Holds the page by value, so the page object lives exactly as long as its adapter. Calls are
// bound at compile time: a page class lacking a member that is called directly here fails to
// build. The two operations whose form differs between pages, the third coordinate and the apply,
// go through free functions instead.
template <class Page>
class Adapter : public GroupPageUnderTest {
public:
  explicit Adapter(CWnd* parent) : page_(parent) {}
  // The template id comes from the page class itself, so the row needs no column for it.
  BOOL Create(CWnd* view) override { return page_.Create(Page::IDD, view); }
  // The reference points into this adapter and must not be kept beyond it.
  CWnd& Window() override { return page_; }
  void SetBoardID(unsigned long board) override { page_.SetBoardID(board); }
  void SetAxisNumber(unsigned long axis) override { page_.SetAxisNumber(axis); }
  bool SetThirdCoordinate(unsigned long value) override {
    // The leading :: is needed, because inside this member the plain name finds the member itself
    // and hides the free function.
    return ::SetThirdCoordinate(page_, value);
  }
  void OnApplyChanges(unsigned long flag) override { ApplyChanges(page_, flag); }
  void Refresh() override { page_.Refresh(); }
  void ResetToDefaults() override { page_.ResetToDefaults(); }
  void SetDisplayedName() override { page_.SetDisplayedName(); }
  void SetSettingsName(char* name) override { page_.SetSettingsName(name); }
  void SetCallbackFunction(void* callback, void* context) override {
    page_.SetCallbackFunction(callback, context);
  }

private:
  Page page_;
};

// One instantiation per page class yields the plain function pointer that a row's make field
// holds. Only the objects are built here; the window exists after Create.
template <class Page>
std::unique_ptr<GroupPageUnderTest> Make(CWnd* parent) {
  return std::make_unique<Adapter<Page>>(parent);
}

// Short name that keeps the dispid columns narrow. It equals the -1 of the find type column right
// after them, so only the position tells the two apart.
constexpr long kNo = kNoDispid;
constexpr const char* kIndexSetter = "SetIndexNumber";
constexpr const char* kResourceSetter = "SetResourceNumber";

// Columns: name, page class, wrapper, factory, name edit, control, kind;
// dispids of BoardID, AxisNumber, IndexNumber, Mode, Apply, ResetSettings,
// RefreshSettings; find type; name attribute; presets; the third
// coordinate's setter; switches: code 1 on EN_CHANGE, comparing
// SetSettingsName, OnHelpInfo, OnInitDialog; the forms: unflagged, early
// commit, read only, no name write on axis 0.
// clang-format off
const std::vector<GroupPageRow> kGroupPages = {
    {"ControlLoop", "CControlLoop", "CControlLoopImpl", Make<CControlLoop>, 1318, 1320, "loop",
     {10, 1, 16, 15, 12, 13, 14}, -1, 249, {0, 0, 1}, kIndexSetter, true, true, false, true},
    {"ADC", "CADCSettingsDlg", "CADCSettingsImpl", Make<CADCSettingsDlg>, 1370, 1371, "adc",
     {4, 10, 3, 9, 5, 7, 8}, -1, 137, {0, 1, 0}, kIndexSetter, false, false, true, false,
     false, false, false, true},
    {"BPandHSC", "CBPandHSCSettingsDlg", "CBPandHSCSettingsImpl", Make<CBPandHSCSettingsDlg>,
     1435, 1434, "bphsc",
     {5, 6, 14, 7, 1, 4, 3}, -1, 248, {0, 0, 0}, kIndexSetter, true, true, false, true},
    {"DigitalIO", "CDigitalIOSettingsDlg", "CDigitalIOSettingsImpl", Make<CDigitalIOSettingsDlg>,
     1358, 1354, "dio",
     {29, 35, 1, 34, 30, 32, 33}, -1, 134, {0, 0, 1}, kIndexSetter, false, false, false, false},
    {"Encoder", "CEncoderSettingsDlg", "CEncoderSettingsImpl", Make<CEncoderSettingsDlg>,
     1365, 1400, "encoder",
     {4, 10, 1, 9, 6, 7, 8}, -1, 136, {0, 0, 1}, kIndexSetter, false, false, false, false},
    {"PWM", "CPWMSettingsDlg", "CPWMSettingsImpl", Make<CPWMSettingsDlg>, 1376, 1375, "pwm",
     {6, 12, 1, 11, 8, 9, 10}, -1, 135, {0, 0, 1}, kIndexSetter, false, false, true, false},
    {"Stiction", "CStictionSettingsDlg", "CStictionCompensationImpl", Make<CStictionSettingsDlg>,
     1318, 1432, "stict",
     {5, 6, 20, 7, 1, 4, 3}, -1, 249, {0, 1, 0}, kIndexSetter, true, true, false, true},
    {"Torque", "CMiscAxisSettings", "CMiscAxisSettingsImpl", Make<CMiscAxisSettings>,
     1336, 1462, "torque",
     {11, 1, kNo, 16, 13, 14, 15}, -1, 249, {0, 0, 1}, kIndexSetter, true, true, false, false},
    {"Home", "CHomeDlg", "CHomeIndexSettingsImpl", Make<CHomeDlg>, 1348, 1393, "find",
     {10, 1, kNo, 15, 11, 13, 14}, 0, 132, {0, 1, 1}, nullptr, true, true, false, false},
    {"Index", "CIndexDlg", "CHomeIndexSettingsImpl", Make<CIndexDlg>, 1348, 1393, "find",
     {10, 1, kNo, 15, 11, 13, 14}, 1, 132, {0, 0, 1}, nullptr, true, true, false, false},
    {"ForwardLimit", "CForwardLimitDlg", "CHomeIndexSettingsImpl", Make<CForwardLimitDlg>,
     1348, 1393, "find",
     {10, 1, kNo, 15, 11, 13, 14}, 2, 132, {0, 0, 1}, nullptr, true, true, false, false},
    {"ReverseLimit", "CReverseLimit", "CHomeIndexSettingsImpl", Make<CReverseLimit>,
     1348, 1393, "find",
     {10, 1, kNo, 15, 11, 13, 14}, 3, 132, {0, 0, 1}, nullptr, true, true, false, false},
    {"Center", "CCenterDlg", "CHomeIndexSettingsImpl", Make<CCenterDlg>, 1348, 1393, "find",
     {10, 1, kNo, 15, 11, 13, 14}, 4, 132, {0, 1, 1}, nullptr, true, true, false, false},
    {"AxisConfiguration", "CAxisConfigurationDlg", "CAxisConfigurationImpl",
     Make<CAxisConfigurationDlg>, 1302, 1300, "axiscfg",
     {14, 1, kNo, 19, 16, 17, 18}, -1, 129, {0, 0, 1}, kResourceSetter, true, true, false, false,
     false, false, false, true},
    {"Stepper", "CStepperSettingsDlg", "CStepperSettingsImpl", Make<CStepperSettingsDlg>,
     1502, 1513, "stepper",
     {5, 6, kNo, kNo, 1, 4, 3}, -1, 129, {0, 0, 1}, kResourceSetter, true, true, false, false,
     true, false, false, true},
    {"Sinusoidal", "CSinusoidalCommutationDlg", "CSinusoidalCommutationImpl",
     Make<CSinusoidalCommutationDlg>, 1428, 1423, "sinus",
     {1, 6, kNo, kNo, 2, 5, 4}, -1, 129, {0, 0, 0}, kResourceSetter, true, true, false, false,
     true, true},
    {"MotionIO", "CAxisSettingsDlg", "CMotionIO", Make<CAxisSettingsDlg>, 1309, 1308, "motion",
     {18, 1, kNo, 23, 20, 21, 22}, -1, 241, {0, 1, 1}, nullptr, true, true, false, true},
    {"Gearing", "CGearingDlg", "CGearingSettingsImpl", Make<CGearingDlg>, 1360, 1359, "gearing",
     {7, 1, kNo, 12, 9, 10, 11}, -1, 133, {0, 0, 1}, nullptr, false, false, false, false},
    {"IOMapping", "CIOMappingDlg", "CIOMappingImpl", Make<CIOMappingDlg>, 1542, 1547, "iomap",
     {5, 6, kNo, kNo, 1, 4, 3}, -1, 251, {0, 0, 0}, nullptr, true, true, false, false,
     false, false, true},
    {"Trajectory", "CTrajSettingsDlg2", "CTrajectorySettingsImpl2", Make<CTrajSettingsDlg2>,
     1337, 1396, "traj",
     {5, 6, kNo, 18, 1, 4, 3}, -1, 131, {0, 1, 1}, nullptr, true, true, false, false,
     false, true},
    {"MoveConstraints", "CTrajSettingsDlg", "CTrajectoryParametersImpl", Make<CTrajSettingsDlg>,
     1337, 1342, "move",
     {16, 1, kNo, 21, 18, 19, 20}, -1, 131, {0, 1, 1}, nullptr, true, true, false, false},
};
// clang-format on

}  // namespace

// References to rows stay valid for the whole run, since the constant vector never grows.
const std::vector<GroupPageRow>& GroupPages() { return kGroupPages; }

// Compares by content, and returns a reference into the constant table rather than a copy.
const GroupPageRow& GroupPage(const std::string& name) {
  for (const GroupPageRow& row : kGroupPages)
    if (name == row.name) return row;
  // An unknown name throws, so a misspelled one fails its test at once instead of running against
  // another page's data.
  throw std::invalid_argument("no settings-group page row " + name);
}

// The callback is set after Create, so the recorder gets nothing through it from the creation
// itself. When Create fails, the page object is destroyed on the way out and the caller gets null.
std::unique_ptr<GroupPageUnderTest> OpenPage(const GroupPageRow& row, HWND view,
                                             CallbackRecorder* recorder) {
  std::unique_ptr<GroupPageUnderTest> page = row.make(CWnd::FromHandle(view));
  if (!page->Create(CWnd::FromHandle(view))) return nullptr;
  // The recorder's context is passed as a bare pointer, which keeps nothing alive: the caller has
  // to keep the recorder as long as the page.
  if (recorder)
    page->SetCallbackFunction(reinterpret_cast<void*>(&CallbackRecorder::Callback),
                              recorder->context());
  return page;
}

// Needs a created page, because the search starts from its window. The result is the number that
// SimControls_GetInfo takes.
int ControlInstance(const GroupPageRow& row, GroupPageUnderTest& page) {
  return SimControls_FindInstance(page.Window().GetSafeHwnd(), row.control);
}

// Reads the edit window and no member of the page, so it gives what a user would see.
std::string NameShown(const GroupPageRow& row, GroupPageUnderTest& page) {
  return WindowText(::GetDlgItem(page.Window().GetSafeHwnd(), row.nameEdit));
}

// SendDlgItemMessage returns only after the message is handled, so the page has already dealt with
// a resulting EN_CHANGE when this returns.
void TypeName(const GroupPageRow& row, GroupPageUnderTest& page, const char* text) {
  ::SendDlgItemMessageA(page.Window().GetSafeHwnd(), row.nameEdit, WM_SETTEXT, 0,
                        reinterpret_cast<LPARAM>(text));
}

// gtest accepts only letters, digits and underscores in such names and wants them unique, which
// binds the table's name column.
std::string RowName(const GroupPageRow& row) { return row.name; }
// gtest finds this through the argument's type, so it has to stay in the namespace of
// GroupPageRow.
void PrintTo(const GroupPageRow& row, std::ostream* os) { *os << row.name; }

// For the ADC row, Put(row, 4, "BoardID", 2) gives "adc put 4 BoardID(2)".
std::string Put(const GroupPageRow& row, long dispid, const char* member, long value) {
  return Format("%s put %ld %s(%ld)", row.kind, dispid, member, value);
}
std::string Method(const GroupPageRow& row, long dispid, const char* member) {
  return Format("%s method %ld %s()", row.kind, dispid, member);
}
// The value is printed as signed: an unsigned flag of 0xFFFFFFFF, cast to the 32-bit long of
// Windows, appears as -1.
std::string Method(const GroupPageRow& row, long dispid, const char* member, long value) {
  return Format("%s method %ld %s(%ld)", row.kind, dispid, member, value);
}
// With flag 1 the ControlLoop row gives "loop method 12 Apply(1)", while the read-only IOMapping
// row gives "iomap method 1 Apply()" whatever the flag.
std::string ApplyCall(const GroupPageRow& row, unsigned long flag) {
  return row.readOnly ? Method(row, row.dispid.apply, "Apply")
                      : Method(row, row.dispid.apply, "Apply", static_cast<long>(flag));
}
// On axis 1 the Trajectory row gives four entries: name, commit, settings type, commit. On axis 0
// the ADC row gives two: settings type, commit. The function does not look at readOnly, so it has
// no meaning for a page that never writes its name.
std::vector<std::string> NameWritten(const GroupPageRow& row, long b, long a, long i,
                                     const char* text) {
  std::vector<std::string> calls;
  if (a != 0 || !row.axisZeroSkipsName) calls.push_back(WriteName(b, a, i, row.nameAttribute, text));
  // No row has both this switch and axisZeroSkipsName, so for the table's rows this commit always
  // follows a name write.
  if (row.earlyCommit) calls.push_back(Commit(b));
  calls.push_back(SetCustom(b));
  calls.push_back(Commit(b));
  return calls;
}
// The 256 is fixed in the text, so the entry only equals a call made with that length.
std::string ReadName(long b, long a, long i, long attribute) {
  return Format("store GetStringAttribute(%ld,%ld,%ld,%ld,256)", b, a, i, attribute);
}
// The quotes make an empty name visible as "" in the entry.
std::string WriteName(long b, long a, long i, long attribute, const char* text) {
  return Format("store SetStringAttribute(%ld,%ld,%ld,%ld,\"%s\",256)", b, a, i, attribute, text);
}
