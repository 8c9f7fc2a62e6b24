// The message-pumping waits: what they dispatch, what they drop, when they
// return, the cursor they leave, and the quit request they keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

#include "HostWindow.h"
#include "Pump.h"
#include "vo/stream/MessageWaits.h"
#include "vo/stream/SyncObjects.h"

namespace {

// Posts messages to real windows on this thread, runs one of the waits and then looks at three
// places: what the window procedure recorded, what is still queued, and which cursor is set. A
// message may be dispatched, dropped or left waiting, and it takes both the record and the queue
// to tell these apart. Queue, cursor and quit request belong to the thread and outlast a test, so
// tests empty the queue before they post. This value is what the waits return when no object was
// signalled.
const DWORD kTimedOut = 0xFFFFFFFF;

double Millis() {
  // The counter's frequency is fixed while the system runs, so it is asked for once.
  static const double perMs = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart) / 1000.0;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / perMs;
}

// A window that records every message its procedure gets and lets none of
// the posted test messages reach DefWindowProc (a dispatched WM_CLOSE would
// destroy it).
class RecordingWindow {
public:
  RecordingWindow(HWND parent, DWORD style, int x, int y, int cx, int cy) {
    WNDCLASSA wc = {};
    // The class is registered by the first window and found again by later ones, since registering
    // the same name twice fails.
    if (!GetClassInfoA(GetModuleHandleA(nullptr), kClass, &wc)) {
      wc.lpfnWndProc = Proc;
      wc.hInstance = GetModuleHandleA(nullptr);
      wc.lpszClassName = kClass;
      wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
      RegisterClassA(&wc);
    }
    // The object goes along as the creation parameter, so Proc can find it before CreateWindowExA
    // has returned. WS_EX_NOPARENTNOTIFY keeps a child from sending WM_PARENTNOTIFY to its parent.
    hwnd = CreateWindowExA(WS_EX_NOPARENTNOTIFY, kClass, "wait test", style, x, y, cx, cy, parent,
                           nullptr, GetModuleHandleA(nullptr), this);
  }
  ~RecordingWindow() {
    // A child window is destroyed along with its parent, so the handle may already be gone.
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
  }
  RecordingWindow(const RecordingWindow&) = delete;
  RecordingWindow& operator=(const RecordingWindow&) = delete;

  bool Saw(UINT message) const { return std::count(seen.begin(), seen.end(), message) > 0; }

  HWND hwnd = nullptr;
  std::vector<UINT> seen;
  std::function<void()> onTimer;

private:
  static constexpr const char* kClass = "VOTestWaitWindow";
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE)
      SetWindowLongPtrA(hwnd, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(
                            reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams));
    auto* self = reinterpret_cast<RecordingWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    // Some messages, such as WM_GETMINMAXINFO, can arrive before WM_NCCREATE has stored the
    // pointer. They get the default handling and are not recorded.
    if (!self) return DefWindowProcA(hwnd, msg, wp, lp);
    // Recording comes before any filtering, so a message swallowed below still counts as
    // dispatched.
    self->seen.push_back(msg);
    if (msg == WM_TIMER && self->onTimer) {
      // An exception must not pass through the system code that called this procedure, so it ends
      // here.
      try {
        self->onTimer();
      } catch (...) {
      }
      return 0;
    }
    const bool posted = (msg >= 0x00A0 && msg <= 0x00A9) || (msg >= 0x0100 && msg <= 0x0109) ||
                        (msg >= 0x0200 && msg <= 0x020A) || msg == WM_CLOSE ||
                        msg == WM_SYSCOMMAND || msg == WM_COMMAND || msg >= WM_USER;
    if (posted) return 0;
    return DefWindowProcA(hwnd, msg, wp, lp);
  }
};

// Takes this thread's pending WM_QUIT requests; returns their exit codes.
std::vector<WPARAM> TakeQuits() {
  std::vector<WPARAM> codes;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) codes.push_back(msg.wParam);
  return codes;
}

bool StillQueued(HWND hwnd, UINT message) {
  MSG msg;
  // The message is taken out as well, so a second call for the same one gives false and nothing is
  // left for the next case.
  return PeekMessageA(&msg, hwnd, message, message, PM_REMOVE) != FALSE;
}

// System cursors are shared: the same id gives the same handle each time. Handles can therefore be
// compared, and they need not be destroyed.
HCURSOR Cursor(LPCSTR id) { return LoadCursorA(nullptr, id); }

