// The communication status page, driven as the host drives it: constructed,
// its board id written and its callback set, then created as a child of a
// host view. Ticks are sent as WM_TIMER; what the page does is read from its
// windows, the driver's, the init library's and the lamps' logs, the
// callback recorder and the message boxes the watcher caught.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CallbackRecorder.h"
#include "CommStatus.h"
#include "CommStatus_ids.h"
#include "DialogGeometry.h"
#include "DialogWatcher.h"
#include "HostWindow.h"
#include "Pump.h"
#include "Timeline.h"
#include "sim_controls.h"
#include "sim_driver.h"
#include "sim_init.h"
#include "RuntimeClassCheck.h"

namespace {

using Sequence = std::vector<std::string>;

// These texts are compared whole with what a control shows, so their spelling has to match the
// page's letter for letter; correcting a word here alone makes the comparison fail.
const char kNotUsed[] = "Not used by this controller";
const char kPowerUpReason[] =
    "This motion controller is in the power up reset state because the computer or controller "
    "was reset.";
const char kWatchdogReason[] =
    "This motion controller was reset becauase of a watchdog timout error. ";
const char kEmergencyReason[] =
    "This motion controller was reset because the emergency shutdown input was activated.";
const char kFirmwareReason[] =
    "This motion controller was reset because new firmware was downloaded.";
const char kVirtualReset[] =
    "This is a virtual board.  If this were a VO-Motion controller, it would be reset by pressing "
    "this button.";
const char kResetFailed[] =
    "The board could not be Reset.  Please Power Cycle the computer to reset the board";
const char kErrorCaption[] = "VO-Motion Configuration Error";
const char kVirtualTest[] =
    "If this was an actual VO-Motion controller, your test results would be seen here.";
const char kTestPassed[] = "The device passed the resource test successfully !";
const char kTestFailed[] = "Resource Test Failed !";

const char kTestResourcesTopic[] = "::/contexthelp/IDC_TESTRESOURCES.html";
const char kMcsTopic[] = "::/contexthelp/IDC_MCSREGISTER.html";
const char kFrameTopic[] = "::/contexthelp/IDC_FRAME1.html";
const char kResetTopic[] = "::/contexthelp/IDC_RESETBUTTON.html";

// Both tables, the bits in PutsFor and the lamp positions in the layout test share one index:
// entry 4 is lamp 1533, label 1245 and register bit 0x20. Reordering one of them alone pairs a
// lamp with the wrong bit.
const int kLampIds[7] = {1529, 1530, 1531, 1532, 1533, 1534, 1535};
const int kLabelIds[7] = {1241, 1242, 1243, 1244, 1245, 1246, 1247};

// Log entries carry the board id, so these two match only a page opened on board 1, the default of
// Open.
const char kCsrRead[] = "brisca_read_csr_rtn(1)";
const char kMcsRead[] = "brisca_read_mcs_rtn(1)";

// The texts of a stand-in's log, read with its GetCall function.
Sequence LogTexts(int(__cdecl* getCall)(int, SimCall*)) {
  // The index runs from 0 until getCall answers 0 for an entry that does not exist. Each text is
  // stored as its own string, because `c` is filled again on the next round.
  Sequence calls;
  SimCall c{};
  for (int i = 0; getCall(i, &c); ++i) calls.push_back(c.text);
  return calls;
}

Sequence DriverLog() { return LogTexts(SimDriver_GetCall); }

// Counts entries equal to the whole text, arguments included, since the driver log was last
// cleared.
int DriverCount(const char* text) {
  const Sequence log = DriverLog();
  return static_cast<int>(std::count(log.begin(), log.end(), std::string(text)));
}

// Recognises by prefix the entries that belong to a lamp's creation, loading and closing, so that
// LampPuts can leave them out and compare property puts alone.
bool IsLifeEntry(const char* text) {
  for (const char* prefix : {"load(", "initnew(", "activate(", "close("})
    if (std::strncmp(text, prefix, std::strlen(prefix)) == 0) return true;
  return false;
}

// The puts expected of a tick that reads `csr`, in the order the page makes
// them: "1529 TRUE" for each lamp, by its register bit.
Sequence PutsFor(unsigned short csr) {
  // Bit 0x04 has no lamp, so a csr of 0x04 gives seven FALSE entries. A csr of 0x21 gives TRUE for
  // 1529 (0x01) and 1533 (0x20) and FALSE for the other five.
  const unsigned short bits[7] = {0x01, 0x02, 0x08, 0x10, 0x20, 0x40, 0x80};
  Sequence puts;
  for (int i = 0; i < 7; ++i)
    puts.push_back(std::to_string(kLampIds[i]) + ((csr & bits[i]) ? " TRUE" : " FALSE"));
  return puts;
}

// Open builds the page, keeps what creation logged in openLog, openInitLog and lampLoads, and then
// empties the logs, so a test body sees just the calls it causes itself. A test may open several
// pages in turn; it resets `page` before it changes the simulated board for the next one.
class CommStatusPage : public ::testing::Test {
protected:
  // As the host does it: construct, board id, callback, create.
  void Open(long board = 1, bool withCallback = true) {
    page = std::make_unique<CCommStatus>(CWnd::FromHandle(view.hwnd()));
    // The id has to be in place before Create, because creation already asks the driver about this
    // board: the name query in openLog carries the id.
    page->m_BoardID = board;
    if (withCallback)
      page->SetCallbackFunction(reinterpret_cast<void*>(&CallbackRecorder::Callback),
                                recorder.context());
    // A failed ASSERT leaves Open but not the test that called it, so the test body still runs on
    // after the failure is reported.
    ASSERT_TRUE(page->Create(CCommStatus::IDD, CWnd::FromHandle(view.hwnd())));
    for (int i = 0; i < 7; ++i) {
      // The lamp windows exist only once Create has returned. The number found here is the key for
      // later lookups in the control log, and 0 means that no instance was found.
      lamps[i] = SimControls_FindInstance(page->m_hWnd, kLampIds[i]);
      ASSERT_NE(0, lamps[i]) << "lamp " << kLampIds[i];
    }
    // Creation's calls are copied before ClearLogs wipes them; a test that checks start-up
    // behaviour must read these copies and not the live logs.
    openLog = DriverLog();
    openInitLog = LogTexts(SimInit_GetCall);
    for (int i = 0; i < 7; ++i) {
      // Emptied first because a test can call Open more than once, and loads of an earlier page
      // would otherwise add up.
      lampLoads[i].clear();
      SimCall c{};
      for (int n = 0; SimControls_GetCall(lamps[i], n, &c); ++n)
        if (std::strncmp(c.text, "load(", 5) == 0) lampLoads[i].push_back(c.text);
    }
    ClearLogs();
  }

