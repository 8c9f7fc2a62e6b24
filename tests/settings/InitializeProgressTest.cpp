// The initialization progress dialog, driven as the host drives it: created
// on the heap with a host view as parent, InitializeController, then the
// stand-in driver's steps released one at a time.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <commctrl.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "DriverLog.h"
#include "HostWindow.h"
#include "InitializeProgress.h"
#include "InitializeProgress_ids.h"
#include "Pump.h"
#include "sim_driver.h"

namespace {

const char kKey[] = "Software\\Corvane\\VO-Motion";
const char kValue[] = "AutoCloseInitialize";
const char kSending[] = "Sending Parameters to the Controller";
const char kPhase0[] = "Executing Find Sequence - Phase 0";
const char kPhase1[] = "Executing Find Sequence - Phase 1";
const char kPhase2[] = "Executing Find Sequence - Phase 2";
const char kSuccessful[] = "Initialization Successful";
const char kBadResources[] =
    "One or more of your axes are configured incorrectly. Please verify that each axis has an "
    "output and, if it is closed loop, a feedback. Please also check that no two axes are using "
    "the same output resource, and that axes configured for onboard commutation have two DAC "
    "ouputs.  Disable any unused encoders.";
const char kThreadNotStarted[] = "Unable to Initialize.  The initialization could not be started.";
const char kAlreadyRunning[] =
    "Unable to Initialize.  The controller is already being initialized.";

// ---- registry

void DeletePreference() { RegDeleteKeyA(HKEY_CURRENT_USER, kKey); }

// The assertion leaves only this helper when it fails, so the calling test runs on without the
// value. Call it before Open, because the dialog reads the preference when it is created.
void SetPreference(DWORD value) {
  HKEY key;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                                           nullptr, &key, nullptr));
  RegSetValueExA(key, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
}

// Key and value are reported apart because opening the dialog creates the key, while the value
// first appears when a run or OK saves it.
struct Stored {
  bool keyExists = false;
  bool valueExists = false;
  DWORD type = 0;
  DWORD size = 0;
  DWORD value = 0;
};

// A missing key returns the defaults, and a missing value leaves value at 0, so a test that must
// tell "stored 0" from "nothing stored" has to look at valueExists too.
Stored ReadPreference() {
  Stored s;
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return s;
  s.keyExists = true;
  // Zeroed so that data shorter than four bytes still gives a defined value: the single byte 1
  // reads as 1.
  BYTE data[16] = {};
  // In: the room in the buffer. Out: the number of bytes stored, which the tests compare with 4.
  s.size = sizeof data;
  s.valueExists = RegQueryValueExA(key, kValue, nullptr, &s.type, data, &s.size) == ERROR_SUCCESS;
  memcpy(&s.value, data, sizeof s.value);
  RegCloseKey(key);
  return s;
}

// ---- driver log

size_t ProgressCallbacks() { return DriverCalls("progress(").size(); }

// The worker is the thread that called brisca_initialize_controller; true
// once it has ended.
bool WaitForWorkerEnd() {
  // Waits by pumping, not by blocking: the worker sends messages to windows of this thread, and
  // such a send cannot return until this thread handles it.
  if (!PumpUntil([] { return !DriverCalls("brisca_initialize_controller(").empty(); }))
    return false;
  DWORD tid = 0;
  // The loop does not stop at the first match, so after several runs in one log the id is that of
  // the latest worker.
  for (const SimCall& c : DriverLog())
    if (std::string(c.text).rfind("brisca_initialize_controller(", 0) == 0) tid = c.thread;
  HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, tid);
  // An id that can no longer be opened is taken as a thread that has already ended.
  if (!thread) return true;
  // The zero timeout makes this a poll, so messages are handled between the checks.
  const bool ended = PumpUntil([&] { return WaitForSingleObject(thread, 0) == WAIT_OBJECT_0; });
  CloseHandle(thread);
  // Handles what the worker posted just before it ended, so callers see the dialog in its final
  // state.
  PumpPending();
  return ended;
}

// ---- windows

// Sees a window's messages before the class library does.
class Spy {
public:
  using Fn = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)>;
  // The object's address is the subclass id, so two spies on one window stay apart. Declare a spy
  // after the locals its function captures, so that it is removed before they go out of scope. It
  // must be made on the window's own thread, since SetWindowSubclass does not work across threads.
  Spy(HWND hwnd, Fn fn) : hwnd_(hwnd), fn_(std::move(fn)) {
    SetWindowSubclass(hwnd_, Proc, reinterpret_cast<UINT_PTR>(this),
                      reinterpret_cast<DWORD_PTR>(this));
  }
  ~Spy() {
    // The window may have been destroyed during the test, in which case Proc has already removed
    // the subclass.
    if (IsWindow(hwnd_)) RemoveWindowSubclass(hwnd_, Proc, reinterpret_cast<UINT_PTR>(this));
  }
  Spy(const Spy&) = delete;
  Spy& operator=(const Spy&) = delete;

private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                               DWORD_PTR ref) {
    auto* self = reinterpret_cast<Spy*>(ref);
    LRESULT result = 0;
    // The last message a window gets, and so the last chance to take the subclass off while the
    // handle is still good.
    if (msg == WM_NCDESTROY) RemoveWindowSubclass(hwnd, Proc, id);
    // Returning true answers the message with result and keeps it from the class library;
    // returning false only observes it and lets normal handling follow.
    if (self->fn_ && self->fn_(hwnd, msg, wp, lp, &result)) return result;
    return DefSubclassProc(hwnd, msg, wp, lp);
  }
  HWND hwnd_;
  Fn fn_;
};

