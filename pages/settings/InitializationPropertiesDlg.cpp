/*
 * Shows which settings groups a board initializes, with two interval choices, and writes them to
 * the store. SetBoardID sets up the combos and boxes by what the board supports, then loads the
 * values into m_groupValues and draws the boxes from them. A click changes the value first and the
 * box after it. While the "all groups" switch is on, the masked groups are forced to 1 and their
 * former values wait in m_savedValues. Changes set m_dirty, without which OnApplyChanges does
 * nothing; CommitValues writes the values of the supported groups.
 */
#include "InitializationPropertiesDlg.h"

#include <iterator>

#include "BoardTypeLabel.h"
#include "ModuleString.h"
#include "SettingsPages_ids.h"

namespace {

constexpr UINT kHelpDelayTimer = 1;
constexpr long kNoCheckBox = -78003;
constexpr long kSettingsTypeAttribute = 139;
constexpr long kProgramIntervalAttribute = 233;
constexpr long kArcIntervalAttribute = 234;
constexpr unsigned long kAllGroupsAttribute = 181;
constexpr unsigned long kEncoderAttribute = 193;  // box 12: shown on, never stored

// The boxes by index (1 to 15).
struct BoxInfo {
  // The store attribute is the key by which the lookups below find a box, its value and its
  // support flag.
  unsigned long attribute;
  UINT control;
};
// The row order must equal that of kMembers in GetCheckBoxPtr, and a box's index is its row plus
// 1: index 7 is attribute 184.
const BoxInfo kBoxes[] = {
    {181, IDC_INIT_ALL_GROUPS},     {182, IDC_INIT_MOTION_IO},
    {183, IDC_INIT_TRAJECTORY},     {185, IDC_INIT_DIGITAL_IO},
    {186, IDC_INIT_GEARING},        {187, IDC_INIT_PWM},
    {184, IDC_INIT_FIND_REFERENCE}, {188, IDC_INIT_ENABLE_SHUTDOWN},
    {190, IDC_INIT_RUN_FIND_SEQUENCE}, {189, IDC_INIT_STOP_PROGRAMS},
    {192, IDC_INIT_ADC},            {kEncoderAttribute, IDC_INIT_ENCODER},
    {203, IDC_INIT_IO_MAPPING},     {286, IDC_INIT_COMPARE_CAPTURE},
    {287, IDC_INIT_CONTROL_LOOP},
};

// The order of the group values and supported flags; the saved values hold
// the same order from the second entry on.
const unsigned long kValueOrder[] = {181, 182, 183, 184, 185, 186, 187,
                                     188, 190, 189, 203, 286, 287, 192};

// The groups that the "all groups" switch forces on, in masking order.
const unsigned long kMaskedGroups[] = {182, 183, 184, 185, 186, 187, 203, 286, 287, 192};

// Turns an attribute into its place in m_groupValues and m_supported: 181 gives 0, 182 gives 1,
// 192 gives 13. The encoder attribute 193 has no place and gives -1.
int ValueSlot(unsigned long attribute) {
  for (size_t i = 0; i < std::size(kValueOrder); ++i)
    if (kValueOrder[i] == attribute) return static_cast<int>(i);
  return -1;
}

// Only the answer 1 counts as supported for a group, so that a box the
// page shows as editable is also written.
bool Supported(const int* flag) { return flag && *flag == 1; }

// These four and the ten in kMaskedGroups make up kValueOrder. A new group belongs in one of the
// two lists, or SetupCheckBox and the masking will disagree about it.
bool NeverMasked(unsigned long attribute) {
  return attribute == 181 || attribute == 188 || attribute == 189 || attribute == 190;
}

struct IntervalItem {
  UINT text;
  unsigned long data;
};
// Each item's place equals its data, and it must stay so: loading uses the stored number as the
// combo index, and CommitValues writes the selected index.
const IntervalItem kProgramIntervals[] = {{IDS_INIT_PROGRAM_INTERVAL_63, 0},
                                          {IDS_INIT_PROGRAM_INTERVAL_257, 1}};
const IntervalItem kArcIntervals[] = {{IDS_INIT_ARC_INTERVAL_10, 0}, {IDS_INIT_ARC_INTERVAL_20, 1}};

// A label shares the topic of the combo it belongs to.
const HoverTopic kTopics[] = {
    {IDC_INIT_OPTIONS_GROUP, "::/contexthelp/IDC_INITGROUPBOX.html"},
    {IDC_INIT_ENABLE_SHUTDOWN, "::/contexthelp/IDC_ENABLESHUTDOWN.html"},
    {IDC_INIT_RUN_FIND_SEQUENCE, "::/contexthelp/IDC_RUNFINDSEQUENCE.html"},
    {IDC_INIT_STOP_PROGRAMS, "::/contexthelp/IDC_STOPONBOARDPROGRAMS.html"},
    {IDC_INIT_PROGRAM_INTERVAL, "::/contexthelp/IDC_OBPINTERVALCOMBO.html"},
    {IDC_INIT_PROGRAM_INTERVAL_LABEL, "::/contexthelp/IDC_OBPINTERVALCOMBO.html"},
    {IDC_INIT_ARC_INTERVAL, "::/contexthelp/IDC_ARCPOINTINTERVALCOMBO.html"},
    {IDC_INIT_ARC_INTERVAL_LABEL, "::/contexthelp/IDC_ARCPOINTINTERVALCOMBO.html"},
};

// Painter i is attached to control i of this list, so a control added here needs a higher
// kPainterCount too; OnInitDialog checks the two at compile time.
const int kPainted[] = {
    IDC_INIT_ALL_GROUPS, IDC_INIT_AXIS_CONFIGURATION, IDC_INIT_MOTION_IO, IDC_INIT_TRAJECTORY,
    IDC_INIT_FIND_REFERENCE, IDC_INIT_DIGITAL_IO, IDC_INIT_GEARING, IDC_INIT_ADC, IDC_INIT_ENCODER,
    IDC_INIT_PWM, IDC_INIT_ENABLE_SHUTDOWN, IDC_INIT_RUN_FIND_SEQUENCE, IDC_INIT_STOP_PROGRAMS,
    IDC_INIT_IO_MAPPING, IDC_INIT_COMPARE_CAPTURE, IDC_INIT_CONTROL_LOOP, IDC_SETTINGS_PAGE_NAME,
};

const HoverHook kHooks[] = {
    {IDC_INIT_OPTIONS_GROUP, 0},     {IDC_INIT_ARC_INTERVAL_LABEL, 0},
    {IDC_INIT_PROGRAM_INTERVAL_LABEL, 0}, {IDC_INIT_PROGRAM_INTERVAL, 0},
    {IDC_INIT_ARC_INTERVAL, 0},      {IDC_INIT_STOP_PROGRAMS, 0},
    {IDC_INIT_RUN_FIND_SEQUENCE, 0}, {IDC_INIT_ENABLE_SHUTDOWN, 0},
};

}  // namespace