  // Empties the logs and nothing else: answers and failures set beforehand still apply, which the
  // tests rely on when they call FailCall and then clear.
  void ClearLogs() {
    SimDriver_ClearLog();
    SimInit_ClearLog();
    SimControls_ClearLog();
  }

  HWND Item(int id) const { return ::GetDlgItem(page->m_hWnd, id); }
  std::string Text(int id) const {
    // The zeroed buffer makes the result an empty string if the control does not exist. Longer
    // texts are cut at 511 characters, well above those compared here.
    char text[512] = {};
    ::GetWindowTextA(Item(id), text, sizeof text);
    return text;
  }

  // The message is sent and not posted, so the page has finished the tick when this returns. No
  // running timer is needed, and the page's own timer delivers nothing until messages are pumped.
  void Tick(UINT_PTR id = CCommStatus::IDT_STATUSPOLL) {
    ::SendMessageA(page->m_hWnd, WM_TIMER, id, 0);
  }
  // Builds the notification a button sends to its parent: id in the low word, BN_CLICKED in the
  // high word, the button's handle in lParam. The handler runs to its end inside the call,
  // including any modal box it opens.
  void Click(int id) {
    ::SendMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(Item(id)));
  }
  // The hit test goes to the control itself and not to the page, since that is the message by
  // which a control notices the mouse over it.
  void Hover(int id) { ::SendMessageA(Item(id), WM_NCHITTEST, 0, 0); }

  int LampOf(int instance) const {
    for (int i = 0; i < 7; ++i)
      if (lamps[i] == instance) return kLampIds[i];
    return 0;
  }