// What the dialog shows.
struct View {
  std::string status;
  std::string percent;
  int position = 0;
  bool okEnabled = false;
  bool stopEnabled = false;
  bool successShown = false;
  bool failureShown = false;

  // Covers all seven fields, so one comparison checks the whole display. A new field has to be
  // added here, in PrintTo, in Look and in Expected, whose braces fill the fields in declaration
  // order.
  bool operator==(const View& o) const {
    return status == o.status && percent == o.percent && position == o.position &&
           okEnabled == o.okEnabled && stopEnabled == o.stopEnabled &&
           successShown == o.successShown && failureShown == o.failureShown;
  }
};

// GoogleTest finds this by argument lookup, so it must stay in View's namespace; without it a
// mismatch would be printed as raw bytes.
void PrintTo(const View& v, std::ostream* os) {
  *os << "{status \"" << v.status << "\", percent \"" << v.percent << "\", position "
      << v.position << ", OK " << (v.okEnabled ? "enabled" : "disabled") << ", Stop "
      << (v.stopEnabled ? "enabled" : "disabled") << ", success icon "
      << (v.successShown ? "shown" : "hidden") << ", failure icon "
      << (v.failureShown ? "shown" : "hidden") << "}";
}

std::string ItemText(HWND dialog, int id) {
  char text[1024] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// Shown as ShowWindow left it, whether or not the dialog itself is visible.
bool Shown(HWND dialog, int id) {
  // Reads the control's own style bit, since IsWindowVisible would also answer no when a parent is
  // hidden.
  return (GetWindowLongA(GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0;
}

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

int Position(HWND dialog) {
  return static_cast<int>(SendDlgItemMessageA(dialog, IDC_INITIALIZE_PROGRESS, PBM_GETPOS, 0, 0));
}

View Look(HWND dialog) {
  View v;
  v.status = ItemText(dialog, IDC_INITIALIZE_STATUS);
  v.percent = ItemText(dialog, IDC_INITIALIZE_PERCENT);
  v.position = Position(dialog);
  v.okEnabled = Enabled(dialog, IDC_INITIALIZE_OK);
  v.stopEnabled = Enabled(dialog, IDC_INITIALIZE_STOP);
  v.successShown = Shown(dialog, IDC_INITIALIZE_SUCCESS_ICON);
  v.failureShown = Shown(dialog, IDC_INITIALIZE_FAILURE_ICON);
  return v;
}

// The dialog, with a flag set when the object is deleted.
class ProbedProgress : public InitializeProgress {
public:
  // The flag is written from the destructor, so it must outlive the dialog: it is either a fixture
  // member or a local whose test destroys the window before returning.
  ProbedProgress(CWnd* parent, bool* deleted) : InitializeProgress(parent), deleted_(deleted) {}
  ~ProbedProgress() override { *deleted_ = true; }

private:
  bool* deleted_;
};

// Open, Script and Start are the usual order, though Script may also come before Open. A test then
// steps the driver with ReleaseStep or waits with WaitDone, and adds WaitForWorkerEnd before it
// relies on what the worker saved.
class InitializeProgressTest : public ::testing::Test {
protected:
  void SetUp() override { DeletePreference(); }

  void TearDown() override {
    // Tests may have closed the dialog already. Destroying the window also deletes the object, so
    // there is no delete here.
    if (dialog_ && IsWindow(dialog_)) DestroyWindow(dialog_);
    // Ends a held initialization; its worker then finds the dialog gone.
    SimDriver_Reset();
    DeletePreference();
  }

  // Creates the dialog as the host does; `show` as the host then shows it
  // (hiding a shown window costs seconds under Xvfb).
  void Open(bool show = false) {
    CWnd* parent = CWnd::FromHandle(host_.hwnd());
    // Cleared again on each call because some tests open several dialogs in turn.
    deleted_ = false;
    // The dialog deletes itself when its window is destroyed. From then on object_ dangles, and
    // deleted_ is what a test can still ask.
    object_ = new ProbedProgress(parent, &deleted_);
    ASSERT_TRUE(object_->Create(IDD_INITIALIZE_PROGRESS, parent));
    // The handle is kept separately so that IsWindow can be asked after the object is gone.
    dialog_ = object_->GetSafeHwnd();
    if (show) ShowWindow(dialog_, SW_SHOWNA);
  }

  unsigned long Start(unsigned char board = 1) { return object_->InitializeController(board); }

  // A step is a pair of stage and total: {-1, 2} reports find phase 1 with a total of 2. The
  // driver waits for a release before each step. With hold it also waits once more before
  // returning result, so two steps need three releases; without hold it returns by itself after
  // the last step.
  void Script(const std::vector<SimInitStep>& steps, long result, bool hold, int board = 1) {
    ASSERT_TRUE(SimDriver_SetInitScript(board, steps.data(), static_cast<int>(steps.size()),
                                        result, hold ? 1 : 0));
  }

  // Lets the driver make its next progress call and pumps until the dialog
  // has handled the message it posted.
  void ReleaseStep(int board = 1) {
    // Counted before the release; counted afterwards, a quick driver thread could already have
    // made the call, and the wait below would look for one more.
    const size_t before = ProgressCallbacks();
    // The driver must have reached its waiting point before it can be released; the limit is five
    // seconds.
    ASSERT_TRUE(SimDriver_WaitInitWaiting(board, 5000));
    ASSERT_TRUE(SimDriver_ReleaseInitStep(board));
    ASSERT_TRUE(PumpUntil([&] { return ProgressCallbacks() > before; }));
    PumpPending();
  }

  // True for either ending: OK enabled, or the window already closed by itself. The worker may
  // still be saving the preference at this point, so tests that depend on that save also call
  // WaitForWorkerEnd.
  bool WaitDone() {
    return PumpUntil([&] { return !IsWindow(dialog_) || Enabled(dialog_, IDC_INITIALIZE_OK); });
  }

  // WM_COMMAND is sent straight to the dialog and would get through even for a disabled button,
  // which a user could not press; hence the check. The send is synchronous, so on return the
  // handler has run and the window may be gone.
  void Click(int id) {
    ASSERT_TRUE(Enabled(dialog_, id)) << "never click a disabled button";
    SendMessageA(dialog_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog_, id)));
  }

  bool BoxChecked() {
    return SendDlgItemMessageA(dialog_, IDC_INITIALIZE_AUTOCLOSE, BM_GETCHECK, 0, 0) ==
           BST_CHECKED;
  }

  // Parent of the dialogs. As a member it lives until after TearDown has destroyed the open
  // dialog.
  HostWindow host_;
  ProbedProgress* object_ = nullptr;
  HWND dialog_ = nullptr;
  bool deleted_ = false;
};

// Derives the failure icon from success, because after a start exactly one of the two icons is
// expected to show.
View Expected(const char* status, const char* percent, int position, bool ok, bool stop,
              bool success) {
  return View{status, percent, position, ok, stop, success, !success};
}

}  // namespace