BEGIN_MESSAGE_MAP(InitializationPropertiesDlg, CDialog)
  ON_BN_CLICKED(IDC_INIT_ALL_GROUPS, OnInitializeallgroups)
  ON_BN_CLICKED(IDC_INIT_AXIS_CONFIGURATION, OnAxisconfiguration)
  ON_BN_CLICKED(IDC_INIT_MOTION_IO, OnAxissettings)
  ON_BN_CLICKED(IDC_INIT_TRAJECTORY, OnTrajectorysettings)
  ON_BN_CLICKED(IDC_INIT_DIGITAL_IO, OnDigitaliosettings)
  ON_BN_CLICKED(IDC_INIT_GEARING, OnGearingsettings)
  ON_BN_CLICKED(IDC_INIT_PWM, OnPwmsettings)
  ON_BN_CLICKED(IDC_INIT_FIND_REFERENCE, OnFindreferencesettings)
  ON_BN_CLICKED(IDC_INIT_ENABLE_SHUTDOWN, OnEnableshutdown)
  ON_BN_CLICKED(IDC_INIT_RUN_FIND_SEQUENCE, OnRunfindsequence)
  ON_BN_CLICKED(IDC_INIT_STOP_PROGRAMS, OnStoponboardprograms)
  ON_BN_CLICKED(IDC_INIT_ADC, OnAdcsettings)
  ON_BN_CLICKED(IDC_INIT_ENCODER, OnEncodersettings)
  ON_BN_CLICKED(IDC_INIT_IO_MAPPING, OnSynchronizationSettings)
  ON_BN_CLICKED(IDC_INIT_COMPARE_CAPTURE, OnComparecapturesettings)
  ON_BN_CLICKED(IDC_INIT_CONTROL_LOOP, OnControlloopsettings)
  ON_CBN_SELCHANGE(IDC_INIT_PROGRAM_INTERVAL, OnChangeOBPInterval)
  ON_CBN_SELCHANGE(IDC_INIT_ARC_INTERVAL, OnChangeArcPointInterval)
  ON_EN_CHANGE(IDC_SETTINGS_PAGE_NAME, OnLogicalSettingsNameChange)
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_MESSAGE(WM_SETCONTEXTHELP, OnSetContextHelp)
END_MESSAGE_MAP()