  // The lamps' puts since the last clear, in the order they were made, as
  // PutsFor writes them; a failed put ends in " failed".
  Sequence LampPuts() const {
    // Each lamp has its own call list, so the order across lamps is rebuilt from the sequence
    // number. It stands first in the pair, which makes the plain sort below order by time.
    std::vector<std::pair<unsigned long, std::string>> calls;
    for (int instance : lamps) {
      SimCall c{};
      for (int i = 0; SimControls_GetCall(instance, i, &c); ++i) {
        if (IsLifeEntry(c.text)) continue;
        std::string text = c.text;
        std::string entry = std::to_string(LampOf(instance));
        if (text == "put 2 Value(TRUE)")
          entry += " TRUE";
        else if (text == "put 2 Value(FALSE)")
          entry += " FALSE";
        else
          entry += " " + text;
        // A put that failed stays in the list, which shows that the page attempted it: with a csr
        // of 0x21 a failing lamp 1531 reads "1531 FALSE failed".
        if (c.result != 0) entry += " failed";
        calls.emplace_back(c.seq, entry);
      }
    }
    std::sort(calls.begin(), calls.end());
    Sequence puts;
    for (auto& c : calls) puts.push_back(c.second);
    return puts;
  }

  // Members are destroyed in reverse order, so `page` goes before the recorder its callback points
  // to and before the host view that is its parent. Moving `page` above them would break that.
  HostWindow view;
  CallbackRecorder recorder;
  std::unique_ptr<CCommStatus> page;
  int lamps[7] = {};
  Sequence openLog;
  Sequence openInitLog;
  Sequence lampLoads[7];  // each lamp's start-up loads while the page was created
};

// ---- layout

