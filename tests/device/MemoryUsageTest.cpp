// The memory manager page driven as the host drives it: constructed, board
// set, created as a child of a host view; ticks, right clicks and commands
// sent as real messages; rows read back from the list view.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <commctrl.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DialogWatcher.h"
#include "DriverLog.h"
#include "HostWindow.h"
#include "MarkedHostStrings.h"
#include "MemoryUsageDlg.h"
#include "MenuProbe.h"
#include "ModalScript.h"
#include "PageText.h"
#include "PrintClientRecorder.h"
#include "Pump.h"
#include "brisca_api.h"
#include "sim_driver.h"
#include "sim_init.h"
#include "RuntimeClassCheck.h"

namespace {

// The open parenthesis ends the function name and leaves the arguments free, so this prefix counts
// registry reads of whatever slot, while the csr prefix below also pins board 1.
const char kRegistryRead[] = "brisca_read_registry_rtn(";
const char kCsrRead[] = "brisca_read_csr_rtn(1)";
// Forty characters, longer than the list's description column keeps: row 5 below shows the first
// 32, ending in "012345", while the description dialog shows all forty.
const char kForty[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";
const char kVirtualText[] =
    "This is a virtual motion controller.  If this were an actual VO-Motion controller, your "
    "stored onboard programs would be displayed here.";
const char kNotInitialized[] = "Device Not Intialized...";
const char kModalError[] = "Modal Error Occured...";
const char kErrorText[] = "The board does not answer.";

struct Row {
  std::vector<std::string> texts;  // the six columns
  int image;
  bool operator==(const Row& o) const { return texts == o.texts && image == o.image; }
};

void PrintTo(const Row& r, std::ostream* os) {
  for (const auto& t : r.texts) *os << "\"" << t << "\" ";
  *os << "image " << r.image;
}

using Rows = std::map<std::string, Row>;  // by object number

// What SetUp's records must turn into. The size column is twice the recorded size (100 becomes
// "200", 8 becomes "16"). 0x100000 is listed as RAM and 0xFFFFF, one below it, as FLASH. The image
// is 1 for programs and 0 for buffers. A buffer whose status call fails keeps its row and shows
// the error code as its status.
const Rows kFixtureRows = {
    {"5", {{"Program", "5", "RAM[0x100000]", "200", "Running", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"}, 1}},
    {"7", {{"Buffer", "7", "FLASH[0xfffff]", "16", "Buffer Stopped on Old Data", "buf A"}, 0}},
    {"9", {{"Buffer", "9", "FLASH[0x2000]", "0", "Error : -70001", ""}, 0}},
    {"3", {{"Program", "3", "FLASH[0x400]", "2", "Invalid Status", ""}, 1}},
    {"12", {{"Program", "12", "RAM[0x100400]", "4", "Program Done", ""}, 1}},
    {"14", {{"Buffer", "14", "RAM[0x100800]", "32", "Ready", ""}, 0}},
};

// Picks fixture rows by object number; at() throws for a number the fixture lacks, so a mistyped
// expectation cannot pass as an empty row.
Rows Only(std::initializer_list<const char*> numbers) {
  Rows rows;
  for (const char* n : numbers) rows[n] = kFixtureRows.at(n);
  return rows;
}

void Record(int slot, unsigned short number, unsigned short type, unsigned long start,
            unsigned long size) {
  const BriscaObjectRecord record = {number, type, start, size};
  SimDriver_SetOutput("brisca_read_registry_rtn", 1, slot, 0, &record, sizeof record);
}
void Description(unsigned short object, const char* text) {
  SimDriver_SetOutput("brisca_read_description_rtn", 1, object, 0, text, std::strlen(text));
}
void ProgramState(unsigned short program, unsigned long state) {
  SimDriver_SetOutputValue("brisca_read_program_status_rtn", 1, program, 0, state);
}
// Buffer states are scripted with 1 as the fourth argument where program states use 0, so the two
// helpers cannot be swapped.
void BufferState(unsigned short buffer, unsigned long state) {
  SimDriver_SetOutputValue("brisca_check_buffer_rtn", 1, buffer, 1, state);
}

// rfind from position 0 can match nowhere but at the start, which makes this a starts-with test. A
// prefix cut short inside an argument also matches longer ones, "(1,1" matching "(1,12)", so
// callers that mean one exact call pass its closing parenthesis too.
int Count(const std::vector<std::string>& calls, const std::string& prefix) {
  int n = 0;
  for (const auto& c : calls) n += c.rfind(prefix, 0) == 0;
  return n;
}

// The calls logged after the first one equal to `call` (all of them when
// absent: the caller checks presence itself).
std::vector<std::string> After(const std::string& call) {
  const std::vector<std::string> calls = DriverCalls();
  for (size_t i = 0; i < calls.size(); ++i)
    if (calls[i] == call) return std::vector<std::string>(calls.begin() + static_cast<long>(i) + 1, calls.end());
  return calls;
}

// Board 1 real, csr 0x01, description limit 255, and the listing fixture in
// slots 0 to 8 (9 to 31 empty).
class MemoryPage : public ::testing::Test {
protected:
  // Tests that loop over cases call this again after SimDriver_Reset to get the fixture back. It
  // has to run before Open, because creating the page already fills the list. Slots 0 and 3 are
  // left without a record, and slot 6 holds a type that is neither program (1) nor buffer (2).
  void SetUp() override {
    SimDriver_SetCsr(1, 0x01);
    SimDriver_SetDescriptionLimit(255);
    SimDriver_SetErrorDescription(-70001, kErrorText);
    Record(1, 5, 1, 0x100000, 100);
    Description(5, kForty);
    ProgramState(5, 1);
    Record(2, 7, 2, 0xFFFFF, 8);
    Description(7, "buf A");
    BufferState(7, 4);
    Record(4, 9, 2, 0x2000, 0);
    SimDriver_FailCallAt("brisca_check_buffer_rtn", 1, 9, -70001, -1, 0);
    Record(5, 3, 1, 0x400, 1);
    ProgramState(3, 7);
    Record(6, 11, 7, 0x500, 4);
    Record(7, 12, 1, 0x100400, 2);
    ProgramState(12, 0);
    Record(8, 14, 2, 0x100800, 16);
    BufferState(14, 1);
  }
  void TearDown() override { Close(); }

  // The window goes first, while its C++ object still exists to handle the messages of
  // destruction. If a test has already destroyed the window, the handle is null and the object is
  // just released; a second call finds no page and does nothing.
  void Close() {
    if (page_ && page_->GetSafeHwnd()) page_->DestroyWindow();
    page_.reset();
  }

  // Closes the page a previous case left, so two pages never share the driver log. The board
  // number is set before Create because the listing is made during creation. A failed Create is
  // reported with EXPECT, since ASSERT needs a function that returns void.
  CMemoryUsageDlg& Open() {
    Close();
    page_ = std::make_unique<CMemoryUsageDlg>(CWnd::FromHandle(view_.hwnd()));
    page_->SetBoardID(1);
    EXPECT_TRUE(page_->Create(CMemoryUsageDlg::IDD, CWnd::FromHandle(view_.hwnd())));
    return *page_;
  }

  HWND page() const { return page_->GetSafeHwnd(); }
  HWND list() const { return ::GetDlgItem(page(), 1208); }
  // A list view gives its header child the control id 0.
  HWND header() const { return ::GetDlgItem(list(), 0); }
  int RowCount() const { return static_cast<int>(::SendMessageA(list(), LVM_GETITEMCOUNT, 0, 0)); }

  std::string ItemText(int item, int subItem) const { return ListItemText(list(), item, subItem); }
  int Image(int item) const { return ListItemImage(list(), item); }
  Row RowAt(int item) const {
    Row row{{}, Image(item)};
    for (int c = 0; c < 6; ++c) row.texts.push_back(ItemText(item, c));
    return row;
  }
  // Keys the rows by object number, so their order on screen is lost and a test that cares about
  // it reads ItemText itself. Two rows with the same number would collapse into one entry; the
  // check reports that instead of hiding it.
  Rows Shown() const {
    Rows rows;
    for (int i = 0; i < RowCount(); ++i) {
      EXPECT_EQ(0u, rows.count(ItemText(i, 1))) << "twice: " << ItemText(i, 1);
      rows[ItemText(i, 1)] = RowAt(i);
    }
    return rows;
  }
  int RowOf(const std::string& number) const {
    for (int i = 0; i < RowCount(); ++i)
      if (ItemText(i, 1) == number) return i;
    return -1;
  }
  int ColumnWidth(int column) const {
    return static_cast<int>(::SendMessageA(list(), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
  }
  int ListWidth() const {
    RECT r;
    ::GetWindowRect(list(), &r);
    return r.right - r.left;
  }

  // Sent rather than posted: the handler has finished when this returns, and no test has to wait
  // for the real timer.
  void Tick() { ::SendMessageA(page(), WM_TIMER, CMemoryUsageDlg::IDT_REFRESH, 0); }

  // A right click at the centre of row `item`'s label, as the list sends
  // it; the probe reads the menu and ends it.
  struct Click {
    LRESULT result;
    std::vector<std::vector<ProbedMenuItem>> menus;
    std::vector<HMENU> handles;
  };
  // The probe must exist before the click is sent, because the menu is opened and ended inside
  // that send. Its findings are copied out before it goes out of scope.
  Click RightClick(int item) {
    MenuProbe probe;
    Click out;
    out.result = SendRowRightClick(list(), item);
    out.menus = probe.menus();
    out.handles = probe.handles();
    return out;
  }
  Click RightClick(const std::string& number) {
    const int item = RowOf(number);
    EXPECT_GE(item, 0) << number;
    return RightClick(item);
  }
  // The buffer is filled with 0x7F so that the page has to write the terminator itself. If it
  // wrote none, strnlen would stop at 256 and the string returned would match no expected number.
  std::string CurrentObject() {
    char text[256];
    std::memset(text, 0x7F, sizeof text);
    page_->GetCurrentObjectNumber(text);
    return std::string(text, strnlen(text, sizeof text));
  }
  // A zero high word and a zero lParam are how a menu choice arrives, so this stands for picking
  // the item.
  void Command(int id) { ::SendMessageA(page(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }

  // Declared before the page and therefore destroyed after it: the parent window must outlive its
  // child.
  HostWindow view_;
  std::unique_ptr<CMemoryUsageDlg> page_;
};

// ---- listing

TEST_F(MemoryPage, ListsTheFixture) {
  // Cleared before Open so that the 32 registry reads counted below are those of creation alone,
  // without a tick.
  SimDriver_ClearLog();
  Open();
  EXPECT_EQ(kFixtureRows, Shown());
  ASSERT_EQ(6, RowCount());
  // The slots give the objects in the order 5, 7, 9, 3, 12, 14, with the types mixed, yet the list
  // puts the three buffers ahead of the three programs. Shown() drops the order, so it is checked
  // here.
  for (int i = 0; i < 3; ++i) EXPECT_EQ("Buffer", ItemText(i, 0)) << i;
  for (int i = 3; i < 6; ++i) EXPECT_EQ("Program", ItemText(i, 0)) << i;
  const std::vector<std::string> calls = DriverCalls();
  EXPECT_EQ(32, Count(calls, kRegistryRead));
  for (int slot = 0; slot < 32; ++slot)
    EXPECT_EQ(1, Count(calls, "brisca_read_registry_rtn(1," + std::to_string(slot) + ")")) << slot;
  // The unknown type's description is read; it gets no row.
  EXPECT_EQ(1, Count(calls, "brisca_read_description_rtn(1,11,buf)"));
  // Columns: |w|/3, then (int)(|w| x 0.36).
  const int w = ListWidth();
  // Both widths are cut, not rounded: a list 305 wide gets a first column of 101 and 109 for the
  // other five.
  EXPECT_EQ(w / 3, ColumnWidth(0));
  for (int c = 1; c < 6; ++c) EXPECT_EQ(static_cast<int>(w * 0.36), ColumnWidth(c)) << c;
  EXPECT_EQ(6, Header_GetItemCount(header()));
  char text[64] = {};
  const std::vector<std::string> expected = {"Object Type",     "Object Number", "Located In...",
                                             "Size (in bytes)", "Status",        "Object Description"};
  for (int c = 0; c < 6; ++c) {
    HDITEMA item = {};
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ::SendMessageA(header(), HDM_GETITEMA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(expected[static_cast<size_t>(c)], text) << c;
  }
}

TEST_F(MemoryPage, StateTexts) {
  // The states the fixture does not cover already. Its own rows show program states 0, 1 and 7,
  // buffer states 1 and 4, and a failing buffer status.
  const struct {
    bool program;
    unsigned long state;
    const char* text;
  } cases[] = {
      {true, 2, "Paused"},       {true, 3, "Storing"},
      {false, 0, "Buffer Does Not Exist"}, {false, 2, "Active"},
      {false, 3, "Done"},        {false, 5, "Invalid Status"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.program)
      ProgramState(5, c.state);
    else
      BufferState(7, c.state);
    // A new page lists the board afresh. States from earlier cases stay scripted, but each case
    // looks at its own row after setting that row's state.
    Open();
    EXPECT_EQ(c.text, Shown()[c.program ? "5" : "7"].texts[4]);
  }
}

TEST_F(MemoryPage, ListingFailures) {
  // What a failure does depends on where it strikes. A failing registry read that writes no record
  // is passed over and all 32 slots are read; one that also writes a record ends the listing. A
  // failing description or program state ends it too, and the rows added before it stay. Program 3
  // sits in slot 5, so that case makes six reads and keeps 5, 7 and 9.
  const struct {
    const char* name;
    std::function<void()> script;
    Rows rows;
    int registryReads;
  } cases[] = {
      {"slot 3 failing without writing",
       [] { SimDriver_FailCallAt("brisca_read_registry_rtn", 1, 3, -70001, -1, 0); }, kFixtureRows,
       32},
      {"slot 3 failing and writing",
       [] {
         Record(3, 13, 1, 0x600, 1);
         SimDriver_FailCallAt("brisca_read_registry_rtn", 1, 3, -70001, -1, 1);
       },
       Only({"5", "7"}), 4},
      {"description of object 9 failing",
       [] { SimDriver_FailCallAt("brisca_read_description_rtn", 1, 9, -70001, -1, 0); },
       Only({"5", "7"}), 5},
      {"state of program 3 failing",
       [] { SimDriver_FailCallAt("brisca_read_program_status_rtn", 1, 3, -70001, -1, 0); },
       Only({"5", "7", "9"}), 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The page is closed first so that it makes no calls while the simulator is being reset and
    // scripted again.
    Close();
    SimDriver_Reset();
    SetUp();
    c.script();
    Open();
    EXPECT_EQ(c.rows, Shown());
    const std::vector<std::string> reads = DriverCalls(kRegistryRead);
    EXPECT_EQ(c.registryReads, static_cast<int>(reads.size()));
    // The listing has to stop at the failing slot itself: four reads mean that the last one was
    // slot 3. The emptiness check must abort the test, since back() on an empty vector is
    // undefined.
    if (c.registryReads < 32) {
      ASSERT_FALSE(reads.empty());
      EXPECT_EQ("brisca_read_registry_rtn(1," + std::to_string(c.registryReads - 1) + ")",
                reads.back());
    }
  }
}

TEST_F(MemoryPage, VirtualBoardShowsOneRowAndReadsNoRegistry) {
  // A 0 in attribute 284 is what makes the page treat board 1 as virtual.
  SimInit_SetBoardAttribute(1, 284, 0);
  SimDriver_ClearLog();
  Open();
  ASSERT_EQ(1, RowCount());
  EXPECT_EQ(kVirtualText, ItemText(0, 0));
  EXPECT_EQ(3, Image(0));
  EXPECT_EQ(0, Count(DriverCalls(), kCsrRead));
  EXPECT_EQ(0, Count(DriverCalls(), kRegistryRead));
  // Creation shows the virtual row without reading the csr. A tick does read it, once, and must
  // still leave the row and the registry alone.
  Tick();
  ASSERT_EQ(1, RowCount());
  EXPECT_EQ(kVirtualText, ItemText(0, 0));
  EXPECT_EQ(3, Image(0));
  EXPECT_EQ(1, Count(DriverCalls(), kCsrRead));
  EXPECT_EQ(0, Count(DriverCalls(), kRegistryRead));
  EXPECT_EQ(6, Header_GetItemCount(header()));
}

TEST_F(MemoryPage, InitLibraryAsksWhetherTheBoardIsReal) {
  // Creation asks for the attribute once, and the access it begins must also be ended.
  SimInit_ClearLog();
  Open();
  EXPECT_EQ(1, SimInit_CountCalls("BeginAttributeAccess"));
  EXPECT_EQ(1, SimInit_CountCalls("GetBoardAttribute(1,0,284)"));
  EXPECT_EQ(1, SimInit_CountCalls("EndAttributeAccess"));
}

// ---- creation and ticks

TEST_F(MemoryPage, CsrReadFailingAtCreationLeavesAnEmptyListWithoutTimer) {
  SimDriver_FailCall("brisca_read_csr_rtn", 1, -70001, 1, 0);
  Open();
  EXPECT_EQ(0, RowCount());
  EXPECT_EQ(0, Header_GetItemCount(header()));
  // KillTimer returns zero when the window has no timer with that id, so a false result shows that
  // creation started none.
  EXPECT_FALSE(::KillTimer(page(), CMemoryUsageDlg::IDT_REFRESH));
}

TEST_F(MemoryPage, PowerUpResetAtCreationShowsTheStateRowThenTheList) {
  SimDriver_SetCsr(1, 0x21);
  Open();
  EXPECT_EQ(6, Header_GetItemCount(header()));
  // The columns exist even though nothing is listed yet, but the first one takes half the list's
  // width to make room for the state text, not the third it gets with the listing.
  EXPECT_EQ(ListWidth() / 2, ColumnWidth(0));
  ASSERT_EQ(1, RowCount());
  EXPECT_EQ(kNotInitialized, ItemText(0, 0));
  EXPECT_EQ(2, Image(0));
  SimDriver_SetCsr(1, 0x01);
  Tick();
  EXPECT_EQ(kFixtureRows, Shown());
}

TEST_F(MemoryPage, EachTickFollowsTheRegister) {
  // Starting from a filled list, 0x40 brings the modal error row and 0x20 the not initialized row;
  // with both set (0x61) the modal error wins. With 0x01 clear, or with 0x80 added to it, the list
  // stays as it was and the registry is not read. A plain 0x01 lists the board again.
  const struct {
    const char* name;
    bool fail;
    unsigned short csr;
    const char* row;  // null: unchanged; "" the fixture
    int registryReads;
  } cases[] = {
      {"read failing", true, 0, nullptr, 0}, {"0x00", false, 0x00, nullptr, 0},
      {"0x81", false, 0x81, nullptr, 0},     {"0x41", false, 0x41, kModalError, 0},
      {"0x61", false, 0x61, kModalError, 0}, {"0x21", false, 0x21, kNotInitialized, 0},
      {"0x01", false, 0x01, "", 32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimDriver_SetCsr(1, 0x01);
    Open();
    ASSERT_EQ(kFixtureRows, Shown());
    SimDriver_ClearLog();
    // The failure has to be used up by this tick: the next case opens a page without a reset and
    // needs its first csr read to succeed.
    if (c.fail) SimDriver_FailCall("brisca_read_csr_rtn", 1, -70001, 1, 0);
    SimDriver_SetCsr(1, c.csr);
    Tick();
    EXPECT_EQ(1, Count(DriverCalls(), kCsrRead));
    EXPECT_EQ(c.registryReads, Count(DriverCalls(), kRegistryRead));
    if (!c.row || !*c.row) {
      EXPECT_EQ(kFixtureRows, Shown());
    } else {
      ASSERT_EQ(1, RowCount());
      EXPECT_EQ(c.row, ItemText(0, 0));
      EXPECT_EQ(2, Image(0));
    }
  }
}

// ---- right click

TEST_F(MemoryPage, RightClickMenus) {
  // The grayed and checked ids are compared as vectors, so they must be given in menu order, where
  // 32990 comes last.
  struct Case {
    const char* name;
    const char* number;
    std::function<void()> script;
    int menu;  // 416, 419, or 0: none
    std::vector<UINT> grayed;
    std::vector<UINT> checked;
    int getu32Calls;
  };
  // Graying follows the object's location: a program in RAM loses 32974 and 32998, one in FLASH
  // loses 32988, 32993 and 32990, and a buffer loses 33015 in RAM or 32997 in FLASH. Item 32998 is
  // checked when the value at 0x300 equals the program number, so 3 checks it for program 3 while
  // 12 and 0 do not. For the RAM program and the buffers that value is not read.
  const Case cases[] = {
      {"program 5 (RAM)", "5", nullptr, 416, {32974, 32998}, {}, 0},
      {"program 3 (FLASH), auto start 3", "3",
       [] { SimDriver_SetOutputValue("brisca_getu32", 1, 0x300, 0, 3); }, 416,
       {32988, 32993, 32990}, {32998}, 1},
      {"program 3, auto start 12", "3",
       [] { SimDriver_SetOutputValue("brisca_getu32", 1, 0x300, 0, 12); }, 416,
       {32988, 32993, 32990}, {}, 1},
      {"program 3, auto start 0", "3", nullptr, 416, {32988, 32993, 32990}, {}, 1},
      {"program 3, getu32 failing", "3",
       [] {
         // The matching value 3 is scripted along with the failure, so a check mark would mean
         // that the page had ignored the return code.
         SimDriver_SetOutputValue("brisca_getu32", 1, 0x300, 0, 3);
         SimDriver_FailCall("brisca_getu32", 1, -70001, -1, 1);
       },
       416, {32988, 32993, 32990}, {}, 1},
      {"buffer 7 (FLASH)", "7", nullptr, 419, {32997}, {}, 0},
      {"buffer 14 (RAM)", "14", nullptr, 419, {33015}, {}, 0},
  };
  const std::vector<UINT> program = {32986, 32988, 32993, 32974, 32996, 32995, 32998, 32990};
  const std::vector<UINT> buffer = {32997, 33015};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Close();
    SimDriver_Reset();
    SetUp();
    if (c.script) c.script();
    Open();
    SimDriver_ClearLog();
    const Click click = RightClick(c.number);
    EXPECT_EQ(0, click.result);
    ASSERT_EQ(1u, click.menus.size());
    std::vector<UINT> ids, grayed, checked;
    for (const ProbedMenuItem& item : click.menus[0]) {
      if (item.separator) continue;
      ids.push_back(item.id);
      if (item.grayed) grayed.push_back(item.id);
      if (item.checked) checked.push_back(item.id);
    }
    EXPECT_EQ(c.menu == 416 ? program : buffer, ids);
    EXPECT_EQ(c.grayed, grayed);
    EXPECT_EQ(c.checked, checked);
    // 768 is 0x300. Equal counts for the full call and for the bare function name show that no
    // other address was read.
    EXPECT_EQ(c.getu32Calls, Count(DriverCalls(), "brisca_getu32(1,0,768)"));
    EXPECT_EQ(c.getu32Calls, Count(DriverCalls(), "brisca_getu32("));
    // The page has to destroy the popup before the click returns; otherwise each right click would
    // leave a menu behind.
    EXPECT_FALSE(::IsMenu(click.handles[0]));
    EXPECT_EQ(c.number, CurrentObject());
  }
}

TEST_F(MemoryPage, RightClickOnAStateOrVirtualRowOpensNoMenu) {
  for (const bool virtualBoard : {false, true}) {
    SCOPED_TRACE(virtualBoard ? "virtual row" : "state row");
    SimInit_SetBoardAttribute(1, 284, virtualBoard ? 0 : 1);
    SimDriver_SetCsr(1, virtualBoard ? 0x01 : 0x21);
    Open();
    ASSERT_EQ(1, RowCount());
    const Click click = RightClick(0);
    EXPECT_EQ(0, click.result);
    EXPECT_TRUE(click.menus.empty());
    // Neither row stands for an object, so the click must leave an empty number, with its
    // terminator written.
    EXPECT_EQ("", CurrentObject());
  }
}

TEST_F(MemoryPage, RightClickOnAStateRowReplacesTheCurrentNumber) {
  Open();
  RightClick("5");
  ASSERT_EQ("5", CurrentObject());
  // The state row takes the place of program 5. If the old number survived a click on it, the next
  // command would still go to an object the list no longer shows.
  SimDriver_SetCsr(1, 0x41);
  Tick();
  const Click click = RightClick(0);
  EXPECT_TRUE(click.menus.empty());
  EXPECT_EQ("", CurrentObject());
}

// ---- commands

struct CommandCase {
  int id;
  const char* number;
  const char* call;  // null: no driver call
  // Whether a wait cursor is up at the moment the failure box opens.
  bool waitCursor;
  std::function<void()> script;
};

// The objects are picked so that their menu leaves the command enabled: 32988 needs RAM and gets
// program 5, 32974 needs FLASH and gets program 3. Programs and buffers have separate ids for the
// same driver call, 32993 and 32997 passing 2, 32974 and 33015 passing 1. Item 32998 is a toggle:
// with 3 stored at 0x300 the call for program 3 passes 0, otherwise 1. 32985 is in neither menu
// and reaches no driver function.
std::vector<CommandCase> CommandCases() {
  const auto autoStart3 = [] { SimDriver_SetOutputValue("brisca_getu32", 1, 0x300, 0, 3); };
  return {
      {32986, "5", "brisca_run_prog(1,5)", false, nullptr},
      {32988, "5", "brisca_object_mem_manage(1,5,0)", true, nullptr},
      {32993, "5", "brisca_object_mem_manage(1,5,2)", false, nullptr},
      {32997, "14", "brisca_object_mem_manage(1,14,2)", false, nullptr},
      {32974, "3", "brisca_object_mem_manage(1,3,1)", true, nullptr},
      {33015, "7", "brisca_object_mem_manage(1,7,1)", true, nullptr},
      {32996, "5", "brisca_stop_prog(1,5)", false, nullptr},
      {32995, "5", "brisca_pause_prog(1,5)", false, nullptr},
      {32998, "3", "brisca_enable_auto_start(1,0,3)", true, autoStart3},
      {32998, "3", "brisca_enable_auto_start(1,1,3)", true, nullptr},
      {32985, "5", nullptr, false, nullptr},
  };
}

// Cuts a logged call down to the name that SimDriver_FailCall takes: "brisca_run_prog(1,5)" gives
// "brisca_run_prog".
std::string Function(const char* call) { return std::string(call, std::strcspn(call, "(")); }

TEST_F(MemoryPage, CommandsCallTheDriverAndRefill) {
  for (const CommandCase& c : CommandCases()) {
    SCOPED_TRACE(std::to_string(c.id) + " on " + c.number);
    Close();
    SimDriver_Reset();
    SetUp();
    if (c.script) c.script();
    Open();
    // The click chooses the object the command acts on. For 32998 it also reads the auto start
    // value, so the log is cleared after it and the first call logged must be the command's own.
    RightClick(c.number);
    SimDriver_ClearLog();
    DialogWatcher watcher;
    Command(c.id);
    EXPECT_TRUE(watcher.seen().empty());
    EXPECT_EQ(0, AfxGetWaitCursorCount());
    const std::vector<std::string> calls = DriverCalls();
    if (!c.call) {
      EXPECT_TRUE(calls.empty());
      continue;
    }
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(c.call, calls[0]);
    // A command that succeeds is followed by one complete listing.
    EXPECT_EQ(32, Count(After(c.call), kRegistryRead));
    EXPECT_EQ(kFixtureRows, Shown());
  }
}

TEST_F(MemoryPage, FailedCommandsShowTheDriversText) {
  for (const bool marked : {true, false}) {
    for (const CommandCase& c : CommandCases()) {
      if (!c.call) continue;
      SCOPED_TRACE(std::to_string(c.id) + " on " + c.number + (marked ? ", marked" : ", none"));
      Close();
      SimDriver_Reset();
      SetUp();
      if (c.script) c.script();
      MarkedInteractiveStrings sibling;
      if (!marked) sibling.Free();
      // The caption is taken from this module: while it is loaded the box carries the marked
      // string, and once it is freed the caption is empty.
      ASSERT_EQ(marked, GetModuleHandleA("VOMCInteractive.orx") != nullptr);
      Open();
      RightClick(c.number);
      // Scripted after the right click, so that the failure meets the command and not the
      // preparation for it.
      SimDriver_FailCall(Function(c.call).c_str(), 1, -70001, 1, 0);
      SimDriver_ClearLog();
      // Starts at -1 so that a callback that never ran cannot be taken for a count of 0 or 1.
      int waitCursors = -1;
      DialogWatcher watcher([&](HWND, const SeenDialog&) {
        waitCursors = AfxGetWaitCursorCount();
        return IDOK;
      });
      Command(c.id);
      PumpFor(20);
      ASSERT_EQ(1u, watcher.seen().size());
      const SeenDialog& box = watcher.seen()[0];
      EXPECT_EQ(kErrorText, box.text);
      EXPECT_EQ(marked ? "[mci] VO-Motion Configuration Error" : "", box.caption);
      EXPECT_EQ("error", box.icon);
      EXPECT_EQ(std::vector<int>{IDOK}, box.buttons);
      EXPECT_EQ(c.waitCursor ? 1 : 0, waitCursors);
      EXPECT_EQ(0, AfxGetWaitCursorCount());
      const std::vector<std::string> after = After(c.call);
      // The text is fetched in two steps: a call with a null buffer asks for its length, then a
      // second passes a buffer with one byte more for the terminator, 27 for these 26 characters.
      const std::vector<std::string> expected = {
          "brisca_get_error_description(0,-70001,0,0,null,0)",
          "brisca_get_error_description(0,-70001,0,0,buf," +
              std::to_string(std::strlen(kErrorText) + 1) + ")"};
      // Comparing the whole remainder of the log also proves that a failed command does not list
      // the board again.
      EXPECT_EQ(expected, after);
      EXPECT_EQ(kFixtureRows, Shown());
    }
  }
}

TEST_F(MemoryPage, FailedLengthQueryStillShowsTheBox) {
  Open();
  RightClick("5");
  SimDriver_FailCall("brisca_run_prog", 1, -70001, 1, 0);
  // The length query is the first of the two text calls. When it fails there is nothing to show,
  // but the user must still learn that the command failed, so the box opens with empty text.
  SimDriver_FailCall("brisca_get_error_description", 0, -70005, 1, 0);
  DialogWatcher watcher;
  Command(32986);
  PumpFor(20);
  ASSERT_EQ(1u, watcher.seen().size());
  EXPECT_EQ("", watcher.seen()[0].text);
  EXPECT_EQ("error", watcher.seen()[0].icon);
  // The executable's own 33168 never becomes the caption.
  EXPECT_NE("exe 33168", watcher.seen()[0].caption);
}

// ---- description dialog

class DescriptionDialog : public MemoryPage {
protected:
  // Right click on program 5, `before`, command 32990; `steps` run inside
  // the dialog's own loop, then `end` ends it.
  HWND Run(const std::function<void(HWND)>& steps, int end,
           const std::function<void()>& before = nullptr) {
    Open();
    RightClick("5");
    if (before) before();
    // Cleared after the right click and `before`, so that entry 0 of the log is the dialog's own
    // first call.
    SimDriver_ClearLog();
    // The script must be in place before the command is sent, because that send returns only after
    // the dialog has ended. The handle returned therefore belongs to a closed dialog; tests
    // compare it with null to learn whether one opened.
    ModalScript script(steps, end);
    Command(32990);
    return script.dialog();
  }
  static std::string Text(HWND dialog, int id) {
    char text[512] = {};
    ::GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
  }
};

TEST_F(DescriptionDialog, ShowsTheObjectAndStoresTheNewText) {
  std::string number, old, focus;
  const HWND dialog = Run(
      [&](HWND d) {
        number = Text(d, 1392);
        old = Text(d, 1228);
        // Focus and control texts have to be read inside the dialog's loop; once Run returns, the
        // window is gone.
        focus = ::GetFocus() == ::GetDlgItem(d, 1391) ? "1391" : "elsewhere";
        ::SetDlgItemTextA(d, 1391, "New text");
      },
      IDOK);
  ASSERT_NE(nullptr, dialog);
  EXPECT_FALSE(::IsWindow(dialog));
  EXPECT_EQ("5", number);
  // The dialog reads the description again from the driver, so it shows all forty characters and
  // not the 32 of the list column.
  EXPECT_EQ(kForty, old);
  EXPECT_EQ("1391", focus);
  EXPECT_EQ("brisca_read_description_rtn(1,5,buf)", DriverCalls().at(0));
  const char store[] = "brisca_load_description(1,5,\"New text\")";
  ASSERT_EQ(1, Count(DriverCalls(), store));
  EXPECT_EQ(32, Count(After(store), kRegistryRead));
}

TEST_F(DescriptionDialog, FailedStoreClosesWithoutBoxOrRefill) {
  SimDriver_FailCall("brisca_load_description", 1, -70001, 1, 0);
  // This watcher only records; the dialog is left for the script to end.
  DialogWatcher watcher([](HWND, const SeenDialog&) { return 0; });
  const HWND dialog = Run([](HWND d) { ::SetDlgItemTextA(d, 1391, "New text"); }, IDOK);
  ASSERT_NE(nullptr, dialog);
  EXPECT_FALSE(::IsWindow(dialog));
  const char store[] = "brisca_load_description(1,5,\"New text\")";
  ASSERT_EQ(1, Count(DriverCalls(), store));
  // No error text is asked for and no listing follows. The ASSERT above matters here, because
  // After returns the whole log when the call is absent.
  EXPECT_TRUE(After(store).empty());
  // Only the description dialog itself was seen.
  EXPECT_EQ(1u, watcher.seen().size());
}

TEST_F(DescriptionDialog, LongTextIsCutTo255) {
  // 45 characters beyond the 255 that SetUp scripts as the description limit.
  const std::string text(300, 'x');
  Run([&](HWND d) { ::SetDlgItemTextA(d, 1391, text.c_str()); }, IDOK);
  EXPECT_EQ(1, Count(DriverCalls(), "brisca_load_description(1,5,\"" + std::string(255, 'x') + "\")"));
}

TEST_F(DescriptionDialog, FailedReadLeavesTheFieldsEmptyAndStoresNothing) {
  std::string number = "?", old = "?", now = "?";
  // The failure is scripted through `before`, after the page is listed: the listing reads the same
  // description, and a failure there would end it before program 5 got its row. The "?" values
  // show whether the steps ran at all. Ending with IDOK must still store nothing, or the empty
  // field would overwrite the description.
  Run(
      [&](HWND d) {
        number = Text(d, 1392);
        old = Text(d, 1228);
        now = Text(d, 1391);
      },
      IDOK, [] { SimDriver_FailCallAt("brisca_read_description_rtn", 1, 5, -70001, 1, 0); });
  EXPECT_EQ("brisca_read_description_rtn(1,5,buf)", DriverCalls().at(0));
  EXPECT_EQ("", number);
  EXPECT_EQ("", old);
  EXPECT_EQ("", now);
  EXPECT_EQ(0, Count(DriverCalls(), "brisca_load_description("));
}

TEST_F(DescriptionDialog, CancelStoresNothing) {
  const HWND dialog = Run([](HWND d) { ::SetDlgItemTextA(d, 1391, "New text"); }, IDCANCEL);
  ASSERT_NE(nullptr, dialog);
  EXPECT_EQ(0, Count(DriverCalls(), "brisca_load_description("));
  EXPECT_EQ(0, Count(DriverCalls(), kRegistryRead));
}

// ---- messages, painters, timers, lifetime

TEST_F(MemoryPage, MessagesThePageKeeps) {
  Open();
  HELPINFO help = {};
  help.cbSize = sizeof help;
  help.iContextType = HELPINFO_WINDOW;
  help.iCtrlId = 1208;
  help.hItemHandle = list();
  EXPECT_EQ(1, ::SendMessageA(page(), WM_HELP, 0, reinterpret_cast<LPARAM>(&help)));
  // By default a child window passes WM_HELP on to its parent, so an empty list here shows that
  // the page handled it itself.
  EXPECT_TRUE(view_.helpRequests().empty());
  const HDC dc = ::GetDC(page());
  EXPECT_EQ(-1, ::SendMessageA(page(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0));
  EXPECT_EQ(0, ::SendMessageA(list(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0));
  EXPECT_EQ(0, ::SendMessageA(header(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0));
  ::ReleaseDC(page(), dc);
  page_->DestroyWindow();
  SimDriver_ClearLog();
  PumpFor(300);
  EXPECT_EQ(0, Count(DriverCalls(), kCsrRead));
}

TEST_F(MemoryPage, ListAndHeaderPaintThroughAMemoryDC) {
  Open();
  for (const HWND target : {list(), header()}) {
    SCOPED_TRACE(target == header() ? "header" : "list");
    PrintClientRecorder recorder(target);
    ::InvalidateRect(target, nullptr, TRUE);
    ::UpdateWindow(target);
    // One WM_PAINT must lead to a single WM_PRINTCLIENT, aimed at a memory DC instead of the
    // screen.
    ASSERT_EQ(1u, recorder.seen().size());
    EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), recorder.seen()[0].dcType);
    EXPECT_EQ(static_cast<LPARAM>(PRF_CLIENT), recorder.seen()[0].flags);
  }
}

TEST_F(MemoryPage, NoPaintersWhenTheCsrReadFailsAtCreation) {
  SimDriver_FailCall("brisca_read_csr_rtn", 1, -70001, 1, 0);
  Open();
  PrintClientRecorder recorder(list());
  ::InvalidateRect(list(), nullptr, TRUE);
  ::UpdateWindow(list());
  // The painters are put in place only once creation has got past its csr read.
  EXPECT_TRUE(recorder.seen().empty());
}

TEST_F(MemoryPage, RealTimerReadsTheRegisterEveryTenSeconds) {
  Open();
  const DWORD start = ::GetTickCount();
  SimDriver_ClearLog();
  // The wait is longer than the upper bound below, so a late tick is reported with its elapsed
  // time. The lower bound stays under ten seconds because the timer started inside Open, a little
  // before `start` was taken.
  ASSERT_TRUE(PumpUntil([] { return !DriverCalls(kCsrRead).empty(); }, 15000));
  const DWORD elapsed = ::GetTickCount() - start;
  EXPECT_GE(elapsed, 9500u);
  EXPECT_LE(elapsed, 12000u);
}

TEST_F(MemoryPage, ImageListOutlivesTheWindow) {
  Open();
  // A list view destroys its image lists along with itself unless it is told that they are shared.
  // The page object owns this one, so it must survive DestroyWindow and still hold its four
  // images, 0 to 3.
  const HIMAGELIST images =
      reinterpret_cast<HIMAGELIST>(::SendMessageA(list(), LVM_GETIMAGELIST, LVSIL_SMALL, 0));
  ASSERT_NE(nullptr, images);
  page_->DestroyWindow();
  EXPECT_EQ(4, ImageList_GetImageCount(images));
  page_.reset();
}

TEST_F(MemoryPage, RefreshViewWithoutAWindowCallsNothing) {
  // No window is created, so a refresh has no list to fill and must not touch the driver. The
  // current number has to be an empty string from construction on.
  CMemoryUsageDlg page;
  page.SetBoardID(1);
  EXPECT_EQ(1, page.GetBoardID());
  SimDriver_ClearLog();
  page.RefreshView();
  EXPECT_TRUE(DriverCalls().empty());
  char number[256];
  std::memset(number, 0x7F, sizeof number);
  page.GetCurrentObjectNumber(number);
  EXPECT_EQ('\0', number[0]);
}

TEST(MemoryPageClass, CreatedThroughItsRuntimeClass) {
  std::unique_ptr<CObject> object = CreateThroughRuntimeClass(
      RUNTIME_CLASS(CMemoryUsageDlg), "CMemoryUsageDlg", RUNTIME_CLASS(CDialog));
  ASSERT_NE(nullptr, object);
  // A page made this way has no board until SetBoardID is called.
  EXPECT_EQ(0, static_cast<CMemoryUsageDlg*>(object.get())->GetBoardID());
}

}  // namespace