InitializationPropertiesDlg::InitializationPropertiesDlg(CWnd* pParent)
    : CDialog(IDD, pParent), m_help(kHelpDelayTimer, kTopics) {}

// The layers on the controls are members: the window goes while they still
// exist, so each sees its WM_DESTROY.
InitializationPropertiesDlg::~InitializationPropertiesDlg() {
  if (GetSafeHwnd()) DestroyWindow();
}

// ---- host calls

void InitializationPropertiesDlg::SetBoardID(unsigned long board) {
  m_board = board;
  SetDisplayedName();
  RefreshPanelControlsOnBoardIDChange();
}

void InitializationPropertiesDlg::OnApplyChanges() {
  if (!m_dirty) return;
  // If the name cannot be written, the groups are not tried and the page stays changed.
  if (m_name.Write(Store(), m_board, m_nameEdit) != S_OK) return;
  // An exception from CommitValues counts as a failed commit. The store commit after it runs in
  // either case, so the name written above is not held back by a refused group.
  bool committed = false;
  try {
    committed = CommitValues() == 0;
  } catch (...) {
    committed = false;
  }
  // A failed group write or commit keeps the page changed, so that the next
  // apply writes the values again.
  const bool clean = Store().Commit(static_cast<long>(m_board)) == S_OK && committed;
  // Replaces the 0 that CommitValues may have set, so a failure of the second commit leaves the
  // page marked as changed.
  m_dirty = clean ? 0 : 1;
}

// Unlike OnApplyChanges, this writes the values even if nothing has changed, leaves the name alone
// and lets exceptions through to the caller.
HRESULT InitializationPropertiesDlg::CommitToConfiguration() {
  return CommitValues() == 0 ? S_OK : E_FAIL;
}

void InitializationPropertiesDlg::CommitToDevice() {}

void InitializationPropertiesDlg::ResetToDefaults() {
  // The defaults exist just on the page so far; the mark makes the next apply write them.
  m_dirty = 1;
  UpdateCurrentValues(VALUE_SOURCE_DEFAULT);
}

void InitializationPropertiesDlg::Refresh() { UpdateCurrentValues(VALUE_SOURCE_CURRENT); }

void InitializationPropertiesDlg::SetDisplayedName() {
  m_name.ShowStored(Store(), m_board, m_nameEdit);
  long boardType = 0;
  // If the type cannot be read, the label is set for type 0 and does not keep showing an earlier
  // board's type.
  if (Store().GetAttribute(static_cast<long>(m_board), 0, 0, BOARD_TYPE_ATTRIBUTE, &boardType) !=
      S_OK)
    boardType = 0;
  ShowBoardTypeLabel(m_boardLabel, static_cast<unsigned long>(boardType));
}

void InitializationPropertiesDlg::SetSettingsName(char* name) { m_name.Show(m_nameEdit, name); }

// The callback is kept in m_name, and the help handlers fetch it from there when a topic is
// requested.
void InitializationPropertiesDlg::SetCallbackFunction(void* callback, void* context) {
  m_name.SetCallback(callback, context);
}

// ---- window

void InitializationPropertiesDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_INIT_CONTROL_LOOP, m_controlLoop);
  DDX_Control(pDX, IDC_INIT_COMPARE_CAPTURE, m_compareCapture);
  DDX_Control(pDX, IDC_INIT_ARC_INTERVAL_LABEL, m_arcIntervalLabel);
  DDX_Control(pDX, IDC_INIT_PROGRAM_INTERVAL_LABEL, m_programIntervalLabel);
  DDX_Control(pDX, IDC_INIT_OPTIONS_GROUP, m_optionsGroup);
  DDX_Control(pDX, IDC_SETTINGS_PAGE_LINE_BOTTOM, m_lineBottom);
  DDX_Control(pDX, IDC_SETTINGS_PAGE_LINE_MIDDLE, m_lineMiddle);
  DDX_Control(pDX, IDC_SETTINGS_PAGE_LINE_TOP, m_lineTop);
  DDX_Control(pDX, IDC_SETTINGS_PAGE_NAME, m_nameEdit);
  DDX_Control(pDX, IDC_INIT_TRAJECTORY, m_trajectory);
  DDX_Control(pDX, IDC_INIT_STOP_PROGRAMS, m_stopPrograms);
  DDX_Control(pDX, IDC_INIT_RUN_FIND_SEQUENCE, m_runFindSequence);
  DDX_Control(pDX, IDC_INIT_PWM, m_pwm);
  DDX_Control(pDX, IDC_INIT_ALL_GROUPS, m_allGroups);
  DDX_Control(pDX, IDC_INIT_GEARING, m_gearing);
  DDX_Control(pDX, IDC_INIT_FIND_REFERENCE, m_findReference);
  DDX_Control(pDX, IDC_INIT_ENCODER, m_encoder);
  DDX_Control(pDX, IDC_INIT_ENABLE_SHUTDOWN, m_enableShutdown);
  DDX_Control(pDX, IDC_INIT_DIGITAL_IO, m_digitalIo);
  DDX_Control(pDX, IDC_INIT_MOTION_IO, m_motionIo);
  DDX_Control(pDX, IDC_INIT_AXIS_CONFIGURATION, m_axisConfiguration);
  DDX_Control(pDX, IDC_INIT_ADC, m_adc);
  DDX_Control(pDX, IDC_INIT_IO_MAPPING, m_ioMapping);
  DDX_Control(pDX, IDC_INIT_BOARD_LABEL, m_boardLabel);
  DDX_Control(pDX, IDC_INIT_PROGRAM_INTERVAL, m_programInterval);
  DDX_Control(pDX, IDC_INIT_ARC_INTERVAL, m_arcInterval);
}

BOOL InitializationPropertiesDlg::OnInitDialog() {
  // Attaches the controls through DoDataExchange, so it has to come first.
  CDialog::OnInitDialog();
  static_assert(std::size(kPainted) == kPainterCount, "one painter per control");
  for (size_t i = 0; i < std::size(kPainted); ++i)
    m_painters[i].SubclassWindow(::GetDlgItem(m_hWnd, kPainted[i]));
  // Whatever the setup of the controls may have marked, a new page starts unchanged.
  m_dirty = 0;
  SetupContextHelpWindows();
  return TRUE;
}

void InitializationPropertiesDlg::OnOK() {}

void InitializationPropertiesDlg::OnCancel() {}

void InitializationPropertiesDlg::OnDestroy() { CDialog::OnDestroy(); }

void InitializationPropertiesDlg::OnTimer(UINT_PTR nIDEvent) {
  // The helper is shown each timer event with its id; the base class gets the event afterwards in
  // any case.
  m_help.OnPageTimer(m_hWnd, nIDEvent, m_name.callback());
  CDialog::OnTimer(nIDEvent);
}

LRESULT InitializationPropertiesDlg::OnSetContextHelp(WPARAM, LPARAM lParam) {
  return m_help.OnRequest(m_hWnd, static_cast<UINT>(lParam), m_name.callback());
}

void InitializationPropertiesDlg::SetupContextHelpWindows() { m_help.Attach(m_hWnd, kHooks); }

