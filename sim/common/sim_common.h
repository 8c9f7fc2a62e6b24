// Shared by the stand-ins of the outside libraries: one process-wide
// sequence of logged calls, so that the logs of several stand-ins can be
// merged into one timeline, and the record type that every log hands out.
//
// The stand-ins are driven by tests and the demo through their own by-name
// exports (SimDriver_*, SimInit_*, SimStore_*, SimFirmware_*, SimControls_*);
// the module never declares any of them.
#pragma once

#include <windows.h>

#ifdef SIMCOMMON_BUILD
#define SIMCOMMON_API extern "C" __declspec(dllexport)
#else
#define SIMCOMMON_API extern "C" __declspec(dllimport)
#endif

// One logged call. `text` is the call as "name(arg,arg,...)" with the
// arguments copied at call time: numbers in decimal, the board byte as the
// callee received it, strings in double quotes, null pointers as "null".
// Entries that record a write or a commit of a stand-in use the same form.
struct SimCall {
  unsigned long seq;     // position in the process-wide sequence
  unsigned long thread;  // GetCurrentThreadId() of the caller
  long result;           // what the call returned
  char source[16];       // "driver", "init", "store", "firmware", "control:<name>"
  char text[1024];
};

// Next number of the process-wide sequence (starts at 1, never repeats).
SIMCOMMON_API unsigned long __cdecl SimCommon_NextSeq(void);
