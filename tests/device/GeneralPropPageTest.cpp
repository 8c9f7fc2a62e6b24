// The general information page driven as the host drives it: constructed,
// coordinates set, created as a child of a host view; its rows read back
// from the list view by label.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <commctrl.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DriverLog.h"
#include "GeneralPropPage.h"
#include "HostWindow.h"
#include "MarkedHostStrings.h"
#include "PageText.h"
#include "PrintClientRecorder.h"
#include "sim_driver.h"
#include "sim_firmware.h"
#include "sim_init.h"
#include "RuntimeClassCheck.h"

namespace {

// One row of the list as a test sees it, without its label: the text of the second column and the
// index of the row's small icon. Comparing both at once means a right text beside a wrong icon
// still fails.
struct Shown {
  std::string value;
  int image;
  bool operator==(const Shown& o) const { return value == o.value && image == o.image; }
};

// gtest finds this overload through the type's namespace and uses it in failure messages; without
// it a mismatch between two Rows maps would print as raw bytes.
void PrintTo(const Shown& s, std::ostream* os) { *os << "\"" << s.value << "\" image " << s.image; }

using Rows = std::map<std::string, Shown>;

const char kWorking[] = "Working Properly";
const char kNotResponding[] = "Device is not responding or has been removed from the system.";
const char kResetState[] = "The controller is in a reset state.";
const char kVirtual[] =
    "This is a virtual board.  If this were an actual VO-Motion controller, the status of your "
    "device would appear here.";
const char kFirmwareMissing[] =
    "Firmware is missing.  Please check the \"bin\" folder where Brisca is installed.";
const char kDriversNotLoaded[] =
    "The Ormec ServoWire Lumera drivers may not be loaded.  Click the Show Help button for "
    "information about loading these drivers.";
const char kNotBound[] =
    "This axis settings is not bound to a physical axis.  Bind these settings to a physical axis "
    "or remove these settings.  Both these operations can be performed by right-clicking on this "
    "axis.";
const char kAxisReset[] =
    "The controller is in a reset state.  The Axis Status can not be determined.";
const char kWatchdog[] = "Communication Watchdog has occured on this axis";
const char kAccelnet[] = "Copley Controls Accelnet Drive";

// The code goes in as text, in the signed decimal form the page is expected to print, so a self
// test result of -80000 is passed as "-80000".
std::string UnknownError(const char* code) {
  return std::string("An unknown error ") + code +
         " has occured.  This is most likely an error from RI-ROZ.  Please refer to your RI-ROZ "
         "documentation to interpret this error code.";
}

// The full board's rows.
const Rows kBoardRows = {
    {"Board Family", {"VO-Motion", 0}},
    {"Board Type", {"2", 1}},
    {"Bus Type", {"PCI", 2}},
    {"Device Status", {kWorking, 7}},
    {"Firmware Version - 68331", {"1.02.0034", 5}},
    {"Firmware Version - DSP", {"2.01.0005", 5}},
    {"Firmware Version - FPGA1", {"3.00.0001", 5}},
    {"Firmware Version - FPGA2", {"4.0 or older", 5}},
    {"Device Serial Number", {"C0FFEE", 9}},
    {"Number of Axes", {"4", 4}},
    {"Closed Loop Capable", {"Yes", 3}},
    {"Number of DIO", {"16", 10}},
    {"Number of ADCs", {"8", 11}},
    {"Number of Encoders", {"4", 12}},
    {"Number of DACs", {"2", 13}},
    {"Number of Steppers", {"0", 14}},
    {"Number of Digital Inputs", {"12", 10}},
    {"Number of Digital Outputs", {"6", 10}},
};

// The axis page's rows (class 1000, axis 2).
Rows AxisRows() {
  // Built by editing the 18 board rows, so a change to kBoardRows carries over to the axis page.
  // Axis Status takes the place of Device Status (still 18), serial number and axis count go (16),
  // and type, device ID and axis number come in (19, the count AxisPage checks).
  Rows rows = kBoardRows;
  rows["Board Family"] = {"VO Lumera", 0};
  rows.erase("Device Status");
  rows["Axis Status"] = {kWorking, 7};
  rows["Number of Steppers"] = {"1", 14};
  rows.erase("Device Serial Number");
  rows.erase("Number of Axes");
  rows["Axis Type"] = {kAccelnet, 4};
  rows["Device ID"] = {"7", 4};
  rows["Axis Number"] = {"2", 4};
  return rows;
}

std::vector<std::string> FirmwareCalls() {
  std::vector<std::string> calls;
  SimCall c;
  // The log has no length call here; the loop stops when SimFirmware_GetCall returns zero for an
  // index past the last entry.
  for (int i = 0; SimFirmware_GetCall(i, &c); ++i) calls.push_back(c.text);
  return calls;
}

// Compares whole strings, arguments included, so "brisca_self_test(1)" does not match the same
// call for another board.
bool Contains(const std::vector<std::string>& log, const std::string& call) {
  for (const auto& c : log)
    if (c == call) return true;
  return false;
}

void SeedAxis(long axis, long steppers) {
  const struct {
    // The values differ from one another, apart from what the caller passes for steppers, so two
    // attributes swapped by the page would show up as wrong numbers. They are the counts
    // kBoardRows expects, such as 16 for DIO and 12 for digital inputs. Axis 0 holds the board's
    // own counts.
    long attribute, value;
  } values[] = {{1, 16}, {2, 8}, {3, 4}, {4, 2}, {5, steppers}, {260, 12}, {261, 6}};
  for (const auto& v : values) SimStore_SetInt(1, axis, 0, v.attribute, v.value);
}

// Board 1 as the stand-in's default board with FPGA2, csr 0x01 and firmware
// in order, and the full board's store; axis 2 seeded for an axis page.
class GeneralPage : public ::testing::Test {
protected:
  // Also called by Fresh, so it must be repeatable and must set whatever the tests take for
  // granted instead of counting on an earlier test.
  void SetUp() override {
    SimDriver_SetBoardInfo(1, 3050, 0x94000001);
    SimDriver_SetCsr(1, 0x01);
    SimFirmware_SetAnswer(1, 0);
    SeedAxis(0, 0);
    SimStore_SetInt(1, 0, 0, 292, 4);
    SimStore_SetInt(1, 0, 0, 310, 0);
    SeedAxis(2, 1);
    // These three make axis 2 a usable axis: 290 nonzero marks it as bound, for with 0 the status
    // row reads kNotBound, and 293 holds the 7 that AxisRows expects as Device ID.
    SimStore_SetInt(1, 2, 0, 289, 3004);
    SimStore_SetInt(1, 2, 0, 290, 1);
    SimStore_SetInt(1, 2, 0, 293, 7);
  }
  void TearDown() override { Close(); }

