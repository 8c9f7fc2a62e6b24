/*
 * Waits for kernel objects while the thread's messages keep being served, by alternating a wait
 * that messages can interrupt with a drain of the queue. One internal loop dispatches what it
 * finds except WM_QUIT; the other also discards input and shows a wait cursor. Each public
 * function holds the quit request for its inner loops, so that it is posted back only when the
 * public call ends.
 */
#include "vo/stream/MessageWaits.h"

namespace {
const DWORD kTimedOut = 0xFFFFFFFF;
const DWORD kDefaultWakeMask = QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_SENDMESSAGE;
const DWORD kEveryWake = 0x01FF;

// The quit request a wait took off the queue; posted again once, by the
// public function, when it returns.
class KeptQuit {
public:
  KeptQuit() = default;
  KeptQuit(const KeptQuit&) = delete;
  KeptQuit& operator=(const KeptQuit&) = delete;
  ~KeptQuit() {
    // Posting from inside a loop instead would let PeekMessageA find the request again and again,
    // and the queue would never run empty.
    if (taken_) PostQuitMessage(exitCode_);
  }
  void Take(const MSG& msg) {
    taken_ = true;
    exitCode_ = static_cast<int>(msg.wParam);
  }

private:
  bool taken_ = false;
  int exitCode_ = 0;
};

// WAIT_TIMEOUT here means only that no object is signalled now. A successful poll already takes a
// mutex, a semaphore count or an auto-reset event, so its result has to be passed on, not polled
// for again.
DWORD Poll(const HANDLE* handles, DWORD count) {
  return WaitForMultipleObjects(count, handles, FALSE, 0);
}

bool IsDropped(UINT message) {
  return (message >= 0x0200 && message <= 0x0209) ||  // mouse, without the wheel
         (message >= 0x0100 && message <= 0x0108) ||  // keyboard, without WM_UNICHAR
         (message >= 0x00A0 && message <= 0x00A9) ||  // non-client mouse
         message == WM_CLOSE || message == WM_QUIT || message == WM_SYSCOMMAND;
}

void SetStandardCursor(LPCSTR cursor) { SetCursor(LoadCursorA(nullptr, cursor)); }

DWORD MessageLoopWait(const HANDLE* handles, DWORD count, DWORD timeout, DWORD wakeMask,
                      KeptQuit& quit) {
  for (;;) {
    const DWORD woken = MsgWaitForMultipleObjects(count, handles, FALSE, timeout, wakeMask);
    if (woken == WAIT_TIMEOUT) return kTimedOut;
    // With two handles, results 0 and 1 are the objects and 2 means that messages are waiting.
    if (woken != WAIT_OBJECT_0 + count) return woken;
    for (;;) {
      const DWORD polled = Poll(handles, count);
      if (polled != WAIT_TIMEOUT) return polled;
      MSG msg;
      if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) break;
      if (msg.message == WM_QUIT) {
        quit.Take(msg);
        continue;
      }
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
}

DWORD PumpPass(const HANDLE* handles, DWORD count, bool* waitCursorShown, KeptQuit& quit) {
  for (;;) {
    const DWORD polled = Poll(handles, count);
    if (polled != WAIT_TIMEOUT) {
      if (*waitCursorShown) SetStandardCursor(IDC_ARROW);
      return polled;
    }
    MSG msg;
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return kTimedOut;
    if (!IsDropped(msg.message)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
      continue;
    }
    if (msg.message == WM_QUIT) quit.Take(msg);
    const HWND active = GetActiveWindow();
    // Messages posted to the thread have a null window; without the first test they would match
    // when no window is active.
    if (msg.hwnd != nullptr && (msg.hwnd == active || IsChild(active, msg.hwnd))) {
      SetStandardCursor(IDC_WAIT);
      *waitCursorShown = true;
    }
  }
}
}  // namespace

DWORD WaitWithMessageLoop(const HANDLE* handles, DWORD count, DWORD timeout,
                          const DWORD* wakeMask) {
  KeptQuit quit;
  return MessageLoopWait(handles, count, timeout, wakeMask ? *wakeMask : kDefaultWakeMask, quit);
}

DWORD PumpNonInputMessages(const HANDLE* handles, DWORD count, bool* waitCursorShown) {
  KeptQuit quit;
  return PumpPass(handles, count, waitCursorShown, quit);
}

DWORD WaitWithWaitCursor(const HANDLE* handles, DWORD count, DWORD timeout) {
  KeptQuit quit;
  bool shown = false;
  // MsgWaitForMultipleObjects does not wake for messages that were already looked at, so the queue
  // is emptied before the first blocking wait.
  DWORD result = PumpPass(handles, count, &shown, quit);
  if (result != kTimedOut) return result;
  for (;;) {
    result = MsgWaitForMultipleObjects(count, handles, FALSE, timeout, kEveryWake);
    if (result != WAIT_OBJECT_0 + count) {
      if (shown) SetStandardCursor(IDC_ARROW);
      return result == WAIT_TIMEOUT ? kTimedOut : result;
    }
    result = PumpPass(handles, count, &shown, quit);
    if (result != kTimedOut) return result;
  }
}