TEST_F(CommStatusPage, LabelsFollowTheBoardType) {
  struct Case {
    const char* name;
    long type;  // -1: the type query fails
    const char* labels[7];  // 1241 to 1247
  };
  // A failed type query is expected to leave the same labels as type 5. Type 99 marks three labels
  // as unused and gives the fourth a meaning of its own.
  const Case cases[] = {
      {"type 5",
       5,
       {"Ready to Receive", "Data in the Return Data Buffer", "Command in Process", "Packet Error",
        "Power Up Reset", "Modal Error Message", "Hardware Failure"}},
      {"type 99",
       99,
       {"Ready to Receive", kNotUsed, kNotUsed, "Emergency Shutdown", "Power Up Reset",
        "Modal Error Message", kNotUsed}},
      {"failed type query",
       -1,
       {"Ready to Receive", "Data in the Return Data Buffer", "Command in Process", "Packet Error",
        "Power Up Reset", "Modal Error Message", "Hardware Failure"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The failing query is produced by removing the board's type entry, 1120, and not by storing
    // -1 as a value.
    if (c.type < 0)
      SimDriver_ClearBoardInfo(1, 1120);
    else
      SimDriver_SetBoardInfo(1, 1120, static_cast<unsigned long>(c.type));
    Open();
    for (int i = 0; i < 7; ++i) EXPECT_EQ(c.labels[i], Text(kLabelIds[i])) << kLabelIds[i];
    EXPECT_TRUE(::IsWindowEnabled(Item(1384)));
    EXPECT_TRUE(::IsWindowEnabled(Item(1228)));
    // The edit is enabled and read-only at once: it can take the focus but the user cannot type
    // into it.
    EXPECT_NE(0, ::GetWindowLongA(Item(1228), GWL_STYLE) & ES_READONLY);
    EXPECT_EQ("Sim Board 1", Text(1249));
    // Attribute 284, which tells a real board from a virtual one, is expected to be read exactly
    // once during creation, between the begin and end calls.
    EXPECT_SEQUENCE((Sequence{"BeginAttributeAccess()", "GetBoardAttribute(1,0,284)",
                              "EndAttributeAccess()"}),
                    openInitLog);
    page.reset();
  }
}

TEST_F(CommStatusPage, BoardNameShowsUnknownOnAFailedQueryAndAllFiftyBytesUnterminated) {
  SimDriver_FailCall("brisca_get_motion_board_name", 1, SIMDRIVER_E_NO_BOARD, -1, 0);
  Open();
  EXPECT_EQ("Unknown Board", Text(1249));
  page.reset();

  // Drops the failure forced above, which would otherwise hide the name from the second page.
  SimDriver_Reset();
  SimDriver_SetUnterminated("brisca_get_motion_board_name", 1);
  Open();
  const std::string name = "Sim Board 1";
  // The name takes 11 characters, so 39 '#' fill the rest of the 50 bytes. Finding exactly 50
  // characters shows that the page ends the text itself and does not depend on the driver for a
  // terminator.
  EXPECT_EQ(name + std::string(50 - name.size(), '#'), Text(1249));
  EXPECT_EQ(1, std::count(openLog.begin(), openLog.end(),
                          std::string("brisca_get_motion_board_name(1,buf,50)")))
      << "the name query passes a length of 50";
}

TEST_F(CommStatusPage, TemplatePlacesEveryControlAndEachLampLoadsItsStartupData) {
  Open();
  struct Expected {
    int id;
    const char* cls;
    const char* text;
    int x, y, cx, cy;
  };
  const Expected items[] = {
      {1249, "Static", "Sim Board 1", 69, 8, 99, 14},
      {1279, "Static", "", 10, 27, 363, 1},
      {1280, "Static", "", 10, 123, 363, 1},
      {1281, "Static", "", 10, 184, 363, 1},
      {1228, "Edit", "", 189, 103, 31, 12},
      {1384, "Static", "Move Complete Status", 229, 106, 72, 8},
      {1206, "Button", "&Test Resources", 14, 129, 77, 14},
      {1250, "Button", "Reset Device", 189, 129, 77, 14},
      {1233, "Edit", "", 14, 151, 348, 27},
      {1241, "Static", "Ready to Receive", 57, 40, 129, 8},
      {1245, "Static", "Power Up Reset", 229, 40, 142, 8},
      {1247, "Static", "Hardware Failure", 229, 84, 133, 8},
  };
  for (const Expected& item : items) {
    SCOPED_TRACE(item.id);
    HWND h = Item(item.id);
    ASSERT_NE(nullptr, h);
    char cls[32] = {};
    ::GetClassNameA(h, cls, sizeof cls);
    EXPECT_STREQ(item.cls, cls);
    EXPECT_EQ(item.text, Text(item.id));
    // The dialog manager converts position and size each on its own.
    RECT units = {item.x, item.y, item.cx, item.cy};
    ::MapDialogRect(page->m_hWnd, &units);
    // After the mapping, right and bottom hold a converted width and height, so they are added to
    // the corner. Converting x + cx in one go can differ by a pixel: at a base unit of 6, x 69 and
    // cx 99 become 103.5 and 148.5, each rounded, while their sum 168 becomes exactly 252.
    const RECT expected = {units.left, units.top, units.left + units.right,
                           units.top + units.bottom};
    EXPECT_EQ(RectText(expected), RectText(ChildRect(h)));
  }
  // Four lamps stand in the left column and three in the right one, in the order of kLampIds, all
  // 20 by 18 dialog units.
  const int lampX[7] = {31, 31, 31, 31, 197, 197, 197};
  const int lampY[7] = {35, 57, 79, 101, 35, 57, 79};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(kLampIds[i]);
    EXPECT_EQ(RectText(DialogUnits(page->m_hWnd, lampX[i], lampY[i], 20, 18)),
              RectText(ChildRect(Item(kLampIds[i]))));
    // Comparing the whole list also proves that a lamp loads its data once and not twice.
    EXPECT_EQ(Sequence{"load(0,768,794,767)"}, lampLoads[i]);
  }
  const DWORD style = static_cast<DWORD>(::GetWindowLongA(page->m_hWnd, GWL_STYLE));
  EXPECT_EQ(static_cast<DWORD>(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | DS_CONTEXTHELP),
            style & (WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | DS_CONTEXTHELP));
  EXPECT_NE(0, ::GetWindowLongA(page->m_hWnd, GWL_EXSTYLE) & WS_EX_CONTEXTHELP);
}

// ---- poll

TEST_F(CommStatusPage, EachTickShowsTheWordTheLampsAndTheResetReason) {
  struct Row {
    long csrStatus;
    unsigned short csr, mcs;
    const char* edit;
    const char* message;
  };
  // A reason is expected only with csr bit 0x20 set, and for a matching mcs value as a whole: 2
  // means new firmware, but 3, which contains that bit, gives no text. In the 0x1F row the csr
  // lacks 0x20. The edit shows upper-case hex without leading zeros. In the last row both
  // registers hold values, but the csr read fails, so neither may show.
  const Row rows[] = {
      {0, 0x21, 0x20, "0x20", kWatchdogReason},
      {0, 0x20, 0x03, "0x3", ""},
      {0, 0x20, 2, "0x2", kFirmwareReason},
      {0, 0x20, 8, "0x8", kEmergencyReason},
      {0, 0x20, 64, "0x40", kPowerUpReason},
      {0, 0x20, 128, "0x80", kPowerUpReason},
      {0, 0x01, 0x1F, "0x1F", ""},
      {0, 0xFF, 0x20, "0x20", kWatchdogReason},
      {0, 0x04, 0, "0x0", ""},
      {SIMDRIVER_E_NO_BOARD, 0xFF, 0x20, "0x0", ""},
  };
  Open();
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "csr status " << r.csrStatus << ", csr 0x" << std::hex
                                      << r.csr << ", mcs 0x" << r.mcs);
    SimDriver_SetCsr(1, r.csr);
    SimDriver_SetMcs(1, r.mcs);
    if (r.csrStatus != 0) SimDriver_FailCall("brisca_read_csr_rtn", 1, r.csrStatus, 1, 0);
    // Cleared after the registers are set and right before the tick, so the logs below hold this
    // one tick alone.
    ClearLogs();
    Tick();
    EXPECT_EQ(r.edit, Text(1228));
    // A failed csr read is expected to look like a csr of 0: the lamps are still put, all to
    // FALSE.
    EXPECT_SEQUENCE(PutsFor(r.csrStatus == 0 ? r.csr : 0), LampPuts());
    EXPECT_EQ(r.message, Text(1233));
    if (r.csrStatus == 0)
      EXPECT_SEQUENCE((Sequence{kCsrRead, kMcsRead}), DriverLog());
    else
      EXPECT_SEQUENCE((Sequence{kCsrRead}), DriverLog()) << "no mcs read after a failed csr read";
  }
}