// Plain kernel events for the waits themselves.
class Event {
public:
  // The event is manual-reset and starts unsignalled, so a wait that ends on it does not reset it.
  Event() : h(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
  ~Event() { CloseHandle(h); }
  HANDLE h;
};

TEST(WaitWithMessageLoop, ZeroTimeoutWithNothingToDoTimesOut) {
  PumpPending();
  Event event;
  EXPECT_EQ(kTimedOut, WaitWithMessageLoop(&event.h, 1, 0, nullptr));
}

TEST(WaitWithMessageLoop, DispatchesAPostedMessageAndWaitsOn) {
  HostWindow host;
  RecordingWindow window(host.hwnd(), WS_CHILD | WS_VISIBLE, 0, 0, 50, 50);
  PumpPending();
  Event event;
  PostMessageA(window.hwnd, WM_USER + 5, 0, 0);
  const double start = Millis();
  EXPECT_EQ(kTimedOut, WaitWithMessageLoop(&event.h, 1, 200, nullptr));
  // The message is handled almost at once, so returning before 200 ms would mean that it had ended
  // the wait.
  EXPECT_GE(Millis() - start, 200.0);
  EXPECT_TRUE(window.Saw(WM_USER + 5));
}

TEST(WaitWithMessageLoop, EndsWithTheIndexOfTheSignalledObject) {
  for (DWORD index : {0u, 1u}) {
    SCOPED_TRACE(index);
    Event events[2];
    HANDLE handles[2] = {events[0].h, events[1].h};
    std::thread setter([&] {
      Sleep(100);  // the delay under test
      SetEvent(handles[index]);
    });
    EXPECT_EQ(WAIT_OBJECT_0 + index, WaitWithMessageLoop(handles, 2, 5000, nullptr));
    // The thread uses the events, so it must finish before they are closed at the end of this
    // pass.
    setter.join();
  }
}

// The timeout bounds each quiet stretch: ticks at 100 to 500 ms, then 400 ms
// of quiet. The timeout is four tick periods, so a tick late under load does
// not end the wait early.
TEST(WaitWithMessageLoop, EachMessageRestartsTheTimeout) {
  HostWindow host;
  RecordingWindow window(host.hwnd(), WS_CHILD | WS_VISIBLE, 0, 0, 50, 50);
  PumpPending();
  int ticks = 0;
  window.onTimer = [&] {
    // Without this the timer would restart the 400 ms timeout every 100 ms and the wait would
    // never end.
    if (++ticks == 5) KillTimer(window.hwnd, 1);
  };
  Event event;
  SetTimer(window.hwnd, 1, 100, nullptr);
  const double start = Millis();
  EXPECT_EQ(kTimedOut, WaitWithMessageLoop(&event.h, 1, 400, nullptr));
  // The last tick is due at 500 ms and the timeout 400 ms later, so about 900 ms is expected and
  // 800 leaves room. A timeout counted from the start would end the wait at 400 ms.
  EXPECT_GE(Millis() - start, 800.0);
  EXPECT_EQ(5, ticks);
}

TEST(WaitWithMessageLoop, WakeMaskChoosesWhatWakes) {
  HostWindow host;
  RecordingWindow window(host.hwnd(), WS_CHILD | WS_VISIBLE, 0, 0, 50, 50);
  PumpPending();
  Event event;
  const DWORD timersOnly = QS_TIMER;
  PostMessageA(window.hwnd, WM_USER + 6, 0, 0);
  const double start = Millis();
  // A posted message is not in a mask of timers only, so it neither wakes the wait nor gets
  // dispatched.
  EXPECT_EQ(kTimedOut, WaitWithMessageLoop(&event.h, 1, 200, &timersOnly));
  EXPECT_GE(Millis() - start, 200.0);
  EXPECT_FALSE(window.Saw(WM_USER + 6));
  EXPECT_TRUE(StillQueued(window.hwnd, WM_USER + 6));
}

// W, active, with a child C; O another top-level window of the thread; a
// 150 ms timer of W sets the event and records the cursor.
class WaitCursor : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(w_.hwnd && c_.hwnd && o_.hwnd);
    SetForegroundWindow(w_.hwnd);
    SetActiveWindow(w_.hwnd);
    PumpPending();
    // Whether the cursor changes depends on which window is active, so the tests mean nothing
    // unless W really is.
    ASSERT_EQ(w_.hwnd, GetActiveWindow());
    w_.onTimer = [this] {
      // The timer is stopped first, so it fires once. The cursor is read before the event is set,
      // while the wait is still running.
      KillTimer(w_.hwnd, 1);
      cursorInTimer_ = GetCursor();
      SetEvent(event_.h);
    };
  }
  void StartTimer() { SetTimer(w_.hwnd, 1, 150, nullptr); }

  // W has to be declared before C, whose initializer uses its handle. Destruction runs in reverse,
  // so C goes before its parent.
  RecordingWindow w_{nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 150};
  RecordingWindow c_{w_.hwnd, WS_CHILD | WS_VISIBLE, 10, 10, 50, 50};
  RecordingWindow o_{nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 100, 200, 150};
  Event event_;
  HCURSOR cursorInTimer_ = nullptr;
};