CString InitializationPropertiesDlg::GetHelpString(int controlId) {
  return CString(m_help.TopicFor(static_cast<UINT>(controlId)).c_str());
}

// ---- loading

void InitializationPropertiesDlg::SetupIntervalCombo(long attribute, CComboBox& combo,
                                                     CStatic& label) {
  const bool supported =
      Store().IsAttributeSupported(static_cast<long>(m_board), 0, 0, attribute) != 0;
  if (supported) {
    // Without this a second supported board would add the same items again.
    combo.ResetContent();
    const IntervalItem* items =
        attribute == kProgramIntervalAttribute ? kProgramIntervals : kArcIntervals;
    for (size_t i = 0; i < 2; ++i) {
      const std::string text = ModuleString(items[i].text, 100);
      // A missing string leaves its item out of the list.
      if (text.empty()) continue;
      const int index = combo.AddString(text.c_str());
      if (index >= 0) combo.SetItemData(index, items[i].data);
    }
    // A first choice for the time being; UpdateView selects the loaded index.
    combo.SetCurSel(0);
    combo.EnableWindow(TRUE);
  } else {
    // Items of an earlier board stay.
    combo.EnableWindow(FALSE);
  }
  label.EnableWindow(supported);
}

// Fits the controls to the board, then loads its values. The order matters: the masking at the end
// of the load acts on support flags that SetupCheckBox has to set first.
void InitializationPropertiesDlg::RefreshPanelControlsOnBoardIDChange() {
  if (!GetSafeHwnd()) return;
  SetupIntervalCombo(kProgramIntervalAttribute, m_programInterval, m_programIntervalLabel);
  SetupIntervalCombo(kArcIntervalAttribute, m_arcInterval, m_arcIntervalLabel);
  // This box has no attribute. It is shown checked and disabled, and its click handler does
  // nothing.
  m_axisConfiguration.EnableWindow(FALSE);
  m_axisConfiguration.SetCheck(BST_CHECKED);
  for (unsigned long index = 1; index <= m_boxCount; ++index) {
    unsigned long attribute = 0;
    // For the encoder box this returns 0 but still fills in the attribute, so SetupCheckBox can
    // show that box checked and disabled.
    const long settable = GetAttributeForCheckBox(index, &attribute);
    SetupCheckBox(attribute, settable);
  }
  UpdateCurrentValues(VALUE_SOURCE_CURRENT);
}

long InitializationPropertiesDlg::SetupCheckBox(unsigned long attribute, long settable) {
  CButton* box = nullptr;
  int* supportedFlag = nullptr;
  if (!GetCheckBoxPtr(attribute, &box, &supportedFlag)) return kNoCheckBox;
  // Stays 1 for a box that is not settable; such a box is disabled by settable == 0 below, and the
  // store is not asked.
  int supported = 1;
  if (settable == 1) {
    supported =
        Store().IsAttributeSupported(static_cast<long>(m_board), 0, 0, static_cast<long>(attribute));
  } else {
    box->SetCheck(BST_CHECKED);
  }
  int* allValue = nullptr;
  int* allSupported = nullptr;
  GetCheckBoxValue(kAllGroupsAttribute, &allValue, &allSupported);
  // The "all groups" value used here is from before the new board's values are read. RefreshMask
  // sets the masked groups again once they are loaded.
  const bool forcedOn = *allValue == 1 && *allSupported == 1 && !NeverMasked(attribute);
  box->EnableWindow(supported == 1 && settable != 0 && !forcedOn);
  // The encoder box has no flag, so its pointer is null here.
  if (supportedFlag) *supportedFlag = supported;
  return 0;
}

void InitializationPropertiesDlg::UpdateCurrentValues(unsigned long source) {
  const long board = static_cast<long>(m_board);
  const long from = static_cast<long>(source);
  long value = 0;
  // A failed read keeps the interval shown so far, whereas a failed read of a group in
  // UpdateCheckBox sets that group to 0.
  if (Store().GetAttributeFromSource(board, 0, 0, from, kProgramIntervalAttribute, &value) == S_OK)
    m_programIntervalIndex = static_cast<int>(value);
  if (Store().GetAttributeFromSource(board, 0, 0, from, kArcIntervalAttribute, &value) == S_OK)
    m_arcIntervalIndex = static_cast<int>(value);
  for (unsigned long index = 1; index <= m_boxCount; ++index) {
    unsigned long attribute = 0;
    // Leaves out the encoder box, for which there is no value to load.
    if (GetAttributeForCheckBox(index, &attribute)) UpdateCheckBox(attribute, source);
  }
  UpdateView();
}