  void Close() {
    // The window goes while the page object is still whole. Left to the destructor, the destroy
    // messages would arrive after the derived class's part is gone. The handle check lets a test
    // destroy the window itself first, and makes a second Close harmless.
    if (page_ && page_->GetSafeHwnd()) page_->DestroyWindow();
    page_.reset();
  }
  // Every stand-in back to the fixture's start, for a loop over cases.
  void Fresh() {
    // The page is closed before the resets, so whatever it does on destruction still meets the
    // state it was opened with.
    Close();
    SimDriver_Reset();
    SimFirmware_Reset();
    SimInit_Reset();
    SetUp();
  }

  // The class-1000 board of the axis cases.
  static void ServoWireBoard() { SimDriver_SetBoardInfo(1, 2080, 1000); }
  // A class-3000 board whose self test answers `result`.
  static void LumeraCan(long result) {
    SimDriver_SetBoardInfo(1, 2080, 3000);
    // FailCall serves here as a way to script an answer: `result` may be 0 or another value the
    // page takes as a pass.
    SimDriver_FailCall("brisca_self_test", 1, result, -1, 1);
  }

  // Opens a new page in page_, replacing the one before. Axis 0 stands for the board page, and
  // SetAxisNumber is then left uncalled. The coordinates must be set before Create, since the list
  // is filled during creation and later changes wait for RefreshView. The check is an EXPECT
  // because gtest's fatal assertions need a function returning void.
  CGeneralPropPage& Open(unsigned long axis = 0, unsigned long board = 1) {
    page_ = std::make_unique<CGeneralPropPage>(CWnd::FromHandle(view_.hwnd()));
    page_->SetBoardID(board);
    if (axis) page_->SetAxisNumber(axis);
    EXPECT_TRUE(page_->Create(CGeneralPropPage::IDD, CWnd::FromHandle(view_.hwnd())));
    return *page_;
  }