TEST_F(CommStatusPage, TypeNinetyNineNeverWritesTheMessageLineWhileTheLampsFollow) {
  SimDriver_SetBoardInfo(1, 1120, 99);
  Open();
  ::SetWindowTextA(Item(1233), "");
  // Each of these values has bit 0x20 set and mcs is 0x20, the pair that brings up the watchdog
  // reason on a type 5 board; here the line, emptied beforehand, must stay empty.
  const unsigned short csrs[] = {0x21, 0x20, 0x21};
  for (unsigned short csr : csrs) {
    SimDriver_SetCsr(1, csr);
    SimDriver_SetMcs(1, 0x20);
    SimControls_ClearLog();
    Tick();
    EXPECT_EQ("", Text(1233));
    EXPECT_SEQUENCE(PutsFor(csr), LampPuts());
  }
}

TEST_F(CommStatusPage, AFailingLampPutIsDroppedAndTheTickGoesOn) {
  Open();
  DialogWatcher watcher;
  // Makes the property put with id 2 fail on the third lamp, 1531. The failure has to outlast the
  // first tick, since the loop expects it in both.
  ASSERT_EQ(1, SimControls_FailDispid(lamps[2], nullptr, 2, E_FAIL, -1));
  SimDriver_SetCsr(1, 0x21);
  SimDriver_SetMcs(1, 0x20);
  for (int tick = 0; tick < 2; ++tick) {
    ClearLogs();
    ::SetWindowTextA(Item(1228), "");
    Tick();
    Sequence expected = PutsFor(0x21);
    expected[2] += " failed";
    EXPECT_SEQUENCE(expected, LampPuts());
    EXPECT_EQ("0x20", Text(1228));
    EXPECT_EQ(kWatchdogReason, Text(1233));
  }
  // Messages still waiting are handled before the watcher is asked, so a box opened late would be
  // caught as well.
  PumpPending();
  EXPECT_TRUE(watcher.seen().empty());
  EXPECT_TRUE(::IsWindow(page->m_hWnd));
}

// ---- Test Resources

class CommStatusResources : public CommStatusPage {
protected:
  // Board 3: present, type 5, real, its I/O address entry 0x00010300.
  void SetUpBoard3(bool real = true) {
    SimDriver_SetBoard(3, 5, 4000, "Sim Board 3");
    // Index 2 is the place of board 3, as ids start at 1. The low word of the entry, 0x0300, is
    // the 768 that the verify call is expected to pass on.
    SimDriver_SetResourceInfo(0, 2, 0x00010300);
    SimInit_SetBoardAttribute(3, 284, real ? 1 : 0);
  }
};

// The tables are asked for 32 entries, so ids 1 to 32 have a place in them; the cases with ids 0
// and 33 expect no verify call.
const char kResourceQuery[] = "brisca_get_resource_information(buf,buf,buf,buf,32)";