long InitializationPropertiesDlg::UpdateCheckBox(unsigned long attribute, unsigned long source) {
  int* value = nullptr;
  int* supported = nullptr;
  if (!GetCheckBoxValue(attribute, &value, &supported)) return kNoCheckBox;
  long read = 0;
  if (Store().GetAttributeFromSource(static_cast<long>(m_board), 0, 0, static_cast<long>(source),
                                     static_cast<long>(attribute), &read) != S_OK)
    read = 0;
  *value = static_cast<int>(read);
  return 0;
}

void InitializationPropertiesDlg::UpdateView() {
  if (!GetSafeHwnd()) return;
  m_programInterval.SetCurSel(m_programIntervalIndex);
  m_arcInterval.SetCurSel(m_arcIntervalIndex);
  // Draws the boxes from the plain values first; RefreshMask at the end then forces the masked
  // groups on if "all groups" is set, so it has to run after this loop.
  for (unsigned long index = 1; index <= m_boxCount; ++index) {
    unsigned long attribute = 0;
    if (GetAttributeForCheckBox(index, &attribute)) UpdateCheckBoxView(attribute);
  }
  SetDisplayedName();
  RefreshMask();
}

long InitializationPropertiesDlg::UpdateCheckBoxView(unsigned long attribute) {
  CButton* box = nullptr;
  int* value = nullptr;
  int* supported = nullptr;
  if (!GetCheckBoxPtr(attribute, &box, &supported) || !GetCheckBoxValue(attribute, &value, &supported))
    return kNoCheckBox;
  box->SetCheck(*value == 1 ? BST_CHECKED : BST_UNCHECKED);
  return 0;
}

// ---- masking

void InitializationPropertiesDlg::RefreshMask() {
  // The saved values belong to an earlier load. Clearing the flag makes InitializeAllMask save the
  // fresh values and keeps InitializeAllUnMask from putting back the old ones.
  m_masked = 0;
  int* allValue = nullptr;
  int* allSupported = nullptr;
  GetCheckBoxValue(kAllGroupsAttribute, &allValue, &allSupported);
  if (*allValue == 1)
    InitializeAllMask();
  else
    InitializeAllUnMask();
}

// Forces the supported masked groups to 1 and disables their boxes. The 1s go into m_groupValues,
// so a commit writes them as the groups' own values.
void InitializationPropertiesDlg::InitializeAllMask() {
  // Saves when not yet masked; doing it again would overwrite the user's values with the forced
  // 1s.
  if (m_masked == 0)
    for (unsigned long attribute : kMaskedGroups) {
      const int slot = ValueSlot(attribute);
      // Saved entries sit one lower, as slot 0 is the "all groups" switch itself: 182 goes from
      // slot 1 to entry 0, 192 from slot 13 to entry 12.
      if (slot >= 1) m_savedValues[slot - 1] = m_groupValues[slot];
    }
  for (unsigned long attribute : kMaskedGroups) {
    CButton* box = nullptr;
    int* value = nullptr;
    int* supported = nullptr;
    GetCheckBoxPtr(attribute, &box, &supported);
    GetCheckBoxValue(attribute, &value, &supported);
    // An unsupported group keeps its value and its disabled box.
    if (!Supported(supported)) continue;
    *value = 1;
    box->SetCheck(BST_CHECKED);
    box->EnableWindow(FALSE);
  }
  m_masked = 1;
}