TEST_F(InitializeProgressTest, StartResetsTheDisplayAndRegistersTheCallback) {
  Open();
  // The text and the 100% a new dialog starts with both differ from what is expected after Start,
  // so the later comparison proves that the display was reset.
  EXPECT_EQ("Sending Parameters to Controller", ItemText(dialog_, IDC_INITIALIZE_STATUS));
  EXPECT_EQ("100%", ItemText(dialog_, IDC_INITIALIZE_PERCENT));
  // As created: the success icon alone.
  EXPECT_TRUE(Shown(dialog_, IDC_INITIALIZE_SUCCESS_ICON));
  EXPECT_FALSE(Shown(dialog_, IDC_INITIALIZE_FAILURE_ICON));
  // With no steps and hold set, the worker stays blocked in the driver, which keeps the done state
  // from replacing the display under test.
  Script({}, 0, true);

  EXPECT_EQ(0u, Start());
  EXPECT_EQ(Expected(kSending, "0%", 0, false, false, true), Look(dialog_));
  EXPECT_EQ((std::vector<std::string>{"brisca_verify_ORRERY_resource(1)",
                                      "brisca_initialize_callback(1,ptr,ptr)"}),
            DriverCalls());
  // The worker is held in the driver's blocking initialization.
  EXPECT_TRUE(SimDriver_WaitInitWaiting(1, 5000));
  EXPECT_TRUE(SimDriver_InitRunning(1));
  SimDriverProgressFn callback = nullptr;
  void* context = nullptr;
  EXPECT_TRUE(SimDriver_GetInitCallback(1, &callback, &context));
  EXPECT_NE(nullptr, context);
}

// ---- progress messages

struct ProgressCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  std::vector<SimInitStep> steps;
  std::vector<View> after;  // the display after each step's message
};

void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }

class InitializeProgressSteps : public InitializeProgressTest,
                                public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(InitializeProgressSteps, EachMessageStepsTheBarAndNamesTheStage) {
  const ProgressCase& c = GetParam();
  Open();
  // Held, so that the display after the last step can be read before the run ends.
  Script(c.steps, 0, true);
  ASSERT_EQ(0u, Start());
  for (size_t i = 0; i < c.steps.size(); ++i) {
    SCOPED_TRACE("after step " + std::to_string(i + 1));
    ReleaseStep();
    EXPECT_EQ(c.after[i], Look(dialog_));
  }
}

// The percentage is the number of messages so far over the latest total, rounded down, and the bar
// moves 10 per message: with a total of 3 the second message gives 66% and 20. The stage value
// picks the text and does not count: 0, -1 and -2 name find phases 0, 1 and 2 and enable Stop,
// positive values name the sending stage. When the total goes from 2 to 4, two messages are still
// 50% but the bar is at 20. A total of 0 keeps both at zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, InitializeProgressSteps,
    ::testing::Values(
        ProgressCase{"ThirdsOfThree",
                     {{5, 3}, {4, 3}, {3, 3}},
                     {Expected(kSending, "33%", 10, false, false, true),
                      Expected(kSending, "66%", 20, false, false, true),
                      Expected(kSending, "100%", 30, false, false, true)}},
        ProgressCase{"FindPhasesEnableStop",
                     {{-1, 2}, {0, 2}},
                     {Expected(kPhase1, "50%", 10, false, true, true),
                      Expected(kPhase0, "100%", 20, false, true, true)}},
        ProgressCase{"StopStaysEnabledOnceAPhaseBegan",
                     {{-2, 4}, {6, 4}},
                     {Expected(kPhase2, "25%", 10, false, true, true),
                      Expected(kSending, "50%", 20, false, true, true)}},
        ProgressCase{"LatestTotalRulesTheRange",
                     {{1, 2}, {2, 4}},
                     {Expected(kSending, "50%", 10, false, false, true),
                      Expected(kSending, "50%", 20, false, false, true)}},
        ProgressCase{"TotalZeroShowsZero",
                     {{3, 0}},
                     {Expected(kSending, "0%", 0, false, false, true)}}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) {
      return std::string(info.param.name);
    });

