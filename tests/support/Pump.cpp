/*
 * Runs the calling thread's message loop until a condition holds, a time has passed or the queue
 * is empty.
 */
#include "Pump.h"

namespace {
void DispatchQueued() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}
}  // namespace

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    DispatchQueued();
    if (done()) return true;
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= timeoutMs) return done();
    DWORD wait = timeoutMs - elapsed;
    // Wakes at least every 10 ms, so a condition that changes without any message is still
    // noticed.
    if (wait > 10) wait = 10;
    MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

void PumpPending() { DispatchQueued(); }

void PumpFor(DWORD ms) {
  PumpUntil([] { return false; }, ms);
}
