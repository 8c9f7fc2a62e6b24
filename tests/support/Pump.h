// Message pumps for tests: timers and posted messages need a real loop.
#pragma once

#include <windows.h>

#include <functional>

// Dispatches messages until `done` holds or `timeoutMs` passes; true when it
// held. Sent messages from other threads are served while waiting.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);

// Dispatches every message already queued for this thread, then returns.
void PumpPending();

// Dispatches messages for `ms` milliseconds (for checks that something does
// NOT happen within a time).
void PumpFor(DWORD ms);