// At 10 per message, 7000 messages need a range of 70000, more than the 65535 that 16 bits can
// hold. Half way the bar must stand at 3500 * 10 = 35000, which is also beyond a signed 16-bit
// value.
TEST_F(InitializeProgressTest, TotalsAboveTheSixteenBitRangeFillTheBar) {
  Open();
  Script({}, 0, true);
  ASSERT_EQ(0u, Start());
  // The run is left waiting and never released, so the callbacks fired here are the only progress
  // messages.
  ASSERT_TRUE(SimDriver_WaitInitWaiting(1, 5000));
  const unsigned long total = 7000;
  for (unsigned long i = 0; i < total / 2; ++i)
    ASSERT_TRUE(SimDriver_FireInitCallback(1, 1, total));
  // Emptied at the half, so at most 3500 messages are queued at once, below the default limit of
  // 10,000 posted messages per queue.
  PumpPending();
  EXPECT_EQ(35000, Position(dialog_));
  EXPECT_EQ("50%", ItemText(dialog_, IDC_INITIALIZE_PERCENT));
  for (unsigned long i = total / 2; i < total; ++i)
    ASSERT_TRUE(SimDriver_FireInitCallback(1, 1, total));
  PumpPending();
  EXPECT_EQ(70000, Position(dialog_));
  EXPECT_EQ("100%", ItemText(dialog_, IDC_INITIALIZE_PERCENT));
}

TEST_F(InitializeProgressTest, UpdateStoresWithoutPosting) {
  Open();
  Script({}, 0, true);
  ASSERT_EQ(0u, Start());
  // Called directly, not through the driver's callback: the call reports 0, and the display stays
  // as it was even after pumping.
  EXPECT_EQ(0u, object_->Update(3, 5));
  PumpPending();
  EXPECT_EQ(Expected(kSending, "0%", 0, false, false, true), Look(dialog_));
  // The stored total is what the done state fills the bar to.
  ASSERT_TRUE(SimDriver_WaitInitWaiting(1, 5000));
  ASSERT_TRUE(SimDriver_ReleaseInitStep(1));
  ASSERT_TRUE(WaitDone());
  // 5 * 10: the bar is filled from the stored total, although no progress message was ever
  // handled.
  EXPECT_EQ(50, Position(dialog_));
}

// ---- stop

TEST_F(InitializeProgressTest, StopAsksTheDriverOnceAndWaitsForTheDoneMessage) {
  // A board other than the default 1, so the 3 in the logged stop call shows that the dialog
  // passes on the number it was started with.
  ASSERT_TRUE(SimDriver_SetBoard(3, 2, 4000, "Sim Board 3"));
  ASSERT_TRUE(SimDriver_SetInitStopStatus(3, SIMDRIVER_E_INIT_STOPPED));
  // The text of a failed run comes from the driver's last error, so it has to agree with the
  // status that the stopped run returns.
  ASSERT_TRUE(SimDriver_SetLastError(3, 0, 0, SIMDRIVER_E_INIT_STOPPED));
  Open();
  Script({{-1, 2}}, 0, true, 3);
  ASSERT_EQ(0u, Start(3));
  ReleaseStep(3);
  const View running = Look(dialog_);
  ASSERT_EQ(Expected(kPhase1, "50%", 10, false, true, true), running);

  View atDoneMessage;
  bool sawDone = false;
  // The spy runs before the dialog handles the done message, so it captures the display as Stop
  // left it.
  Spy spy(dialog_, [&](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT*) {
    if (msg == WM_INITIALIZE_DONE && !sawDone) {
      sawDone = true;
      atDoneMessage = Look(hwnd);
    }
    return false;
  });
  SimDriver_ClearLog();
  Click(IDC_INITIALIZE_STOP);
  // Pressing Stop changes nothing on screen, not even the Stop button; the display moves on with
  // the done message.
  EXPECT_EQ(running, Look(dialog_));
  // The run is held and not released here, so it is the stop request that ends it.
  ASSERT_TRUE(WaitDone());
  EXPECT_TRUE(sawDone);
  EXPECT_EQ(running, atDoneMessage);
  EXPECT_EQ(std::vector<std::string>{"brisca_initialize_stop(3)"},
            DriverCalls("brisca_initialize_stop("));
  // A stopped run counts as a failure: the bar and percentage stay at one message of two, and Stop
  // is disabled.
  EXPECT_EQ(Expected("The initialization was stopped.", "50%", 10, true, false, false),
            Look(dialog_));
}

// ---- the end of a run