// Each case clicks Test Resources once: the driver calls it made, the text
// it showed.
TEST_F(CommStatusResources, VerifiesTheBoardsAddressAgainstItsTypeOnlyWithTheTables) {
  struct Case {
    const char* name;
    long board;
    bool real;
    bool typeQueryFails;  // the type stays -1
    bool resourceQueryFails;
    long verifyAnswer;
    const char* verifyCall;  // null: none
    const char* shown;
  };
  const char kVerify[] = "brisca_verifyaddr(3,768,5)";
  // The test passes only if the driver answers with the board's own type. A type left at -1 goes
  // out as its low 16 bits, 65535. A virtual board makes the same calls as a real one, but its
  // text does not depend on the answers.
  const Case cases[] = {
      {"the board's type found", 3, true, false, false, 5, kVerify, kTestPassed},
      {"another type found", 3, true, false, false, 4, kVerify, kTestFailed},
      {"the driver fails", 3, true, false, false, -70010, kVerify, kTestFailed},
      // -1 equals the type a failed query leaves, but is the driver's failure.
      {"no type, verify fails with -1", 3, true, true, false, -1,
       "brisca_verifyaddr(3,768,65535)", kTestFailed},
      {"virtual board", 3, false, false, false, 5, kVerify, kVirtualTest},
      {"no tables, real board", 3, true, false, true, 5, nullptr, kTestFailed},
      {"no tables, virtual board", 3, false, false, true, 5, nullptr, kVirtualTest},
      {"board id 0", 0, true, false, false, 5, nullptr, kTestFailed},
      {"board id 33", 33, true, false, false, 5, nullptr, kTestFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimDriver_Reset();
    SetUpBoard3(c.real);
    // SetUpBoard3 covers board 3 alone, so the cases with ids 0 and 33 get their real-board
    // attribute here.
    SimInit_SetBoardAttribute(static_cast<unsigned long>(c.board), 284, c.real ? 1 : 0);
    // Has to follow SetUpBoard3, which gives board 3 its type.
    if (c.typeQueryFails) SimDriver_ClearBoardInfo(3, 1120);
    if (c.resourceQueryFails)
      SimDriver_FailCall("brisca_get_resource_information", -1, SIMDRIVER_E_INTERNAL, -1, 0);
    SimDriver_SetVerifyAddrResult(3, c.verifyAnswer);
    Open(c.board);
    Click(1206);
    Sequence expected{kResourceQuery};
    if (c.verifyCall) expected.push_back(c.verifyCall);
    EXPECT_SEQUENCE(expected, DriverLog());
    EXPECT_EQ(c.shown, Text(1233));
    page.reset();
  }
}

// The message line belongs to the test result until a reset of a real board.
TEST_F(CommStatusResources, TheResultHoldsTheLineUntilARealBoardIsReset) {
  struct Case {
    const char* name;
    bool real;
    bool resetFails;
    bool lineGivenBack;
  };
  const Case cases[] = {
      {"real board, reset succeeds", true, false, true},
      {"real board, reset fails", true, true, true},
      {"virtual board", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimDriver_Reset();
    SimInit_SetBoardAttribute(1, 284, c.real ? 1 : 0);
    // The reset leaves the power-up bit, so the next tick has a reason to write.
    SimDriver_SetResetEffect(1, 0, 0);
    SimDriver_SetCsr(1, 0x21);
    SimDriver_SetMcs(1, 0x20);
    if (c.resetFails) SimDriver_FailCall("brisca_reset_2629", 1, SIMDRIVER_E_NO_BOARD, -1, 0);
    Open();
    Click(1206);
    const std::string result = Text(1233);
    // The csr has bit 0x20 set and mcs is 0x20, so each of these ticks has a watchdog reason at
    // hand and would overwrite the result if the line were free.
    for (int i = 0; i < 5; ++i) {
      Tick();
      EXPECT_EQ(result, Text(1233)) << "tick " << i + 1;
    }
    {
      // Answers the box that a failed reset or a virtual board brings up; without a watcher the
      // modal box would keep Click from returning.
      DialogWatcher watcher;
      Click(1250);
    }
    ::SetWindowTextA(Item(1233), "unchanged");
    Tick();
    EXPECT_EQ(c.lineGivenBack ? kWatchdogReason : "unchanged", Text(1233));
    page.reset();
  }
}

// ---- Reset

// No question before the reset; a box only when there is something to say.
TEST_F(CommStatusPage, ResetShowsABoxOnlyForAFailureOrAVirtualBoard) {
  struct Case {
    const char* name;
    bool real;
    long resetStatus;
    const char* box;  // null: none
    int waitCursorsDuringBox;
    int resetCalls;
  };
  // The failure box appears while the wait cursor of the reset is still on, hence a count of 1. On
  // a virtual board the driver is not called and the box comes without a wait cursor.
  const Case cases[] = {
      {"real board, reset succeeds", true, 0, nullptr, 0, 1},
      {"real board, reset fails", true, SIMDRIVER_E_NO_BOARD, kResetFailed, 1, 1},
      {"virtual board", false, 0, kVirtualReset, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimDriver_Reset();
    SimInit_SetBoardAttribute(1, 284, c.real ? 1 : 0);
    if (c.resetStatus) SimDriver_FailCall("brisca_reset_2629", 1, c.resetStatus, -1, 0);
    Open();
    // Stays -1 if no box appears. The count has to be taken inside the watcher, because the wait
    // cursor is gone again once the click returns.
    int waitCursors = -1;
    DialogWatcher watcher([&](HWND, const SeenDialog&) {
      waitCursors = AfxGetWaitCursorCount();
      return IDOK;
    });
    // The box is modal inside the click: it has come and gone when the click returns.
    Click(1250);
    if (c.box) {
      ASSERT_EQ(1u, watcher.seen().size());
      const SeenDialog& box = watcher.seen()[0];
      EXPECT_EQ(c.box, box.text);
      EXPECT_EQ(kErrorCaption, box.caption);
      EXPECT_EQ("error", box.icon);
      EXPECT_EQ(std::vector<int>{IDOK}, box.buttons);
      EXPECT_EQ(c.waitCursorsDuringBox, waitCursors);
    } else {
      EXPECT_TRUE(watcher.seen().empty());
    }
    EXPECT_EQ(0, AfxGetWaitCursorCount());
    EXPECT_EQ(c.resetCalls, DriverCount("brisca_reset_2629(1)"));
    page.reset();
  }
}

// ---- hover help

TEST_F(CommStatusPage, EachHookedControlSendsItsTopic) {
  struct Case {
    std::vector<int> ids;
    const char* topic;  // null: nothing is sent
  };
  const Case cases[] = {
      {{1206, 1233}, kTestResourcesTopic},
      {{1228, 1384}, kMcsTopic},
      {{1241, 1242, 1243, 1244, 1245, 1246, 1247, 1529, 1530, 1531, 1532, 1533, 1534, 1535},
       kFrameTopic},
      {{1250}, kResetTopic},
      {{1249}, nullptr},
  };
  Open();
  for (const Case& c : cases) {
    for (int id : c.ids) {
      SCOPED_TRACE(id);
      recorder.clear();
      Hover(id);
      // Ends the delay that the request started, so the next control's topic goes out at once. It
      // also shows that one hover sends its topic once, with nothing left over for the end of the
      // delay.
      Tick(CCommStatus::IDT_HELPDELAY);
      if (c.topic)
        EXPECT_EQ(std::vector<CallbackEvent>{recorder.Text(3, c.topic)}, recorder.events());
      else
        EXPECT_TRUE(recorder.events().empty());
    }
  }
}

TEST_F(CommStatusPage, ASecondRequestWaitsForTheHelpDelay) {
  Open();
  // The first request is sent immediately and starts the delay. The second is held back and goes
  // out when the help timer ticks, behind the first.
  Hover(1206);
  EXPECT_EQ(std::vector<CallbackEvent>{recorder.Text(3, kTestResourcesTopic)}, recorder.events());
  Hover(1250);
  Tick();  // the poll's timer does not end the delay
  EXPECT_EQ(1u, recorder.events().size());
  Tick(CCommStatus::IDT_HELPDELAY);
  EXPECT_EQ((std::vector<CallbackEvent>{recorder.Text(3, kTestResourcesTopic),
                                        recorder.Text(3, kResetTopic)}),
            recorder.events());
}

TEST_F(CommStatusPage, WithoutACallbackNothingIsSent) {
  // Two hovers and the tick cover both paths, the immediate request and the one held back by the
  // delay.
  Open(1, false);
  Hover(1206);
  Hover(1250);
  Tick(CCommStatus::IDT_HELPDELAY);
  EXPECT_TRUE(recorder.events().empty());
}

TEST_F(CommStatusPage, HelpGoesOnToTheHostView) {
  Open();
  // The third field is the control id, 1250, and it is what the host view is expected to record
  // when the help message reaches it.
  HELPINFO info = {sizeof info, HELPINFO_WINDOW, 1250, Item(1250), 0, {0, 0}};
  ::SendMessageA(page->m_hWnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(std::vector<int>{1250}, view.helpRequests());
}

// ---- painters

// A layer on top of a control: what reaches it while its WM_PAINT is handled.
struct PaintProbe {
  bool inPaint = false;
  std::vector<std::pair<DWORD, LPARAM>> printed;  // object type of the HDC, lParam

  // The subclass added last is called first, so this sees messages before the control's own
  // handling. Prints are recorded only between the two inPaint assignments, which leaves out a
  // WM_PRINTCLIENT sent for another reason.
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR data) {
    auto* self = reinterpret_cast<PaintProbe*>(data);
    if (message == WM_PRINTCLIENT && self->inPaint)
      self->printed.emplace_back(GetObjectType(reinterpret_cast<HDC>(wParam)), lParam);
    if (message != WM_PAINT) return DefSubclassProc(hwnd, message, wParam, lParam);
    self->inPaint = true;
    const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
    self->inPaint = false;
    return result;
  }
};

TEST_F(CommStatusPage, TheResetButtonAndTheMoveCompleteEditPaintThroughAMemoryDC) {
  Open();
  for (int id : {1250, 1228}) {
    SCOPED_TRACE(id);
    PaintProbe probe;
    HWND control = Item(id);
    ASSERT_TRUE(SetWindowSubclass(control, &PaintProbe::Proc, 1, reinterpret_cast<DWORD_PTR>(&probe)));
    ::InvalidateRect(control, nullptr, TRUE);
    ::UpdateWindow(control);
    // The layer holds a pointer to `probe`, a local of this round, so it has to be removed before
    // the round ends.
    RemoveWindowSubclass(control, &PaintProbe::Proc, 1);
    // Exactly one print is expected, into a memory DC: the control draws its content off screen
    // while it handles WM_PAINT.
    EXPECT_EQ((std::vector<std::pair<DWORD, LPARAM>>{{OBJ_MEMDC, PRF_CLIENT}}), probe.printed);
  }
  HDC dc = ::GetDC(Item(1228));
  EXPECT_EQ(0, ::SendMessageA(Item(1228), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0));
  ::ReleaseDC(Item(1228), dc);
}

// ---- timers

TEST_F(CommStatusPage, ATickTakesTheTicksQueuedBehindIt) {
  Open();
  // Only the posted ticks: the real timer stays out of the count.
  ::KillTimer(page->m_hWnd, CCommStatus::IDT_STATUSPOLL);
  for (int i = 0; i < 3; ++i)
    ::PostMessageA(page->m_hWnd, WM_TIMER, CCommStatus::IDT_STATUSPOLL, 0);
  Tick();
  MSG msg;
  // Looks without removing. Together with the single csr read this shows that the one sent tick
  // also used up the three posted ones.
  EXPECT_FALSE(::PeekMessageA(&msg, page->m_hWnd, WM_TIMER, WM_TIMER, PM_NOREMOVE));
  EXPECT_EQ(1, DriverCount(kCsrRead));
}

TEST_F(CommStatusPage, TheRealPollRunsEveryHundredMillisecondsUntilTheWindowGoes) {
  Open();
  EXPECT_TRUE(PumpUntil([] { return DriverCount(kCsrRead) >= 3; }))
      << DriverCount(kCsrRead) << " csr reads";
  page->DestroyWindow();
  // Polls made before the window was destroyed are wiped, then the pump runs for three poll
  // periods, so a timer that lived on would show in the count.
  ClearLogs();
  PumpFor(300);
  EXPECT_EQ(0, DriverCount(kCsrRead));
}

// ---- runtime classes

TEST(CommStatusClasses, BothAreDynamicallyCreatable) {
  std::unique_ptr<CObject> object =
      CreateThroughRuntimeClass(RUNTIME_CLASS(CCommStatus), "CCommStatus", RUNTIME_CLASS(CDialog));
  // Stops the test before the pointer is used below if the class could not be created.
  ASSERT_NE(nullptr, object);
  EXPECT_EQ(0, static_cast<CCommStatus*>(object.get())->m_BoardID);

  CRuntimeClass* lamp = CRuntimeClass::FromName("CGVButton");
  ASSERT_NE(nullptr, lamp);
  EXPECT_EQ(RUNTIME_CLASS(CWnd), lamp->GetBaseClass());
  EXPECT_NE(nullptr, CreateThroughRuntimeClass(lamp, "CGVButton", RUNTIME_CLASS(CWnd)));
}

}  // namespace