  HWND list() const { return ::GetDlgItem(page_->GetSafeHwnd(), 1208); }

  std::string ItemText(int item, int subItem) const { return ListItemText(list(), item, subItem); }

  // Reads the list back into a map, so the order of the rows is not checked. A map would also
  // swallow a repeated label, hence the check before each insert; tests that care about the total
  // compare RowCount as well.
  Rows ShownRows() const {
    Rows rows;
    const int count = static_cast<int>(::SendMessageA(list(), LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      const std::string label = ItemText(i, 0);
      EXPECT_EQ(0u, rows.count(label)) << "twice: " << label;
      rows[label] = {ItemText(i, 1), ListItemImage(list(), i)};
    }
    return rows;
  }

  int RowCount() const { return static_cast<int>(::SendMessageA(list(), LVM_GETITEMCOUNT, 0, 0)); }

  HostWindow view_;
  std::unique_ptr<CGeneralPropPage> page_;
};

}  // namespace

TEST_F(GeneralPage, FullBoard) {
  // Clears what SetUp may have logged, so the zero counts below speak for the page alone.
  SimInit_ClearLog();
  Open();
  EXPECT_EQ(kBoardRows, ShownRows());
  EXPECT_EQ(18, RowCount());
  // The page only reads.
  for (const char* write : {"Set", "Commit", "Apply", "LoadDefault"})
    EXPECT_EQ(0, SimInit_CountCalls(write)) << write;
}

TEST_F(GeneralPage, AxisPage) {
  ServoWireBoard();
  Open(2);
  EXPECT_EQ(AxisRows(), ShownRows());
  EXPECT_EQ(19, RowCount());
}

TEST_F(GeneralPage, AxisTypeTextComesFromTheHostPluginWhenLoaded) {
  ServoWireBoard();
  {
    MarkedHostStrings marked;
    ASSERT_NE(nullptr, marked.module());
    Open(2);
    EXPECT_EQ((Shown{std::string(kHostMark) + kAccelnet, 4}), ShownRows()["Axis Type"]);
    // The window has to go before `marked` leaves its scope, so that no page is open while the
    // host module is being unloaded.
    page_->DestroyWindow();
  }
  // Guards the second half: with the module still loaded, the next page could get the marked text
  // again and the fallback would not be tested.
  ASSERT_EQ(nullptr, GetModuleHandleA("VOMotionUI.orx"));
  // Not loaded: the module's own table, never the executable's ("exe 33201").
  Open(2);
  EXPECT_EQ((Shown{kAccelnet, 4}), ShownRows()["Axis Type"]);
}

TEST_F(GeneralPage, AxisOfAMotionControllerHasNoStatusRow) {
  Open(2);
  Rows rows = ShownRows();
  EXPECT_EQ(0u, rows.count("Axis Status"));
  EXPECT_EQ(0u, rows.count("Device Status"));
  // One less than the 19 rows of AxisPage: the same axis and store, but with the board class SetUp
  // leaves in place there is no status row at all.
  EXPECT_EQ(18, RowCount());
}

TEST_F(GeneralPage, SingleChanges) {
  // Each case changes one thing on the full board and looks at one row. They separate a value the
  // page has no text for, which keeps its row with an empty value (bus 3, closed loop 2), from a
  // value that can't be read, which drops the row (1150 cleared). Numbers have their format pinned
  // too: serial 0x00A1B2C3 loses its leading zeros and becomes "A1B2C3", and board type 0xFFFFFFFF
  // is printed signed, as "-1".
  const struct {
    const char* name;
    std::function<void()> script;
    const char* label;
    bool shown;
    // Not looked at when `shown` is false, so those cases leave it empty.
    Shown expected;
  } cases[] = {
      {"1100 = 5", [] { SimDriver_SetBoardInfo(1, 1100, 5); }, "Board Family", true,
       {"Motion Control", 0}},
      {"1100 = 0, class 3000",
       [] { SimDriver_SetBoardInfo(1, 2080, 3000); }, "Board Family", true, {"VO Lumera", 0}},
      {"1100 cleared", [] { SimDriver_ClearBoardInfo(1, 1100); }, "Board Family", false, {}},
      {"2080 cleared", [] { SimDriver_ClearBoardInfo(1, 2080); }, "Board Family", true,
       {"VO Lumera", 0}},
      {"bus 2", [] { SimDriver_SetBoardInfo(1, 1130, 2); }, "Bus Type", true, {"PXI", 2}},
      {"bus 4", [] { SimDriver_SetBoardInfo(1, 1130, 4); }, "Bus Type", true,
       {"IEEE 1394 (FireWire)", 2}},
      {"bus 8", [] { SimDriver_SetBoardInfo(1, 1130, 8); }, "Bus Type", true, {"CAN", 2}},
      {"bus 3", [] { SimDriver_SetBoardInfo(1, 1130, 3); }, "Bus Type", true, {"", 2}},
      {"closed loop 0", [] { SimDriver_SetBoardInfo(1, 1150, 0); }, "Closed Loop Capable", true,
       {"No", 3}},
      {"closed loop 2", [] { SimDriver_SetBoardInfo(1, 1150, 2); }, "Closed Loop Capable", true,
       {"", 3}},
      {"1150 cleared", [] { SimDriver_ClearBoardInfo(1, 1150); }, "Closed Loop Capable", false,
       {}},
      {"3050 = 0xFFFFFFFF", [] { SimDriver_SetBoardInfo(1, 3050, 0xFFFFFFFF); },
       "Firmware Version - FPGA2", false, {}},
      {"3050 = 0", [] { SimDriver_SetBoardInfo(1, 3050, 0); }, "Firmware Version - FPGA2", true,
       {"", 5}},
      {"serial 0x00A1B2C3", [] { SimDriver_SetBoardInfo(1, 2040, 0x00A1B2C3); },
       "Device Serial Number", true, {"A1B2C3", 9}},
      {"1120 = 0xFFFFFFFF", [] { SimDriver_SetBoardInfo(1, 1120, 0xFFFFFFFF); }, "Board Type",
       true, {"-1", 1}},
      {"292 = 0", [] { SimStore_SetInt(1, 0, 0, 292, 0); }, "Number of Axes", true, {"0", 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    // Must come after Fresh, which would undo it, and before Open, which reads the values.
    c.script();
    Open();
    Rows rows = ShownRows();
    // Settles whether the row exists before rows[] is used, as operator[] would insert an empty
    // row for a missing label.
    ASSERT_EQ(c.shown ? 1u : 0u, rows.count(c.label));
    if (c.shown) {
      EXPECT_EQ(c.expected, rows[c.label]);
    }
    Close();
  }
}

TEST_F(GeneralPage, NoResourcesLeavesOnlyEncodersAndSteppers) {
  // Zero counts hide five of the seven rows; encoders and steppers stay and show "0".
  for (long attribute : {1, 2, 3, 4, 5, 260, 261}) SimStore_SetInt(1, 0, 0, attribute, 0);
  Open();
  Rows rows = ShownRows();
  EXPECT_EQ((Shown{"0", 12}), rows["Number of Encoders"]);
  EXPECT_EQ((Shown{"0", 14}), rows["Number of Steppers"]);
  for (const char* absent : {"Number of DIO", "Number of ADCs", "Number of DACs",
                             "Number of Digital Inputs", "Number of Digital Outputs"})
    EXPECT_EQ(0u, rows.count(absent)) << absent;
}

TEST_F(GeneralPage, StatusRow) {
  // Board-level cases start from the full board, axis cases from axis 2.
  enum Asked { None, Firmware, SelfTest };
  // The csr cases show two bits at work. Without 0x01 the device counts as not responding, so 0x00
  // and 0x20 give the same text; with it, 0x20 decides between working (0x01) and reset (0x21 =
  // 0x20 + 0x01). For class 3000 the self test decides instead: 0, -70000 and -79999 pass, while 7
  // and -80000 are reported as unknown errors, which pins the lower edge of the accepted codes
  // between -79999 and -80000.
  const struct {
    const char* name;
    unsigned long axis;
    std::function<void()> script;
    std::string text;
    // Three icons are in use: 7 for working, virtual and reset, 8 for problems with firmware,
    // drivers or binding, and 6 for a device or axis that fails to answer or reports an error.
    int image;
    const char* label;
    Asked asked;  // CheckFirmwareVersion(1) or brisca_self_test(1) called
  } cases[] = {
      {"310 = 1", 0, [] { SimStore_SetInt(1, 0, 0, 310, 1); }, kVirtual, 7, "Device Status",
       None},
      {"310 = 1, axis 2, class 4000", 2, [] { SimStore_SetInt(1, 0, 0, 310, 1); }, kVirtual, 7,
       "Device Status", None},
      {"firmware 1", 0, [] { SimFirmware_SetAnswer(1, 1); }, "Firmware Out Of Date", 8,
       "Device Status", Firmware},
      {"firmware 2", 0, [] { SimFirmware_SetAnswer(1, 2); }, kFirmwareMissing, 8,
       "Device Status", Firmware},
      {"firmware 3", 0, [] { SimFirmware_SetAnswer(1, 3); }, kNotResponding, 6, "Device Status",
       Firmware},
      {"csr read failing", 0, [] { SimDriver_FailCall("brisca_read_csr_rtn", 1, -70001, -1, 0); },
       kNotResponding, 6, "Device Status", Firmware},
      {"csr 0x00", 0, [] { SimDriver_SetCsr(1, 0x00); }, kNotResponding, 6, "Device Status",
       Firmware},
      {"csr 0x20", 0, [] { SimDriver_SetCsr(1, 0x20); }, kNotResponding, 6, "Device Status",
       Firmware},
      {"csr 0x21", 0, [] { SimDriver_SetCsr(1, 0x21); }, kResetState, 7, "Device Status",
       Firmware},
      {"class 1000, csr failing with -70192", 0,
       [] {
         ServoWireBoard();
         // The error code matters on this class: -70192 leads to the hint about drivers, while
         // -70001 in the next case is plain "not responding".
         SimDriver_FailCall("brisca_read_csr_rtn", 1, -70192, -1, 0);
       },
       kDriversNotLoaded, 8, "Device Status", None},
      {"class 1000, csr failing with -70001", 0,
       [] {
         ServoWireBoard();
         SimDriver_FailCall("brisca_read_csr_rtn", 1, -70001, -1, 0);
       },
       kNotResponding, 6, "Device Status", None},
      {"class 1000, 1100 cleared", 0,
       [] {
         ServoWireBoard();
         SimDriver_ClearBoardInfo(1, 1100);
       },
       kNotResponding, 6, "Device Status", None},
      {"class 3000, self test -80000", 0, [] { LumeraCan(-80000); }, UnknownError("-80000"), 6,
       "Device Status", SelfTest},
      {"class 3000, self test 7", 0, [] { LumeraCan(7); }, UnknownError("7"), 6, "Device Status",
       SelfTest},
      {"class 3000, self test 0", 0, [] { LumeraCan(0); }, kWorking, 7, "Device Status",
       SelfTest},
      {"class 3000, self test -70000", 0, [] { LumeraCan(-70000); }, kWorking, 7,
       "Device Status", SelfTest},
      {"class 3000, self test -79999", 0, [] { LumeraCan(-79999); }, kWorking, 7,
       "Device Status", SelfTest},
      {"axis 2, class 1000, 290 = 0", 2,
       [] {
         ServoWireBoard();
         SimStore_SetInt(1, 2, 0, 290, 0);
       },
       kNotBound, 8, "Axis Status", None},
      {"axis 2, class 1000, csr 0x21", 2,
       [] {
         ServoWireBoard();
         SimDriver_SetCsr(1, 0x21);
       },
       kAxisReset, 7, "Axis Status", None},
      {"axis 2, class 1000, axis status 0x80", 2,
       [] {
         ServoWireBoard();
         SimDriver_SetAxisStatus(1, 2, 0x80);
       },
       kWatchdog, 6, "Axis Status", None},
      {"axis 2, class 1000, axis-status read failing", 2,
       [] {
         ServoWireBoard();
         SimDriver_FailCall("brisca_read_axis_status_rtn", 1, -70001, -1, 0);
       },
       kNotResponding, 6, "Axis Status", None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    c.script();
    // Cleared after the script and before Open, so the logs hold the page's calls and nothing from
    // the setup.
    SimDriver_ClearLog();
    SimFirmware_ClearLog();
    Open(c.axis);
    Rows rows = ShownRows();
    ASSERT_EQ(1u, rows.count(c.label));
    EXPECT_EQ((Shown{c.text, c.image}), rows[c.label]);
    // Both calls are checked in every case, so None demands that neither was made, and Firmware
    // also demands that no self test ran.
    EXPECT_EQ(c.asked == SelfTest, Contains(DriverCalls(), "brisca_self_test(1)"));
    EXPECT_EQ(c.asked == Firmware, Contains(FirmwareCalls(), "CheckFirmwareVersion(1)"));
    Close();
  }
}

TEST_F(GeneralPage, AxisStatusReadsTheAxisResourceId) {
  ServoWireBoard();
  // The status call takes a resource ID, not the axis number: axis 16 must be read as 177. Axis 31
  // is read with ID 0.
  const struct {
    unsigned long axis;
    const char* call;
  } cases[] = {{16, "brisca_read_axis_status_rtn(1,177)"}, {31, "brisca_read_axis_status_rtn(1,0)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.axis);
    // SetUp binds axis 2 but not these; an unbound axis would show kNotBound in place of a status.
    SimStore_SetInt(1, static_cast<long>(c.axis), 0, 290, 1);
    SimDriver_ClearLog();
    Open(c.axis);
    EXPECT_TRUE(Contains(DriverCalls(), c.call));
    Close();
  }
}

TEST_F(GeneralPage, RefreshFillsAgainWithTheSameCalls) {
  SimDriver_ClearLog();
  Open();
  // Kept as the full list of calls, so the comparison after the refresh covers their order,
  // arguments and number.
  const std::vector<std::string> firstFill = DriverCalls();
  ASSERT_FALSE(firstFill.empty());
  SimDriver_ClearLog();
  page_->RefreshView();
  EXPECT_EQ(firstFill, DriverCalls());
  // A second refresh makes sure rows are replaced and not added: a list that was never emptied
  // would hold 54 rows by now instead of 18.
  page_->RefreshView();
  EXPECT_EQ(kBoardRows, ShownRows());
  EXPECT_EQ(18, RowCount());
}

TEST_F(GeneralPage, NewCoordinatesShowOnlyAtRefresh) {
  Open();
  SimDriver_ClearLog();
  page_->SetBoardID(2);
  page_->SetAxisNumber(0);
  // The setters merely store the coordinates: no driver call, and the list still shows board 1.
  EXPECT_EQ(std::vector<std::string>{}, DriverCalls());
  EXPECT_EQ(kBoardRows, ShownRows());
  page_->RefreshView();
  EXPECT_TRUE(Contains(DriverCalls(), "brisca_get_motion_board_info(2,1100)"));
  // Board 2 has no answer for 1100, so the Board Family row of board 1 must be gone and not left
  // over from the first fill.
  EXPECT_EQ(0u, ShownRows().count("Board Family"));
}

// Uses a page of its own, constructed but never created, since Open would give it a window.
// RefreshView has to notice the missing window before it reads anything.
TEST_F(GeneralPage, RefreshBeforeTheWindowExistsCallsNothing) {
  CGeneralPropPage page(CWnd::FromHandle(view_.hwnd()));
  page.SetBoardID(1);
  SimDriver_ClearLog();
  SimInit_ClearLog();
  page.RefreshView();
  EXPECT_EQ(0, SimDriver_CallCount());
  EXPECT_EQ(0, SimInit_CallCount());
}

TEST_F(GeneralPage, ColumnsAndImages) {
  Open();
  RECT rect = {};
  GetWindowRect(list(), &rect);
  const int width = rect.right - rect.left;
  // Integer division after the multiplication, so the order counts: a list 301 wide gives 602 / 3
  // = 200, while dividing first would happen to agree here but give 200 instead of 201 for 302.
  EXPECT_EQ((2 * width) / 3, ListView_GetColumnWidth(list(), 0));
  const int autosized = ListView_GetColumnWidth(list(), 1);
  // There is no way to ask whether a column was autosized, so the test autosizes it again: a width
  // that stays the same was already the fitted one.
  ListView_SetColumnWidth(list(), 1, LVSCW_AUTOSIZE);
  EXPECT_EQ(autosized, ListView_GetColumnWidth(list(), 1));
  EXPECT_EQ(2, Header_GetItemCount(ListView_GetHeader(list())));

  char title[64] = {};
  LVCOLUMNA column = {};
  // The ANSI message and structure are used explicitly, so the char buffer is right whether or not
  // the build defines UNICODE. The buffer is filled again for the second column.
  column.mask = LVCF_TEXT;
  column.pszText = title;
  column.cchTextMax = sizeof title;
  ASSERT_TRUE(SendMessageA(list(), LVM_GETCOLUMNA, 0, reinterpret_cast<LPARAM>(&column)));
  EXPECT_STREQ("Information Type", title);
  ASSERT_TRUE(SendMessageA(list(), LVM_GETCOLUMNA, 1, reinterpret_cast<LPARAM>(&column)));
  EXPECT_STREQ("Information Value", title);

  // Compares the whole extended style, so another extended style added to the list would fail here
  // as well.
  EXPECT_EQ(static_cast<DWORD>(LVS_EX_INFOTIP), ListView_GetExtendedListViewStyle(list()));
  const LONG style = GetWindowLongA(list(), GWL_STYLE);
  EXPECT_EQ(WS_CLIPSIBLINGS | WS_CLIPCHILDREN, style & (WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
  // Fifteen images cover indexes 0 to 14, and 14 is the highest a row uses (steppers). A shorter
  // list would leave rows without an icon.
  EXPECT_EQ(15, ImageList_GetImageCount(ListView_GetImageList(list(), LVSIL_SMALL)));
}

TEST_F(GeneralPage, MessagesOfThePage) {
  Open();
  HDC dc = GetDC(page_->GetSafeHwnd());
  // Nonzero means the page erased its background itself. The list and its header are expected to
  // answer 0 to the same message.
  EXPECT_NE(0, SendMessageA(page_->GetSafeHwnd(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0));
  ReleaseDC(page_->GetSafeHwnd(), dc);

  HELPINFO help = {};
  // WM_HELP carries a pointer to this structure; the control ID and handle name the list, as if F1
  // had been pressed there. The host view must get exactly one request, with that ID.
  help.cbSize = sizeof help;
  help.iContextType = HELPINFO_WINDOW;
  help.iCtrlId = 1208;
  help.hItemHandle = list();
  SendMessageA(page_->GetSafeHwnd(), WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
  EXPECT_EQ(std::vector<int>{1208}, view_.helpRequests());
}

TEST_F(GeneralPage, ThePageOwnsItsImageList) {
  Open();
  // Taken before the window is destroyed, because list() needs the page's window to find the
  // control.
  const HIMAGELIST images = ListView_GetImageList(list(), LVSIL_SMALL);
  ASSERT_NE(nullptr, images);
  // A list view destroys its image lists along with itself unless it has the LVS_SHAREIMAGELISTS
  // style, so a handle that still works afterwards shows the list left it to the page.
  page_->DestroyWindow();
  // The list view's window is gone; the image list is not.
  EXPECT_EQ(15, ImageList_GetImageCount(images));
  page_.reset();
}

TEST_F(GeneralPage, WithoutAStore) {
  SimInit_FailCall("GetConfigurationObject", -1, E_FAIL, -1, 0);
  Open();
  Rows rows = ShownRows();
  // Without a store the counts fall back to 0, which keeps the same rows as a store full of zeros:
  // axes, encoders and steppers. Device Status does not depend on it and still reports a working
  // board.
  EXPECT_EQ((Shown{"0", 4}), rows["Number of Axes"]);
  EXPECT_EQ((Shown{"0", 12}), rows["Number of Encoders"]);
  EXPECT_EQ((Shown{"0", 14}), rows["Number of Steppers"]);
  for (const char* absent : {"Number of DIO", "Number of ADCs", "Number of DACs",
                             "Number of Digital Inputs", "Number of Digital Outputs"})
    EXPECT_EQ(0u, rows.count(absent)) << absent;
  EXPECT_EQ((Shown{kWorking, 7}), rows["Device Status"]);
  // Close and not Fresh: Fresh would reset the scripted failure, and the axis page below has to
  // open without a store too.
  Close();

  ServoWireBoard();
  Open(2);
  rows = ShownRows();
  // The binding can't be read either, and that counts as not bound.
  EXPECT_EQ((Shown{kNotBound, 8}), rows["Axis Status"]);
  for (const char* absent : {"Axis Type", "Device ID"}) EXPECT_EQ(0u, rows.count(absent)) << absent;
}

TEST(GeneralPageClass, IsDynamicallyCreatable) {
  EXPECT_NE(nullptr, CreateThroughRuntimeClass(RUNTIME_CLASS(CGeneralPropPage), "CGeneralPropPage",
                                               RUNTIME_CLASS(CDialog)));
}

TEST_F(GeneralPage, ListAndHeaderPaintThroughAMemoryDC) {
  Open();
  // The header is a child window of the list view with control ID 0; the next check confirms that
  // this is the same window ListView_GetHeader reports.
  const HWND header = GetDlgItem(list(), 0);
  ASSERT_NE(nullptr, header);
  ASSERT_EQ(ListView_GetHeader(list()), header);
  for (HWND window : {list(), header}) {
    SCOPED_TRACE(window == header ? "header" : "list");
    HDC dc = GetDC(window);
    // Answering 0 leaves the background to the paint step, where it can be drawn in memory with
    // the rest and not flicker on screen.
    EXPECT_EQ(0, SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0));
    ReleaseDC(window, dc);

    PrintClientRecorder recorder(window);
    InvalidateRect(window, nullptr, TRUE);
    // Sends WM_PAINT at once instead of waiting for the message loop, so the recorder has its
    // entry before the checks.
    UpdateWindow(window);
    // Must be fatal, since seen()[0] is read next. Exactly one entry also means that the window
    // was drawn once per paint.
    ASSERT_EQ(1u, recorder.seen().size());
    EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), recorder.seen()[0].dcType);
    EXPECT_EQ(static_cast<LPARAM>(PRF_CLIENT), recorder.seen()[0].flags);
  }
}