// Gives the masked groups their own values back. A group at 0 when the switch went on was shown as
// 1 meanwhile and returns to 0 here.
void InitializationPropertiesDlg::InitializeAllUnMask() {
  // Right after a load nothing has been saved, so the values stay and the second loop just enables
  // the boxes.
  if (m_masked == 1)
    for (unsigned long attribute : kMaskedGroups) {
      const int slot = ValueSlot(attribute);
      if (slot < 1) continue;
      m_groupValues[slot] = m_savedValues[slot - 1];
      CButton* box = nullptr;
      int* supported = nullptr;
      GetCheckBoxPtr(attribute, &box, &supported);
      box->SetCheck(m_groupValues[slot] != 0 ? BST_CHECKED : BST_UNCHECKED);
    }
  for (unsigned long attribute : kMaskedGroups) {
    CButton* box = nullptr;
    int* supported = nullptr;
    GetCheckBoxPtr(attribute, &box, &supported);
    // Boxes of groups the board does not support stay disabled.
    if (Supported(supported)) box->EnableWindow(TRUE);
  }
  m_masked = 0;
}

// ---- committing

long InitializationPropertiesDlg::CommitValues() {
  const StoreAccess store = Store();
  const long board = static_cast<long>(m_board);
  // Neither interval write stops the commit: a board without the attribute
  // refuses it.
  store.SetAttribute(board, 0, 0, kProgramIntervalAttribute, m_programInterval.GetCurSel());
  store.SetAttribute(board, 0, 0, kArcIntervalAttribute, m_arcInterval.GetCurSel());
  for (unsigned long index = 1; index <= m_boxCount; ++index) {
    unsigned long attribute = 0;
    if (!GetAttributeForCheckBox(index, &attribute)) continue;
    int* value = nullptr;
    int* supported = nullptr;
    // An unsupported group is skipped, so a board lacking one does not make the commit fail.
    if (!GetCheckBoxValue(attribute, &value, &supported) || !Supported(supported)) continue;
    const long status = store.SetAttribute(board, 0, 0, static_cast<long>(attribute), *value);
    // The first refused group ends the commit: later groups are not written, the store is not
    // committed here and m_dirty stays as it is.
    if (status != S_OK) return status;
  }
  store.SetAttribute(board, 0, 0, kSettingsTypeAttribute, SETTINGS_TYPE_CUSTOM);
  const long status = store.Commit(board);
  if (status != S_OK) return status;
  m_dirty = 0;
  return 0;
}

// ---- the box table

UINT InitializationPropertiesDlg::GetCheckBoxIDC(unsigned long attribute) const {
  for (const BoxInfo& b : kBoxes)
    if (b.attribute == attribute) return b.control;
  return 0;
}

// Finds a box and its support flag by attribute. On false neither output is set; for the encoder
// box the result is true with a null flag.
bool InitializationPropertiesDlg::GetCheckBoxPtr(unsigned long attribute, CButton** box,
                                                 int** supported) {
  static CButton InitializationPropertiesDlg::* const kMembers[] = {
      &InitializationPropertiesDlg::m_allGroups,      &InitializationPropertiesDlg::m_motionIo,
      &InitializationPropertiesDlg::m_trajectory,     &InitializationPropertiesDlg::m_digitalIo,
      &InitializationPropertiesDlg::m_gearing,        &InitializationPropertiesDlg::m_pwm,
      &InitializationPropertiesDlg::m_findReference,  &InitializationPropertiesDlg::m_enableShutdown,
      &InitializationPropertiesDlg::m_runFindSequence, &InitializationPropertiesDlg::m_stopPrograms,
      &InitializationPropertiesDlg::m_adc,            &InitializationPropertiesDlg::m_encoder,
      &InitializationPropertiesDlg::m_ioMapping,      &InitializationPropertiesDlg::m_compareCapture,
      &InitializationPropertiesDlg::m_controlLoop,
  };
  // Compares the lengths only. Two swapped rows would still compile and would tie a box to another
  // group's attribute.
  static_assert(std::size(kMembers) == std::size(kBoxes), "one member per box");
  for (size_t i = 0; i < std::size(kBoxes); ++i) {
    if (kBoxes[i].attribute != attribute) continue;
    *box = &(this->*kMembers[i]);
    const int slot = ValueSlot(attribute);
    *supported = slot >= 0 ? &m_supported[slot] : nullptr;
    return true;
  }
  return false;
}