TEST_F(WaitCursor, InputToTheActiveWindowIsDroppedUnderTheWaitCursor) {
  // The cross is neither the wait cursor nor the arrow, so any change the wait makes can be seen.
  SetCursor(Cursor(IDC_CROSS));
  PostMessageA(c_.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  PostMessageA(w_.hwnd, WM_KEYDOWN, 'A', 0);
  PostMessageA(w_.hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  StartTimer();
  EXPECT_EQ(WAIT_OBJECT_0, WaitWithWaitCursor(&event_.h, 1, 5000));
  // The click went to the child, which shows that input to windows inside the active one is
  // dropped too.
  EXPECT_FALSE(c_.Saw(WM_LBUTTONDOWN));
  EXPECT_FALSE(w_.Saw(WM_KEYDOWN));
  EXPECT_TRUE(w_.Saw(WM_MOUSEWHEEL));
  EXPECT_TRUE(w_.Saw(WM_TIMER));
  EXPECT_EQ(Cursor(IDC_WAIT), cursorInTimer_);
  // The arrow is set at the end, not the cross from before: the earlier cursor is not restored.
  EXPECT_EQ(Cursor(IDC_ARROW), GetCursor());
}

TEST_F(WaitCursor, InputToAnotherWindowIsDroppedWithoutACursorChange) {
  SetCursor(Cursor(IDC_CROSS));
  PostMessageA(o_.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  StartTimer();
  EXPECT_EQ(WAIT_OBJECT_0, WaitWithWaitCursor(&event_.h, 1, 5000));
  EXPECT_FALSE(o_.Saw(WM_LBUTTONDOWN));
  // With W active, a click dropped for O leaves the cross in place both during the wait and after
  // it.
  EXPECT_EQ(Cursor(IDC_CROSS), cursorInTimer_);
  EXPECT_EQ(Cursor(IDC_CROSS), GetCursor());
}

TEST_F(WaitCursor, TimeoutSetsTheArrowBackAfterADroppedClick) {
  SetCursor(Cursor(IDC_CROSS));
  PostMessageA(c_.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  const double start = Millis();
  // No timer runs here, so the event is never set. The arrow must also come back when the wait
  // ends by timeout.
  EXPECT_EQ(kTimedOut, WaitWithWaitCursor(&event_.h, 1, 300));
  EXPECT_GE(Millis() - start, 300.0);
  EXPECT_FALSE(c_.Saw(WM_LBUTTONDOWN));
  EXPECT_EQ(Cursor(IDC_ARROW), GetCursor());
}

// Message number against whether one pass dispatches it.
struct PumpCase {
  UINT message;
  bool dispatched;
};

TEST(PumpNonInputMessages, DropsInputAndWindowCommandsAndDispatchesTheRest) {
  // The values sit at the edges of the dropped ranges: 0x0200 to 0x0209, 0x0100 to 0x0108 and
  // 0x00A0 to 0x00A9. The numbers just past two of them, 0x020A and 0x0109, must get through.
  const PumpCase cases[] = {
      {0x0200, false}, {0x0209, false}, {0x0100, false}, {0x0108, false},
      {0x00A0, false}, {0x00A9, false}, {WM_CLOSE, false}, {WM_SYSCOMMAND, false},
      {0x020A, true},  {0x0109, true},  {WM_COMMAND, true}, {WM_USER, true},
  };
  HostWindow host;
  RecordingWindow window(host.hwnd(), WS_CHILD | WS_VISIBLE, 0, 0, 50, 50);
  PumpPending();
  Event event;
  for (const PumpCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "message 0x" << std::hex << c.message);
    // The record covers the window's whole life, so it is cleared before each case.
    window.seen.clear();
    PostMessageA(window.hwnd, c.message, 0, 0);
    bool shown = false;
    EXPECT_EQ(kTimedOut, PumpNonInputMessages(&event.h, 1, &shown));
    EXPECT_EQ(c.dispatched, window.Saw(c.message));
    // Dropped means removed: whether dispatched or not, the message must have left the queue after
    // one pass.
    EXPECT_FALSE(StillQueued(window.hwnd, c.message));
  }
}

TEST(PumpNonInputMessages, EmptyQueueReturnsAtOnceAndTouchesNothing) {
  PumpPending();
  Event event;
  SetCursor(Cursor(IDC_CROSS));
  // Both starting values are tried, because a pass that always wrote one constant would still look
  // right for the other.
  for (bool shownBefore : {false, true}) {
    bool shown = shownBefore;
    EXPECT_EQ(kTimedOut, PumpNonInputMessages(&event.h, 1, &shown));
    EXPECT_EQ(shownBefore, shown);
    EXPECT_EQ(Cursor(IDC_CROSS), GetCursor());
  }
}

TEST(PumpNonInputMessages, SignalledObjectEndsThePassBeforeTheQueue) {
  HostWindow host;
  RecordingWindow window(host.hwnd(), WS_CHILD | WS_VISIBLE, 0, 0, 50, 50);
  PumpPending();
  Event event;
  // The object is signalled before the call. Its result must win, and both the message that would
  // be dispatched and the one that would be dropped stay queued.
  SetEvent(event.h);
  PostMessageA(window.hwnd, WM_USER + 1, 0, 0);
  PostMessageA(window.hwnd, WM_LBUTTONDOWN, 0, 0);
  bool shown = false;
  EXPECT_EQ(WAIT_OBJECT_0, PumpNonInputMessages(&event.h, 1, &shown));
  EXPECT_TRUE(StillQueued(window.hwnd, WM_USER + 1));
  EXPECT_TRUE(StillQueued(window.hwnd, WM_LBUTTONDOWN));
}

// PostQuitMessage(7), then the call on an unsignalled event: the quit does
// not cut the wait short, and afterwards exactly one WM_QUIT with 7 is
// queued.
struct QuitCase {
  const char* name;
  bool timed;  // takes the 200 ms timeout
  std::function<bool(HANDLE)> call;  // true when it returned its "nothing" result
};

TEST(QuitKept, EveryWaitPostsTheQuitAgainWhenItReturns) {
  CvoEvent lockEvent(nullptr, false, true);
  // With message waiting on, Lock has to pump messages too, so it must keep the quit request like
  // the plain functions.
  lockEvent.SetMessageWait(true);
  const QuitCase cases[] = {
      {"WaitWithMessageLoop", true,
       [](HANDLE h) { return WaitWithMessageLoop(&h, 1, 200, nullptr) == kTimedOut; }},
      {"WaitWithWaitCursor", true,
       [](HANDLE h) { return WaitWithWaitCursor(&h, 1, 200) == kTimedOut; }},
      {"PumpNonInputMessages", false,
       [](HANDLE h) {
         bool shown = false;
         return PumpNonInputMessages(&h, 1, &shown) == kTimedOut;
       }},
      {"CvoEvent::Lock with message wait", true,
       [&](HANDLE) { return !lockEvent.Lock(200); }},
  };
  PumpPending();
  // A quit left over from earlier would be counted along with the 7 posted below.
  TakeQuits();
  Event event;
  for (const QuitCase& c : cases) {
    SCOPED_TRACE(c.name);
    PostQuitMessage(7);
    const double start = Millis();
    EXPECT_TRUE(c.call(event.h));
    const double elapsed = Millis() - start;
    // The upper bound catches a wait that keeps waking on its own quit request and so restarts its
    // timeout again and again.
    EXPECT_LT(elapsed, 2000.0);
    if (c.timed) {
      EXPECT_GE(elapsed, 200.0);
    }
    // Comparing the whole list checks both the code and that there is exactly one. It also empties
    // the queue for the next case.
    EXPECT_EQ(std::vector<WPARAM>{7}, TakeQuits());
  }
}

}  // namespace
