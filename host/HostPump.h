// The host's message pump for its check and gallery runs: dispatches
// messages until `done` holds or `timeoutMs` passes.
#pragma once

#include <windows.h>

template <class Done>
bool PumpUntil(Done done, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  MSG msg;
  for (;;) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (done()) return true;
    if (GetTickCount() - start >= timeoutMs) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

// Lets the windows paint and settle for `ms`.
inline void PumpFor(DWORD ms) {
  PumpUntil([] { return false; }, ms);
}