struct EndCase {
  const char* name;
  bool boxChecked;
  long result;
  bool closesByItself;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class InitializeProgressEnd : public InitializeProgressTest,
                              public ::testing::WithParamInterface<EndCase> {};

TEST_P(InitializeProgressEnd, ClosesByItselfOnlyAfterASuccessWithTheBoxChecked) {
  const EndCase& c = GetParam();
  // Has to precede Open, which sets the box from the stored value.
  if (c.boxChecked) SetPreference(1);
  SimDriver_SetErrorDescription(-70050, "Initialization failed on the board.");
  SimDriver_SetLastError(1, 0, 0, -70050);
  Open();
  EXPECT_EQ(c.boxChecked, BoxChecked());

  bool destroyed = false;
  View atDestroy;
  // A dialog that closes by itself is gone before the test can look. At WM_DESTROY its child
  // controls still exist, so the final display is read there.
  Spy spy(dialog_, [&](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT*) {
    if (msg == WM_DESTROY) {
      destroyed = true;
      atDestroy = Look(hwnd);
    }
    return false;
  });
  // Two messages of a total of 4 leave the bar at 20 and 50%. Success fills it to 4 * 10 = 40 and
  // 100%, while failure leaves it, so the two endings cannot be confused.
  Script({{2, 4}, {1, 4}}, c.result, false);
  ASSERT_EQ(0u, Start());
  ReleaseStep();
  ReleaseStep();

  const View done = c.result == 0
                        ? Expected(kSuccessful, "100%", 40, true, false, true)
                        : Expected("Initialization failed on the board.", "50%", 20, true, false,
                                   false);
  if (c.closesByItself) {
    ASSERT_TRUE(PumpUntil([&] { return deleted_; }));
    EXPECT_FALSE(IsWindow(dialog_));
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(done, atDestroy);
  } else {
    // Once the worker has ended and its messages are handled, a dialog that meant to close would
    // have done so; checking earlier would prove nothing.
    ASSERT_TRUE(WaitForWorkerEnd());
    ASSERT_TRUE(IsWindow(dialog_));
    EXPECT_FALSE(deleted_);
    EXPECT_EQ(done, Look(dialog_));
  }
  // Saved by the worker when the run ended.
  const Stored s = ReadPreference();
  EXPECT_TRUE(s.valueExists);
  EXPECT_EQ(static_cast<DWORD>(c.boxChecked ? 1 : 0), s.value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InitializeProgressEnd,
    ::testing::Values(EndCase{"SuccessChecked", true, 0, true},
                      EndCase{"SuccessUnchecked", false, 0, false},
                      EndCase{"FailureChecked", true, -70050, false},
                      EndCase{"FailureUnchecked", false, -70050, false}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(InitializeProgressTest, OkSavesTheBoxAndDeletesTheDialog) {
  Open();
  Script({{1, 2}}, 0, false);
  ASSERT_EQ(0u, Start());
  ReleaseStep();
  ASSERT_TRUE(WaitDone());
  // The worker saves the box too. Its save must be over before the box is changed, or the value
  // read at the end might not be OK's.
  ASSERT_TRUE(WaitForWorkerEnd());
  EXPECT_EQ(GetDlgItem(dialog_, IDC_INITIALIZE_OK), GetFocus());
  EXPECT_EQ(0u, ReadPreference().value);

  // Sets the box without a click, so the 1 stored below shows that OK reads the control itself.
  SendDlgItemMessageA(dialog_, IDC_INITIALIZE_AUTOCLOSE, BM_SETCHECK, BST_CHECKED, 0);
  Click(IDC_INITIALIZE_OK);
  // No pumping is needed here: pressing OK saves, destroys the window and deletes the object
  // within the click.
  EXPECT_FALSE(IsWindow(dialog_));
  EXPECT_TRUE(deleted_);
  const Stored s = ReadPreference();
  EXPECT_EQ(static_cast<DWORD>(REG_DWORD), s.type);
  EXPECT_EQ(4u, s.size);
  EXPECT_EQ(1u, s.value);
}

TEST_F(InitializeProgressTest, InitializeCompletedSavesAndClosesAfterASuccess) {
  Open();
  Script({}, 0, false);
  ASSERT_EQ(0u, Start());
  ASSERT_TRUE(WaitDone());
  ASSERT_TRUE(WaitForWorkerEnd());
  // The box was unchecked when the run succeeded, so the dialog is still open for the call below.
  ASSERT_TRUE(IsWindow(dialog_));

  SendDlgItemMessageA(dialog_, IDC_INITIALIZE_AUTOCLOSE, BM_SETCHECK, BST_CHECKED, 0);
  object_->InitializeCompleted();
  EXPECT_EQ(1u, ReadPreference().value);
  // The save is complete when the call returns, but the deletion may need messages to be handled,
  // so it is waited for. Nothing may touch object_ after the call.
  ASSERT_TRUE(PumpUntil([&] { return deleted_; }));
}

// ---- failures

struct FailureCase {
  const char* name;
  // The fallback case: the code returned by the initialization is then described, with both ids as
  // 0.
  bool lastErrorFails;
  unsigned short commandId, resourceId;
  long lastErrorCode;
  long describedCode;       // the code that has a description, 0 for none
  const char* description;  // shown
  // This first call passes a null buffer and length 0. Its arguments also show which code and ids
  // the dialog looked up.
  const char* lengthQuery;  // the first description call
  bool wideIds;             // the driver writes each id as 32 bits
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class InitializeProgressFailure : public InitializeProgressTest,
                                  public ::testing::WithParamInterface<FailureCase> {};

TEST_P(InitializeProgressFailure, ShowsTheDriversDescriptionAndKeepsTheBar) {
  const FailureCase& c = GetParam();
  SimDriver_SetLastError(1, c.commandId, c.resourceId, c.lastErrorCode);
  // With wide ids the same 7 and 2 must still reach the description call, so both widths share one
  // expected call.
  SimDriver_SetLastErrorWide(1, c.wideIds);
  if (c.lastErrorFails) SimDriver_FailCall("brisca_get_last_error", 1, SIMDRIVER_E_INTERNAL, -1, 0);
  if (c.describedCode) SimDriver_SetErrorDescription(c.describedCode, c.description);
  Open();
  // The run returns -70050 while the last error holds another code, so the description shown tells
  // which of the two was used.
  Script({{5, 3}}, -70050, false);
  ASSERT_EQ(0u, Start());
  ReleaseStep();
  ASSERT_TRUE(WaitDone());
  EXPECT_EQ(Expected(c.description, "33%", 10, true, false, false), Look(dialog_));
  EXPECT_EQ(GetDlgItem(dialog_, IDC_INITIALIZE_OK), GetFocus());
  const std::vector<std::string> asked = DriverCalls("brisca_get_error_description(");
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(c.lengthQuery, asked[0]);
}

// A readable last error wins, so -70123 is described with ids 7 and 2. When it cannot be read,
// -70050 is described with ids 0 and 0, although 7 and 2 were set. A code without a description
// leaves the status text empty and still ends in the failure state.
INSTANTIATE_TEST_SUITE_P(
    Cases, InitializeProgressFailure,
    ::testing::Values(
        FailureCase{"LastErrorTriple", false, 7, 2, -70123, -70123, "Axis 2 has no feedback.",
                    "brisca_get_error_description(0,-70123,7,2,null,0)", false},
        FailureCase{"LastErrorTripleOf32BitIds", false, 7, 2, -70123, -70123,
                    "Axis 2 has no feedback.", "brisca_get_error_description(0,-70123,7,2,null,0)",
                    true},
        FailureCase{"LastErrorUnreadable", true, 7, 2, -70123, -70050,
                    "Initialization failed on the board.",
                    "brisca_get_error_description(0,-70050,0,0,null,0)", false},
        FailureCase{"NoDescription", false, 7, 2, -70124, 0, "",
                    "brisca_get_error_description(0,-70124,7,2,null,0)", false}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(InitializeProgressTest, FailedResourceCheckStopsBeforeTheCallback) {
  // One negative and one positive status: the check counts as failed for both, not just for
  // negative codes.
  for (long status : {-70020L, 1L}) {
    SCOPED_TRACE("resource check returns " + std::to_string(status));
    // Clears the log and the injected failure of the previous round, so the exact call list below
    // holds for both rounds.
    SimDriver_Reset();
    SimDriver_FailCall("brisca_verify_ORRERY_resource", 1, status, -1, 0);
    Open();
    // Start returns 0 even though the check failed; the failure is told on the dialog alone.
    EXPECT_EQ(0u, Start());
    PumpPending();
    EXPECT_EQ(Expected(kBadResources, "0%", 0, true, false, false), Look(dialog_));
    EXPECT_EQ(GetDlgItem(dialog_, IDC_INITIALIZE_OK), GetFocus());
    // The complete list of calls: no callback was registered and no initialization was begun.
    EXPECT_EQ(std::vector<std::string>{"brisca_verify_ORRERY_resource(1)"}, DriverCalls());
    DestroyWindow(dialog_);
  }
}

TEST_F(InitializeProgressTest, RefusedRegistrationShowsTheDoneStateWithItsStatus) {
  const long refused = -70030;
  SimDriver_FailCall("brisca_initialize_callback", 1, refused, -1, 0);
  SimDriver_SetLastError(1, 0, 0, refused);
  SimDriver_SetErrorDescription(refused, "No callback for this board.");
  Open();
  // The driver's negative status comes back converted to unsigned long, so the expected value is
  // converted in the same way.
  EXPECT_EQ(static_cast<unsigned long>(refused), Start());
  ASSERT_TRUE(WaitDone());
  EXPECT_EQ(Expected("No callback for this board.", "0%", 0, true, false, false), Look(dialog_));
  EXPECT_TRUE(DriverCalls("brisca_initialize_controller(").empty());
}

TEST_F(InitializeProgressTest, WorkerThatCannotStartShowsTheModulesOwnFailure) {
  // A last error is set so that the dialog would have something else to show if it asked the
  // driver; the text and the empty call list below show that it does not.
  SimDriver_SetLastError(1, 4, 4, SIMDRIVER_E_NO_INFO);
  Open();
  // Placed right before Start so that the thread start that fails is the worker's.
  AfxTestFailNextThreadStart();
  EXPECT_EQ(static_cast<unsigned long>(INITIALIZE_THREAD_NOT_STARTED), Start());
  ASSERT_TRUE(WaitDone());
  EXPECT_EQ(Expected(kThreadNotStarted, "0%", 0, true, false, false), Look(dialog_));
  EXPECT_TRUE(DriverCalls("brisca_get_last_error(").empty());
  EXPECT_TRUE(DriverCalls("brisca_initialize_controller(").empty());
}

// ---- a second start while the board's run goes on

TEST_F(InitializeProgressTest, SecondStartWhileTheBoardRunsIsRefusedAndTheRunGoesOn) {
  for (const bool sameDialog : {false, true}) {
    SCOPED_TRACE(sameDialog ? "the same dialog again" : "another dialog");
    SimDriver_Reset();
    Open();
    Script({{1, 2}, {2, 2}}, 0, true);
    ASSERT_EQ(0u, Start());
    ReleaseStep();
    ASSERT_EQ(Expected(kSending, "50%", 10, false, false, true), Look(dialog_));
    // Taken just before the second start, to prove that the refusal makes no driver call.
    const std::vector<std::string> callsBefore = DriverCalls();

    bool secondDeleted = false;
    ProbedProgress* second = object_;
    if (!sameDialog) {
      second = new ProbedProgress(CWnd::FromHandle(host_.hwnd()), &secondDeleted);
      ASSERT_TRUE(second->Create(IDD_INITIALIZE_PROGRESS, CWnd::FromHandle(host_.hwnd())));
    }
    const HWND secondDialog = second->GetSafeHwnd();
    EXPECT_EQ(static_cast<unsigned long>(INITIALIZE_ALREADY_RUNNING),
              second->InitializeController(1));
    PumpPending();
    // Refused before any driver call; this dialog's own bar stays.
    EXPECT_EQ(callsBefore, DriverCalls());
    // The dialog with the running initialization keeps its 50% and 10. The other one, created with
    // 100%, shows 0% and an empty bar. Both show the failure state with OK enabled.
    const View refused = sameDialog ? Expected(kAlreadyRunning, "50%", 10, true, false, false)
                                    : Expected(kAlreadyRunning, "0%", 0, true, false, false);
    EXPECT_EQ(refused, Look(secondDialog));
    EXPECT_EQ(GetDlgItem(secondDialog, IDC_INITIALIZE_OK), GetFocus());

    // The run still reports to its dialog, and only to it.
    ReleaseStep();
    EXPECT_EQ("100%", ItemText(dialog_, IDC_INITIALIZE_PERCENT));
    // The third release of the held two-step run: it lets the initialization return.
    ASSERT_TRUE(SimDriver_WaitInitWaiting(1, 5000));
    ASSERT_TRUE(SimDriver_ReleaseInitStep(1));
    ASSERT_TRUE(WaitForWorkerEnd());
    // The end of the run replaces the refusal text, so the same dialog ends as a success too.
    EXPECT_EQ(Expected(kSuccessful, "100%", 20, true, false, true), Look(dialog_));
    if (!sameDialog) {
      EXPECT_EQ(refused, Look(secondDialog));
    }

    // Once the run has ended the board can be started again.
    Script({}, 0, false);
    // Must follow the worker's end above, since the board is refused for as long as its run goes
    // on.
    EXPECT_EQ(0u, second->InitializeController(1));
    ASSERT_TRUE(PumpUntil([&] { return Enabled(secondDialog, IDC_INITIALIZE_OK); }));
    ASSERT_TRUE(WaitForWorkerEnd());
    EXPECT_EQ(kSuccessful, ItemText(secondDialog, IDC_INITIALIZE_STATUS));
    if (!sameDialog) {
      // Destroyed here because the dialog writes secondDeleted when it is deleted, and that local
      // ends with this round.
      DestroyWindow(secondDialog);
      EXPECT_TRUE(secondDeleted);
    }
    DestroyWindow(dialog_);
  }
}

// ---- Esc, Alt+F4 and IDOK

struct CloseKey {
  const char* name;
  std::function<void(HWND)> press;
};

// Three routes to closing a dialog: IsDialogMessageA turns the Esc key into an IDCANCEL command,
// SC_CLOSE is what Alt+F4 produces, and IDOK arrives as a plain command. The tests expect the same
// outcome from each.
const CloseKey kCloseKeys[] = {
    {"Esc",
     [](HWND dialog) {
       MSG msg = {dialog, WM_KEYDOWN, VK_ESCAPE, 0x00010001, GetTickCount(), {0, 0}};
       IsDialogMessageA(dialog, &msg);
     }},
    {"AltF4", [](HWND dialog) { SendMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    {"IDOK", [](HWND dialog) { SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 0), 0); }},
};

TEST_F(InitializeProgressTest, CloseKeysDoNothingWhileRunning) {
  // Shown for real, so that a key which merely hid the dialog would fail the visibility check.
  Open(true);
  // A find phase enables Stop, so the test also covers a key being mistaken for Stop; the run must
  // still be going at the end.
  Script({{-1, 2}}, 0, true);
  ASSERT_EQ(0u, Start());
  ReleaseStep();
  const View running = Look(dialog_);
  for (const CloseKey& key : kCloseKeys) {
    SCOPED_TRACE(key.name);
    key.press(dialog_);
    PumpPending();
    ASSERT_TRUE(IsWindow(dialog_));
    EXPECT_TRUE(IsWindowVisible(dialog_));
    EXPECT_EQ(running, Look(dialog_));
  }
  EXPECT_TRUE(SimDriver_InitRunning(1));
}

TEST_F(InitializeProgressTest, CloseKeysActAsOkOnceOkIsEnabled) {
  struct Ending {
    const char* name;
    std::function<void()> arrange;
    bool runs;  // a worker ran
  };
  // Both endings are failures, so the dialog stays open with OK enabled until a key is pressed.
  // Each arrangement runs after the reset, which would otherwise wipe it out.
  const Ending endings[] = {
      {"done", [] { SimDriver_SetInitScript(1, nullptr, 0, -70050, 0); }, true},
      {"resource check failed",
       [] { SimDriver_FailCall("brisca_verify_ORRERY_resource", 1, 1, -1, 0); }, false},
  };
  for (const Ending& ending : endings) {
    for (const CloseKey& key : kCloseKeys) {
      SCOPED_TRACE(std::string(ending.name) + ", " + key.name);
      SimDriver_Reset();
      DeletePreference();
      ending.arrange();
      Open();
      Start();
      ASSERT_TRUE(WaitDone());
      // Without a worker there is no initialize call in the log, and WaitForWorkerEnd would wait
      // for one in vain.
      if (ending.runs) {
        ASSERT_TRUE(WaitForWorkerEnd());
      }
      // The preference was deleted for this round and the box is checked only now, so the 1 read
      // below must have been saved by the key press.
      SendDlgItemMessageA(dialog_, IDC_INITIALIZE_AUTOCLOSE, BM_SETCHECK, BST_CHECKED, 0);
      key.press(dialog_);
      EXPECT_TRUE(PumpUntil([&] { return deleted_; }));
      EXPECT_FALSE(IsWindow(dialog_));
      EXPECT_EQ(1u, ReadPreference().value);
    }
  }
}

// ---- the preference

TEST_F(InitializeProgressTest, MissingKeyIsCreatedAndTheBoxStartsUnchecked) {
  ASSERT_FALSE(ReadPreference().keyExists);
  Open();
  // Opening creates the key but writes no value; the value appears once the worker has ended.
  Stored s = ReadPreference();
  EXPECT_TRUE(s.keyExists);
  EXPECT_FALSE(s.valueExists);
  EXPECT_FALSE(BoxChecked());

  Script({}, 0, false);
  ASSERT_EQ(0u, Start());
  ASSERT_TRUE(WaitForWorkerEnd());
  s = ReadPreference();
  EXPECT_TRUE(s.valueExists);
  EXPECT_EQ(static_cast<DWORD>(REG_DWORD), s.type);
  EXPECT_EQ(4u, s.size);
  EXPECT_EQ(0u, s.value);
}

// The stored type is not what decides. A single byte 1 checks the box, while five bytes starting
// with 1 leave it unchecked, as the data is longer than a DWORD.
TEST_F(InitializeProgressTest, StoredValueSetsTheBox) {
  struct Case {
    const char* name;
    DWORD type;
    std::vector<BYTE> data;
    bool checked;
  };
  const Case cases[] = {
      {"dword 1", REG_DWORD, {1, 0, 0, 0}, true},
      {"dword 0", REG_DWORD, {0, 0, 0, 0}, false},
      {"one byte of binary", REG_BINARY, {1}, true},
      {"longer than four bytes", REG_BINARY, {1, 0, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0,
                                             KEY_ALL_ACCESS, nullptr, &key, nullptr));
    RegSetValueExA(key, kValue, 0, c.type, c.data.data(), static_cast<DWORD>(c.data.size()));
    RegCloseKey(key);
    Open();
    EXPECT_EQ(c.checked, BoxChecked());
    DestroyWindow(dialog_);
  }
}

TEST_F(InitializeProgressTest, UncheckingAfterTheRunThenOkStoresZero) {
  SetPreference(1);
  Open();
  // The run fails so that the dialog stays open although the box is checked; a success would close
  // it.
  Script({}, -70050, false);
  ASSERT_EQ(0u, Start());
  ASSERT_TRUE(WaitDone());
  ASSERT_TRUE(WaitForWorkerEnd());
  ASSERT_EQ(1u, ReadPreference().value);
  // BM_CLICK acts like a user's click and toggles the box, from checked to unchecked here.
  SendDlgItemMessageA(dialog_, IDC_INITIALIZE_AUTOCLOSE, BM_CLICK, 0, 0);
  ASSERT_FALSE(BoxChecked());
  Click(IDC_INITIALIZE_OK);
  EXPECT_TRUE(deleted_);
  EXPECT_EQ(0u, ReadPreference().value);
}

// The worker reads the box after posting the done message; OK pressed
// between its read and its save must win.
TEST_F(InitializeProgressTest, OkDuringTheWorkersSaveKeepsWhatOkSaved) {
  SetPreference(1);
  Open();
  HWND box = GetDlgItem(dialog_, IDC_INITIALIZE_AUTOCLOSE);
  bool pressed = false;
  HWND dialog = dialog_;
  // Spies on the check box, not the dialog, to step in at the moment the worker reads it and press
  // OK before that read returns.
  Spy spy(box, [&](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
    // InSendMessage is true while handling a message sent from another thread, which singles out
    // the worker's read. The pressed flag lets a further read, such as the one OK makes, go
    // through normally.
    if (msg != BM_GETCHECK || !InSendMessage() || pressed) return false;
    pressed = true;
    *result = DefSubclassProc(hwnd, msg, wp, lp);
    PumpPending();  // the done message: OK is enabled
    // The worker's answer was fetched before this, so it still gets "checked" while OK saves
    // "unchecked". A later save by the worker would put 1 in the registry.
    SendMessageA(hwnd, BM_SETCHECK, BST_UNCHECKED, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_INITIALIZE_OK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(hwnd));
    return true;
  });
  Script({}, -70050, false);
  ASSERT_EQ(0u, Start());
  ASSERT_TRUE(PumpUntil([&] { return deleted_; }));
  EXPECT_TRUE(pressed);
  // Waits until a late save by the worker would have happened, which gives the final check its
  // meaning.
  ASSERT_TRUE(WaitForWorkerEnd());
  EXPECT_EQ(0u, ReadPreference().value);
}

// ---- lifetime

TEST_F(InitializeProgressTest, DialogDestroyedWhileTheDriverRunsGetsNothingMore) {
  Open();
  Script({{1, 3}, {2, 3}}, 0, true);
  ASSERT_EQ(0u, Start());
  ReleaseStep();
  // Destroys the dialog in the middle of the run: one of two steps is done and the driver is still
  // held.
  DestroyWindow(dialog_);
  ASSERT_TRUE(deleted_);

  // The driver goes on, finishes, and later calls the callback it kept.
  ASSERT_TRUE(SimDriver_WaitInitWaiting(1, 5000));
  ASSERT_TRUE(SimDriver_ReleaseInitStep(1));
  ASSERT_TRUE(SimDriver_WaitInitWaiting(1, 5000));
  ASSERT_TRUE(SimDriver_ReleaseInitStep(1));
  ASSERT_TRUE(WaitForWorkerEnd());
  // A callback after the run has ended, which must be harmless although the dialog it was
  // registered for is deleted.
  ASSERT_TRUE(SimDriver_FireInitCallback(1, 3, 3));
  PumpPending();

  // Each callback after the destruction posted nothing (its result is 0).
  std::vector<long> results;
  for (const SimCall& c : DriverLog())
    if (std::string(c.text).rfind("progress(", 0) == 0) results.push_back(c.result);
  // One callback before the destruction, which posted its message, and two after it: the second
  // step and the one fired by hand.
  ASSERT_EQ(3u, results.size());
  EXPECT_NE(0, results[0]);
  EXPECT_EQ(0, results[1]);
  EXPECT_EQ(0, results[2]);
  // Nobody pressed OK, and the worker found the window gone.
  EXPECT_FALSE(ReadPreference().valueExists);

  // The next dialog of the board takes the kept callback over.
  deleted_ = false;
  Open();
  Script({}, 0, true);
  ASSERT_EQ(0u, Start());
  // One message of a total of 1 gives 100%, which shows that callbacks now reach the new dialog.
  ASSERT_TRUE(SimDriver_FireInitCallback(1, 1, 1));
  PumpPending();
  EXPECT_EQ("100%", ItemText(dialog_, IDC_INITIALIZE_PERCENT));
}