// The pointers lead into the page's own arrays, so writing through them changes what the next
// commit stores. An attribute without a slot gives false and leaves both outputs untouched.
bool InitializationPropertiesDlg::GetCheckBoxValue(unsigned long attribute, int** value,
                                                   int** supported) {
  const int slot = ValueSlot(attribute);
  if (slot < 0) return false;
  *value = &m_groupValues[slot];
  *supported = &m_supported[slot];
  return true;
}

// Returns 1 for a box whose value is stored and 0 otherwise. The 0 has two forms: an index outside
// the table leaves the attribute untouched, while the encoder box sets it.
long InitializationPropertiesDlg::GetAttributeForCheckBox(unsigned long index,
                                                          unsigned long* attribute) const {
  if (index < 1 || index > std::size(kBoxes)) return 0;
  *attribute = kBoxes[index - 1].attribute;
  return *attribute == kEncoderAttribute ? 0 : 1;
}

// ---- user changes

void InitializationPropertiesDlg::ToggleBox(unsigned long attribute) {
  CButton* box = nullptr;
  int* value = nullptr;
  int* supported = nullptr;
  if (!GetCheckBoxPtr(attribute, &box, &supported) || !GetCheckBoxValue(attribute, &value, &supported))
    return;
  m_dirty = 1;
  *value = *value == 0 ? 1 : 0;
  box->SetCheck(*value ? BST_CHECKED : BST_UNCHECKED);
}

void InitializationPropertiesDlg::OnInitializeallgroups() {
  m_dirty = 1;
  int* value = nullptr;
  int* supported = nullptr;
  GetCheckBoxValue(kAllGroupsAttribute, &value, &supported);
  // The switch's own value is changed before masking, as the two mask methods handle just the ten
  // groups. Turning it on saves their values, and turning it off restores them.
  if (*value != 0) {
    *value = 0;
    m_allGroups.SetCheck(BST_UNCHECKED);
    InitializeAllUnMask();
  } else {
    *value = 1;
    m_allGroups.SetCheck(BST_CHECKED);
    InitializeAllMask();
  }
}

void InitializationPropertiesDlg::OnAxisconfiguration() {}
// The numbers passed by these handlers are attributes from kBoxes, not box indexes.
void InitializationPropertiesDlg::OnAxissettings() { ToggleBox(182); }
void InitializationPropertiesDlg::OnTrajectorysettings() { ToggleBox(183); }
void InitializationPropertiesDlg::OnDigitaliosettings() { ToggleBox(185); }
void InitializationPropertiesDlg::OnGearingsettings() { ToggleBox(186); }
void InitializationPropertiesDlg::OnPwmsettings() { ToggleBox(187); }
void InitializationPropertiesDlg::OnFindreferencesettings() { ToggleBox(184); }
void InitializationPropertiesDlg::OnEnableshutdown() { ToggleBox(188); }
void InitializationPropertiesDlg::OnRunfindsequence() { ToggleBox(190); }
void InitializationPropertiesDlg::OnStoponboardprograms() { ToggleBox(189); }
void InitializationPropertiesDlg::OnAdcsettings() { ToggleBox(192); }
// The encoder box is a fixed display without a stored value, so a click changes nothing.
void InitializationPropertiesDlg::OnEncodersettings() {}
void InitializationPropertiesDlg::OnSynchronizationSettings() { ToggleBox(203); }
void InitializationPropertiesDlg::OnComparecapturesettings() { ToggleBox(286); }
void InitializationPropertiesDlg::OnControlloopsettings() { ToggleBox(287); }

void InitializationPropertiesDlg::OnChangeOBPInterval() {
  m_dirty = 1;
  // Kept so that a later UpdateView selects the user's choice again; the commit reads the combo
  // itself.
  m_programIntervalIndex = m_programInterval.GetCurSel();
}

void InitializationPropertiesDlg::OnChangeArcPointInterval() {
  m_dirty = 1;
  m_arcIntervalIndex = m_arcInterval.GetCurSel();
}

void InitializationPropertiesDlg::OnLogicalSettingsNameChange() {
  // Not every edit notification counts: m_name decides whether this one is a change that needs
  // saving.
  if (m_name.OnChange(m_nameEdit)) m_dirty = 1;
}
