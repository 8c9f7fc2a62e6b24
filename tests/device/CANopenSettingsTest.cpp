// The CAN settings page, driven as the host drives it: constructed, its
// board id written, the callback set and its window created in a host view;
// the stand-in driver's file read held and released by the test.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CANopenSettings.h"
#include "CallbackRecorder.h"
#include "DialogWatcher.h"
#include "DriverLog.h"
#include "HostWindow.h"
#include "Pump.h"
#include "sim_driver.h"
#include "sim_init.h"
#include "RuntimeClassCheck.h"

namespace {

// 27 characters. The page's read passes 28, which counts the terminating zero, while its write
// passes 27; the expected log lines depend on both.
const char kPath[] = "c:\\vo-rt\\system\\dmCANZR.ini";
const std::string kPartFile =
    "[CONFIGURATION]\nSpeed= 125000\nEXTENDED= TRUE\nPORT= 3\nExtension= CC\n\n";
const char kQuerying[] = "Querying value...";
const char kQueryFailed[] = "Error querying value";
const char kRestartQuestion[] =
    "The CANopen settings have been saved to your VO Lumera Controler.\n\nThe VO Lumera "
    "Controller needs to be restarted for your changes to take effect.  You will need to "
    "initialize your VO Lumera Controller before you can use it.  \n\nWould you like to restart "
    "the controller now?";
// Runs in step with kBitRates: entry 4 is "125 KBits" here and 125000 there. The same index is the
// selection in the page's list, so a new rate must go into both at the same place.
const std::vector<std::string> kBitRateTexts = {"1 MBit",    "800 KBits", "500 KBits", "250 KBits",
                                                "125 KBits", "50 KBits",  "20 KBits"};
const std::vector<unsigned long> kBitRates = {1000000, 800000, 500000, 250000, 125000, 50000, 20000};

enum : int {
  kBoardName = 1249,
  kSave = 1264,
  kBitRate = 1523,
  kYes = 1524,
  kNo = 1525,
  kPort = 1526,
  kVendor = 1527,
};

void SetFile(int board, const std::string& bytes) {
  SimDriver_SetLumeraFile(board, kPath, bytes.data(), static_cast<unsigned long>(bytes.size()));
}

// A negative size means that the board has no such file, which is kept apart from an empty one.
std::string StoredFile(int board) {
  char buffer[2048] = {};
  const long size = SimDriver_GetLumeraFile(board, kPath, buffer, sizeof buffer);
  return size < 0 ? "(none)" : std::string(buffer, static_cast<size_t>(size));
}

// A list as the user sees it.
struct ListView {
  // items and data have one entry for each row of the list; data is the number stored with the
  // row. A selection of -1 means that nothing is chosen.
  std::vector<std::string> items;
  std::vector<unsigned long> data;
  int selection = -1;
  bool enabled = false;
};

// Reads the list through window messages, so it sees what is on the screen and not the page's
// variables.
ListView LookAtList(HWND list) {
  ListView v;
  const int count = static_cast<int>(::SendMessageA(list, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[256] = {};
    ::SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    v.items.push_back(text);
    v.data.push_back(static_cast<unsigned long>(::SendMessageA(list, CB_GETITEMDATA, i, 0)));
  }
  // CB_GETCURSEL gives CB_ERR, which is -1, when nothing is chosen; SelectedText turns that into
  // "none".
  v.selection = static_cast<int>(::SendMessageA(list, CB_GETCURSEL, 0, 0));
  v.enabled = ::IsWindowEnabled(list) != FALSE;
  return v;
}

std::string SelectedText(const ListView& v) {
  return v.selection >= 0 && v.selection < static_cast<int>(v.items.size())
             ? v.items[static_cast<size_t>(v.selection)]
             : "none";
}

// For a state that must not see a timer tick: no message is dispatched.
bool WaitWithoutPumping(const std::function<bool()>& done, DWORD timeoutMs = 5000) {
  const DWORD start = GetTickCount();
  while (!done()) {
    // The unsigned difference stays right even if the tick count wraps round to 0 during the wait.
    if (GetTickCount() - start >= timeoutMs) return false;
    Sleep(1);
  }
  return true;
}

// The fixture owns one page at a time. Creating the page starts its read on a worker, and the
// outcome reaches the controls only while messages are pumped, so tests set up the driver first,
// then call Create, then one of the Wait methods.
class CanPageTest : public ::testing::Test {
protected:
  void SetUp() override { SetFile(1, kPartFile); }
  void TearDown() override { page_.reset(); }

  // Creates the page for `board` as the host does; the callback is set
  // unless `withCallback` is false.
  CCANopenSettings& Create(long board = 257, bool withCallback = true) {
    // The assignment constructs the new page before it deletes the old one, so a test that creates
    // a second page resets page_ first.
    page_ = std::make_unique<CCANopenSettings>(CWnd::FromHandle(host_.hwnd()));
    // Has to be set before the window is created, because that starts the calls to the driver. The
    // default 257 reaches the driver as board 1.
    page_->m_BoardID = board;
    if (withCallback)
      page_->SetCallbackFunction(reinterpret_cast<void*>(&CallbackRecorder::Callback),
                                 recorder_.context());
    EXPECT_TRUE(page_->Create(CCANopenSettings::IDD, CWnd::FromHandle(host_.hwnd())));
    return *page_;
  }

  HWND Item(int id) const { return ::GetDlgItem(page_->GetSafeHwnd(), id); }
  ListView List(int id) const { return LookAtList(Item(id)); }
  bool Checked(int id) const { return ::SendMessageA(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  bool Enabled(int id) const { return ::IsWindowEnabled(Item(id)) != FALSE; }
  std::string Text(int id) const {
    char text[256] = {};
    ::GetWindowTextA(Item(id), text, sizeof text);
    return text;
  }

  // The values read are shown (or the failure): the lists leave their
  // "Querying value..." item.
  bool WaitQueryEnded() {
    // Ends on success and on failure alike, since both replace the querying text.
    return PumpUntil([this] { return SelectedText(List(kBitRate)) != kQuerying; });
  }
  // Ends on success only: the error display leaves the lists disabled, so waiting here after a
  // failed read would time out.
  bool WaitShown() { return PumpUntil([this] { return Enabled(kBitRate); }); }

  // Bit rate, extended, port, vendor, as the page shows them.
  std::string Shown() const {
    // With no radio checked the middle part is empty, and with both checked it reads "YesNo", so
    // either fault shows up in a comparison.
    return SelectedText(List(kBitRate)) + ", " + (Checked(kYes) ? "Yes" : "") +
           (Checked(kNo) ? "No" : "") + ", " + SelectedText(List(kPort)) + ", " +
           SelectedText(List(kVendor));
  }

  // The lists hold this one text and are disabled, as are the radios. Save stays enabled even now,
  // which is why the page itself has to refuse a save.
  void ExpectPlaceholder(const char* text) {
    for (int id : {kVendor, kBitRate, kPort}) {
      SCOPED_TRACE(id);
      const ListView v = List(id);
      EXPECT_EQ(std::vector<std::string>{text}, v.items);
      EXPECT_EQ(0, v.selection);
      EXPECT_FALSE(v.enabled);
    }
    EXPECT_FALSE(Enabled(kYes));
    EXPECT_FALSE(Enabled(kNo));
    EXPECT_TRUE(Enabled(kSave));
  }

  // Chooses as a user would, then clicks Save.
  void ChooseAndSave(int bitRate, int extendedRadio, int port) {
    ::SendMessageA(Item(kBitRate), CB_SETCURSEL, static_cast<WPARAM>(bitRate), 0);
    ::SendMessageA(Item(kPort), CB_SETCURSEL, static_cast<WPARAM>(port), 0);
    // BM_SETCHECK does not clear the other radio, so both are set here. An extendedRadio of 0
    // matches neither id and leaves both cleared.
    for (int id : {kYes, kNo})
      ::SendMessageA(Item(id), BM_SETCHECK, id == extendedRadio ? BST_CHECKED : BST_UNCHECKED, 0);
    ::SendMessageA(Item(kSave), BM_CLICK, 0, 0);
  }

  // The page is declared last and so destroyed first, while its parent window and the recorder its
  // callback points to still exist.
  HostWindow host_;
  CallbackRecorder recorder_;
  std::unique_ptr<CCANopenSettings> page_;
};

// ---- the query

TEST_F(CanPageTest, ReadRunsOnAWorkerAndShowsQueryingUntilItReturns) {
  // The hold must be in place before Create, since the worker may reach the read at once.
  SimDriver_HoldLumeraRead(1, 1);
  CCANopenSettings& page = Create();
  // Returns once the worker is inside the read, so the checks that follow cannot run too early.
  ASSERT_EQ(1, SimDriver_WaitLumeraReadWaiting(1, 5000));
  PumpFor(250);  // ticks of the poll while the read is held
  ExpectPlaceholder(kQuerying);
  EXPECT_EQ(0, page.Refreshable());
  // A save or refresh during the read must not reach the driver at all, so the count has to stay
  // as it is.
  const int calls = SimDriver_CallCount();
  page.SaveToController();
  page.RefreshFromController();
  EXPECT_EQ(calls, SimDriver_CallCount());

  SimDriver_ReleaseLumeraRead(1);
  ASSERT_TRUE(WaitShown());
  const std::vector<SimCall> log = DriverLog();
  // The board name is asked for on the window's own thread and the file read on another one; a
  // slow read therefore does not block the window.
  ASSERT_EQ(2u, log.size());
  EXPECT_STREQ("brisca_get_motion_board_name(1,buf,50)", log[0].text);
  EXPECT_EQ(GetCurrentThreadId(), log[0].thread);
  // 28 is the length of the path with its terminating zero, and 1000 the size of the page's
  // buffer.
  EXPECT_STREQ("lumera_read_file(1,\"c:\\vo-rt\\system\\dmCANZR.ini\",28,buf,1000)", log[1].text);
  EXPECT_NE(GetCurrentThreadId(), log[1].thread);
  EXPECT_EQ(0, SimInit_CallCount());

  EXPECT_EQ("Sim Board 1", Text(kBoardName));
  const ListView vendor = List(kVendor);
  EXPECT_EQ(std::vector<std::string>{"Copley Controls"}, vendor.items);
  EXPECT_EQ(0, vendor.selection);
  const ListView rate = List(kBitRate);
  EXPECT_EQ(kBitRateTexts, rate.items);
  EXPECT_EQ(kBitRates, rate.data);
  // 125000 is entry 4 of the rates.
  EXPECT_EQ(4, rate.selection);
  const ListView port = List(kPort);
  // CAN0 to CAN63: the index of an item is also its port number.
  ASSERT_EQ(64u, port.items.size());
  for (size_t i = 0; i < port.items.size(); ++i) EXPECT_EQ("CAN" + std::to_string(i), port.items[i]);
  EXPECT_EQ(3, port.selection);
  EXPECT_TRUE(Checked(kYes));
  EXPECT_FALSE(Checked(kNo));
  for (int id : {kVendor, kBitRate, kPort, kYes, kNo, kSave}) EXPECT_TRUE(Enabled(id)) << id;
  EXPECT_EQ(1, page.Refreshable());
}

TEST_F(CanPageTest, FailedReadShowsTheErrorAndKeepsTheCheckMarks) {
  CCANopenSettings& page = Create();
  ASSERT_TRUE(WaitShown());
  // The failure applies to one call. It is set after the first read has been shown, so it hits the
  // refresh.
  SimDriver_FailCall("lumera_read_file", 1, SIMDRIVER_E_NO_FILE, 1, 0);
  page.RefreshFromController();
  ASSERT_TRUE(WaitQueryEnded());
  ExpectPlaceholder(kQueryFailed);
  // Yes was checked by the first read. A failure disables the radios but does not clear them.
  EXPECT_TRUE(Checked(kYes));
  // A failed read has ended too, so the user can try again.
  EXPECT_EQ(1, page.Refreshable());
}

TEST_F(CanPageTest, BoardNameFailedOrUnterminated) {
  SimDriver_FailCall("brisca_get_motion_board_name", 1, SIMDRIVER_E_NO_BOARD, 1, 0);
  Create();
  EXPECT_EQ("Unknown Board", Text(kBoardName));
  page_.reset();

  // The driver fills all 50 bytes and leaves out the terminating zero. The page has to end the
  // text itself: exactly 50 letters, with neither "beyond" nor stray bytes after them.
  const std::string name50(50, 'N');
  SimDriver_SetBoardName(1, (name50 + "beyond").c_str());
  SimDriver_SetUnterminated("brisca_get_motion_board_name", 1);
  Create();
  EXPECT_EQ(name50, Text(kBoardName));
}

// ---- what each file shows

TEST_F(CanPageTest, EachFileShowsItsValues) {
  // 16 bytes of header, 977 of filler and the 7 of "PORT= 1" make 1000, so the 2 lies just outside
  // the page's buffer and CAN1 is shown.
  std::string padded = "[CONFIGURATION]\n" + std::string(1000 - 16 - 7, 'x') + "PORT= 12\n";
  std::string big = kPartFile + std::string(2000, 'y');
  struct Case {
    const char* name;
    std::string file;
    long reportedCount;  // -1: the bytes copied
    const char* shown;   // bit rate, extended, port, vendor
  };
  // A port outside 0 to 63 leaves the port list without a choice, while a missing port shows CAN0.
  // The row that reports 900 bytes delivers 40, which end right after "EXTENDED= ": the page shows
  // Yes, CAN0 and no vendor, so the overstated count adds nothing.
  const Case cases[] = {
      {"the example file", kPartFile, -1, "125 KBits, Yes, CAN3, Copley Controls"},
      {"other order, other lines",
       "Extension= CC\nx=1\nPORT= 3\n[OTHER]\nEXTENDED= TRUE\n\nSpeed= 125000\n", -1,
       "125 KBits, Yes, CAN3, Copley Controls"},
      {"a rate not in the table", "Speed= 100000\n", -1, "none, Yes, CAN0, none"},
      {"a rate beyond 32 bits", "Speed= 4295092296\n", -1, "none, Yes, CAN0, none"},
      {"port 64", "Speed= 50000\nPORT= 64\n", -1, "50 KBits, Yes, none, none"},
      {"port -1", "PORT= -1\n", -1, "none, Yes, none, none"},
      {"a port beyond 32 bits", "PORT= 4294967299\n", -1, "none, Yes, none, none"},
      {"lower-case false", "EXTENDED= false\n", -1, "none, Yes, CAN0, none"},
      {"FALSE", "EXTENDED= FALSE\n", -1, "none, No, CAN0, none"},
      {"CR LF and FALSE",
       "[CONFIGURATION]\r\nSpeed= 125000\r\nEXTENDED= FALSE\r\nPORT= 3\r\nExtension= CC\r\n\r\n",
       -1, "125 KBits, Yes, CAN3, none"},
      {"another vendor", "Extension= XY\n", -1, "none, Yes, CAN0, none"},
      {"a NUL before PORT",
       std::string("[CONFIGURATION]\nSpeed= 125000\nEXTENDED= TRUE\n") + '\0' +
           "PORT= 3\nExtension= CC\n\n",
       -1, "125 KBits, Yes, CAN0, none"},
      {"the 2 of PORT= 12 at byte 1001", padded, -1, "none, Yes, CAN1, none"},
      {"5000 bytes reported, 1000 delivered", big, 5000, "125 KBits, Yes, CAN3, Copley Controls"},
      {"a count above the bytes copied", kPartFile.substr(0, 40), 900, "125 KBits, Yes, CAN0, none"},
      {"the empty file", "", -1, "none, Yes, CAN0, none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetFile(1, c.file);
    // Like the file, this must be set before Create, which starts the read.
    SimDriver_SetLumeraReadCount(1, c.reportedCount);
    Create();
    ASSERT_TRUE(WaitShown());
    EXPECT_EQ(c.shown, Shown());
    // Closes this row's page before the next row changes the file.
    page_.reset();
  }
}

// ---- saving

TEST_F(CanPageTest, SaveWritesTheChosenValuesAndAsksToRestart) {
  struct Case {
    const char* name;
    std::string file;
    int bitRate, radio, port;  // radio 0: both cleared
    std::string bytes;
  };
  // The last row shows that with neither radio checked the page writes the value it read, FALSE.
  // The row that reads Extension= XY is still saved with CC.
  const Case cases[] = {
      {"500 KBits, No, CAN0", kPartFile, 2, kNo, 0,
       "[CONFIGURATION]\nSpeed= 500000\nEXTENDED= FALSE\nPORT= 0\nExtension= CC\n\n"},
      {"250 KBits, Yes, CAN12", kPartFile, 3, kYes, 12,
       "[CONFIGURATION]\nSpeed= 250000\nEXTENDED= TRUE\nPORT= 12\nExtension= CC\n\n"},
      {"1 MBit, No, CAN63", kPartFile, 0, kNo, 63,
       "[CONFIGURATION]\nSpeed= 1000000\nEXTENDED= FALSE\nPORT= 63\nExtension= CC\n\n"},
      {"20 KBits, Yes, CAN5", kPartFile, 6, kYes, 5,
       "[CONFIGURATION]\nSpeed= 20000\nEXTENDED= TRUE\nPORT= 5\nExtension= CC\n\n"},
      {"another vendor saved unchanged", "Speed= 125000\nPORT= 3\nEXTENDED= TRUE\nExtension= XY\n",
       4, kYes, 3, "[CONFIGURATION]\nSpeed= 125000\nEXTENDED= TRUE\nPORT= 3\nExtension= CC\n\n"},
      {"FALSE read, both radios cleared", "Speed= 125000\nPORT= 3\nEXTENDED= FALSE\n", 4, 0, 3,
       "[CONFIGURATION]\nSpeed= 125000\nEXTENDED= FALSE\nPORT= 3\nExtension= CC\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetFile(1, c.file);
    // Bit 0x20, which the tests with 0x21 set, is clear here, so the page asks before it restarts.
    SimDriver_SetCsr(1, 0x01);
    Create();
    ASSERT_TRUE(WaitShown());
    // Forgets the calls made while the page was created, leaving the save's own.
    SimDriver_ClearLog();
    // Must exist before the click: the question is modal, so without something to answer it the
    // click would not return.
    DialogWatcher watcher([](HWND, const SeenDialog&) { return IDNO; });
    ChooseAndSave(c.bitRate, c.radio, c.port);
    const std::vector<SimCall> log = DriverLog();
    // Answering No adds no third call.
    ASSERT_EQ(2u, log.size());
    // The path length is 27 this time, without the terminating zero. The size passed is that of
    // the text itself.
    EXPECT_EQ("lumera_write_file(1,\"c:\\vo-rt\\system\\dmCANZR.ini\",27,\"" + c.bytes + "\"," +
                  std::to_string(c.bytes.size()) + ")",
              log[0].text);
    // Unlike the read, the write runs on the window's own thread.
    EXPECT_EQ(GetCurrentThreadId(), log[0].thread);
    EXPECT_STREQ("brisca_read_csr_rtn(1)", log[1].text);
    EXPECT_EQ(c.bytes, StoredFile(1));
    EXPECT_EQ(1u, watcher.seen().size());
    page_.reset();
  }
}

TEST_F(CanPageTest, RestartQuestionAndItsAnswers) {
  struct Case {
    const char* name;
    int answer;
    std::vector<std::string> after;  // the calls after the write and the register read
  };
  const Case cases[] = {
      {"Yes restarts", IDYES, {"brisca_reset_2629(1)"}},
      {"No does not", IDNO, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Create();
    ASSERT_TRUE(WaitShown());
    SimDriver_ClearLog();
    std::vector<std::string> logAtQuestion;
    // Copies the log while the question is open, which shows that the file was written and the
    // register read before the user was asked.
    DialogWatcher watcher([&](HWND, const SeenDialog&) {
      logAtQuestion = DriverCalls();
      return c.answer;
    });
    page_->SaveToController();
    ASSERT_EQ(1u, watcher.seen().size());
    const SeenDialog& box = watcher.seen()[0];
    EXPECT_EQ(kRestartQuestion, box.text);
    EXPECT_EQ(AfxGetAppName(), box.caption);
    EXPECT_EQ("question", box.icon);
    EXPECT_EQ((std::vector<int>{IDYES, IDNO}), box.buttons);
    ASSERT_EQ(2u, logAtQuestion.size());
    // rfind with position 0 matches only at the start, so this tests for a prefix.
    EXPECT_EQ(0u, logAtQuestion[0].rfind("lumera_write_file(1,", 0));
    EXPECT_EQ("brisca_read_csr_rtn(1)", logAtQuestion[1]);
    std::vector<std::string> after = DriverCalls();
    // Removes the write and the register read. At least two calls are there, because the copy
    // taken at the question already held two.
    after.erase(after.begin(), after.begin() + 2);
    EXPECT_EQ(c.after, after);
    for (const SimCall& call : DriverLog()) EXPECT_EQ(GetCurrentThreadId(), call.thread);
    page_.reset();
  }
}

TEST_F(CanPageTest, RegisterDecidesWhetherToAsk) {
  struct Case {
    const char* name;
    // Fails once, for its own row, so the next row starts with a working driver.
    const char* failing;  // the driver function that fails once, or null
    size_t questions;
    std::vector<std::string> afterWrite;  // the calls that follow the write
  };
  // The register has the same value in each row. The second row still asks, because a failed read
  // tells the page nothing about the bit; in the third neither the register read nor the reset may
  // follow.
  const Case cases[] = {
      {"power-up reset bit set: reset without a question", nullptr, 0,
       {"brisca_read_csr_rtn(1)", "brisca_reset_2629(1)"}},
      {"a failing register read asks", "brisca_read_csr_rtn", 1, {"brisca_read_csr_rtn(1)"}},
      {"a failing write ends the save", "lumera_write_file", 0, {}},
  };
  // One page serves all the rows: neither a reset nor a failed write takes its values away, so
  // each row can save again.
  Create();
  ASSERT_TRUE(WaitShown());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimDriver_SetCsr(1, 0x21);
    if (c.failing) SimDriver_FailCall(c.failing, 1, SIMDRIVER_E_NO_BOARD, 1, 0);
    SimDriver_ClearLog();
    DialogWatcher watcher([](HWND, const SeenDialog&) { return IDNO; });
    page_->SaveToController();
    EXPECT_EQ(c.questions, watcher.seen().size());
    std::vector<std::string> calls = DriverCalls();
    ASSERT_FALSE(calls.empty());
    // A failed write is logged as well, so the first entry is the write in all three rows.
    EXPECT_EQ(0u, calls[0].rfind("lumera_write_file(", 0)) << calls[0];
    calls.erase(calls.begin());
    EXPECT_EQ(c.afterWrite, calls);
  }
}

// A save that would write placeholders or a guess does nothing at all.
TEST_F(CanPageTest, SaveIsRefusedUntilRealValuesAreShownAndChosen) {
  SimDriver_SetCsr(1, 0x21);  // a save would restart at once
  // Watches for the whole test; the last line checks that not one question came up.
  DialogWatcher watcher;
  {
    SCOPED_TRACE("read returned, not yet shown");
    SimDriver_HoldLumeraRead(1, 1);
    Create();
    ASSERT_EQ(1, SimDriver_WaitLumeraReadWaiting(1, 5000));
    // Released and returned before the next tick of the poll: nothing is
    // dispatched meanwhile.
    SimDriver_ReleaseLumeraRead(1);
    // Pumping here would let the poll show the values and so end the very state being tested.
    ASSERT_TRUE(WaitWithoutPumping([] { return DriverCalls("lumera_read_file(").size() == 1; }));
    // The read has ended, so a refresh is allowed, but the lists still hold placeholders. Being
    // refreshable is therefore not enough for a save.
    EXPECT_EQ(1, page_->Refreshable());
    SimDriver_ClearLog();
    // Both ways to save are tried: the method the host calls and the button.
    page_->SaveToController();
    ::SendMessageA(Item(kSave), BM_CLICK, 0, 0);
    EXPECT_EQ(0, SimDriver_CallCount());
    page_.reset();
    // A hold outlasts a release, so without this the reads of the rows below would wait as well.
    SimDriver_HoldLumeraRead(1, 0);
  }
  struct Case {
    const char* name;
    std::string file;
    bool failRead;
  };
  // 100000 is not among the rates and 99 is above the last port, 63. Each leaves its list enabled
  // but without a choice, and the page must not guess one.
  const Case cases[] = {
      {"the error display", kPartFile, true},
      {"no bit rate chosen", "Speed= 100000\nPORT= 3\n", false},
      {"no port chosen", "Speed= 125000\nPORT= 99\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetFile(1, c.file);
    if (c.failRead) SimDriver_FailCall("lumera_read_file", 1, SIMDRIVER_E_NO_FILE, 1, 0);
    Create();
    // Not WaitShown, because in the first row the lists never become enabled.
    ASSERT_TRUE(WaitQueryEnded());
    SimDriver_ClearLog();
    page_->SaveToController();
    ::SendMessageA(Item(kSave), BM_CLICK, 0, 0);
    EXPECT_EQ(0, SimDriver_CallCount());
    page_.reset();
  }
  EXPECT_TRUE(watcher.seen().empty());
}

// ---- refresh

TEST_F(CanPageTest, RefreshReadsAgainOnceThePreviousReadHasEnded) {
  SimDriver_HoldLumeraRead(1, 1);
  CCANopenSettings& page = Create();
  ASSERT_EQ(1, SimDriver_WaitLumeraReadWaiting(1, 5000));
  // Ignored, not queued: after the release the log holds a single read.
  page.RefreshFromController();
  SimDriver_ReleaseLumeraRead(1);
  ASSERT_TRUE(WaitShown());
  EXPECT_EQ(1u, DriverCalls("lumera_read_file(").size());

  SetFile(1, "Speed= 50000\nEXTENDED= FALSE\nPORT= 7\nExtension= CC\n");
  // The hold is still in force and the release let only one read through, so this second read
  // waits too.
  page.RefreshFromController();
  ASSERT_EQ(1, SimDriver_WaitLumeraReadWaiting(1, 5000));
  PumpFor(250);
  ExpectPlaceholder(kQuerying);
  SimDriver_ReleaseLumeraRead(1);
  ASSERT_TRUE(WaitShown());
  EXPECT_EQ("50 KBits, No, CAN7, Copley Controls", Shown());
  EXPECT_EQ(2u, DriverCalls("lumera_read_file(").size());

  // The hooks stay as they were: one topic per hit test.
  ::SendMessageA(Item(kBitRate), WM_NCHITTEST, 0, 0);
  ASSERT_TRUE(PumpUntil([this] { return !recorder_.events().empty(); }));
  // Pumps on beyond the delay between help requests. Had the refresh hooked the controls a second
  // time, another topic would arrive now.
  PumpFor(400 + 250);
  EXPECT_EQ(std::vector<CallbackEvent>{recorder_.Text(3, "::/contexthelp/IDC_BAUD_RATE.html")},
            recorder_.events());
}

TEST_F(CanPageTest, ThreadThatCannotStartShowsTheErrorAndRefreshTriesAgain) {
  // Set before Create, which starts the thread.
  AfxTestFailNextThreadStart();
  CCANopenSettings& page = Create();
  // Checked without pumping: the page shows this failure by the time Create returns.
  ExpectPlaceholder(kQueryFailed);
  EXPECT_EQ(1, page.Refreshable());
  // The file is not read on the window's thread instead.
  EXPECT_TRUE(DriverCalls("lumera_read_file(").empty());

  page.RefreshFromController();
  ASSERT_TRUE(WaitShown());
  EXPECT_EQ(1u, DriverCalls("lumera_read_file(").size());
  EXPECT_EQ("125 KBits, Yes, CAN3, Copley Controls", Shown());
}

// ---- lifetime

TEST_F(CanPageTest, PageDeletedDuringItsReadIsNeverWrittenByTheWorker) {
  // The second board has values that differ from the first in each field shown except the vendor,
  // so a mix-up would be visible.
  SimDriver_SetBoard(2, 9, 3000, "Sim Lumera Target");
  SetFile(2, "Speed= 20000\nEXTENDED= FALSE\nPORT= 9\nExtension= CC\n");
  SimDriver_HoldLumeraRead(1, 1);
  Create(257);
  ASSERT_EQ(1, SimDriver_WaitLumeraReadWaiting(1, 5000));
  // The worker is still inside the read for board 1 while its page is destroyed and then deleted.
  page_->DestroyWindow();
  page_.reset();

  // Usually in the freed page's memory.
  SimDriver_HoldLumeraRead(2, 1);
  Create(2);
  ASSERT_EQ(1, SimDriver_WaitLumeraReadWaiting(2, 5000));
  SimDriver_ReleaseLumeraRead(1);
  // The read for board 1 is logged once it has returned, so from here on its worker has a result
  // to hand over.
  ASSERT_TRUE(PumpUntil([] {
    for (const SimCall& c : DriverLog())
      if (std::string(c.text).rfind("lumera_read_file(1,", 0) == 0) return true;
    return false;
  }));
  // Gives the new page's poll several ticks in which it could wrongly pick up the other read's
  // result.
  PumpFor(300);
  ExpectPlaceholder(kQuerying);
  SimDriver_ReleaseLumeraRead(2);
  ASSERT_TRUE(WaitShown());
  EXPECT_EQ("20 KBits, No, CAN9, Copley Controls", Shown());
  for (const SimCall& c : DriverLog()) {
    if (std::string(c.text).rfind("lumera_read_file(", 0) == 0) {
      EXPECT_NE(GetCurrentThreadId(), c.thread) << c.text;
    }
  }
}

// ---- hover help and the class

TEST_F(CanPageTest, EachHookedControlSendsItsTopic) {
  Create();
  ASSERT_TRUE(WaitShown());
  struct Case {
    int id;
    const char* topic;
  };
  // Both radios share one topic, since together they make up one setting.
  const Case cases[] = {
      {kSave, "::/contexthelp/IDC_SAVE_SETTINGS.html"},
      {kBitRate, "::/contexthelp/IDC_BAUD_RATE.html"},
      {kYes, "::/contexthelp/IDC_EXTENDED.html"},
      {kNo, "::/contexthelp/IDC_EXTENDED.html"},
      {kPort, "::/contexthelp/IDC_PORT_NUMBER.html"},
      {kVendor, "::/contexthelp/IDC_DRIVE_VENDOR.html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Each row expects exactly one event, so the previous row's must be gone.
    recorder_.clear();
    ::SendMessageA(Item(c.id), WM_NCHITTEST, 0, 0);
    // At once, or at the end of the previous request's delay.
    ASSERT_TRUE(PumpUntil([this] { return !recorder_.events().empty(); }));
    EXPECT_EQ(std::vector<CallbackEvent>{recorder_.Text(3, c.topic)}, recorder_.events());
  }
  // Waits past the delay to see that the last hit test does not send its topic again.
  PumpFor(400);
  EXPECT_EQ(1u, recorder_.events().size());
  // The board name is not hooked, so a hit test on it must bring no topic.
  recorder_.clear();
  ::SendMessageA(Item(kBoardName), WM_NCHITTEST, 0, 0);
  PumpFor(300);
  EXPECT_TRUE(recorder_.events().empty());
}

TEST_F(CanPageTest, NoTopicWithoutACallbackAndF1GoesToTheHost) {
  Create(257, false);
  ASSERT_TRUE(WaitShown());
  ::SendMessageA(Item(kNo), WM_NCHITTEST, 0, 0);
  // Long enough for a delayed topic to arrive, if one were sent.
  PumpFor(300);
  EXPECT_TRUE(recorder_.events().empty());

  HELPINFO info = {sizeof info, HELPINFO_WINDOW, kPort, Item(kPort), 0, {0, 0}};
  ::SendMessageA(page_->GetSafeHwnd(), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
  // The page passes on the id of the control that asked for help, and the host receives it once.
  EXPECT_EQ(std::vector<int>{kPort}, host_.helpRequests());
}

TEST_F(CanPageTest, DynamicallyCreatedPageIsTheSamePage) {
  std::unique_ptr<CObject> object = CreateThroughRuntimeClass(
      RUNTIME_CLASS(CCANopenSettings), "CCANopenSettings", RUNTIME_CLASS(CDialog));
  ASSERT_NE(nullptr, object);

  // The object is held through its base class and not in page_, so the fixture's Item and List
  // cannot be used; the checks below go through the window handle.
  auto* page = static_cast<CCANopenSettings*>(object.get());
  // Without a window: nothing to refresh or save.
  EXPECT_EQ(0, page->Refreshable());
  page->SaveToController();
  page->RefreshFromController();
  EXPECT_EQ(0, SimDriver_CallCount());

  page->m_BoardID = 257;
  ASSERT_TRUE(page->Create(CCANopenSettings::IDD, CWnd::FromHandle(host_.hwnd())));
  const HWND hwnd = page->GetSafeHwnd();
  // An enabled rate list means that the read succeeded and its values are shown.
  ASSERT_TRUE(PumpUntil([hwnd] { return ::IsWindowEnabled(::GetDlgItem(hwnd, kBitRate)); }));
  EXPECT_EQ(4, LookAtList(::GetDlgItem(hwnd, kBitRate)).selection);
  EXPECT_EQ(3, LookAtList(::GetDlgItem(hwnd, kPort)).selection);
  // Ends the window but not the C++ object, which the unique_ptr still owns, so the calls below
  // are made on a live page without a window.
  page->DestroyWindow();
  // And once the window is gone.
  SimDriver_ClearLog();
  page->SaveToController();
  page->RefreshFromController();
  EXPECT_EQ(0, SimDriver_CallCount());
}

}  // namespace
