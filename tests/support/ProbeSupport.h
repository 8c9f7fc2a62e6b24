// What the tests' child processes share. They link no test framework: this
// header is all they take from the support.
#pragma once

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "sim_driver.h"

namespace probe {

// Dispatches messages until `done` holds; false after `timeoutMs`.
template <typename Done>
bool PumpUntil(Done done, DWORD timeoutMs = 10000) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start >= timeoutMs) return false;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    MsgWaitForMultipleObjectsEx(0, nullptr, 10, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
  return true;
}

// The thread of the last driver call whose text begins with `prefix`; 0 when
// there is none.
inline DWORD CallThread(const char* prefix) {
  DWORD tid = 0;
  for (int i = 0, n = SimDriver_CallCount(); i < n; ++i) {
    SimCall c;
    if (SimDriver_GetCall(i, &c) && std::strncmp(c.text, prefix, std::strlen(prefix)) == 0)
      tid = c.thread;
  }
  return tid;
}

// The driver's log as one line: the calls' texts joined by ';'.
inline std::string DriverCallLine() {
  std::string calls;
  for (int i = 0, n = SimDriver_CallCount(); i < n; ++i) {
    SimCall c;
    if (!SimDriver_GetCall(i, &c)) continue;
    if (!calls.empty()) calls += ';';
    calls += c.text;
  }
  return calls;
}

// Install first: a crash ends the process with its exception code, without
// a debugger.
inline LONG WINAPI ExitOnCrash(EXCEPTION_POINTERS* info) {
  ExitProcess(info->ExceptionRecord->ExceptionCode);
}

inline int Fail(const char* what) {
  std::printf("failed=%s\n", what);
  std::fflush(stdout);
  return 2;
}

}  // namespace probe
