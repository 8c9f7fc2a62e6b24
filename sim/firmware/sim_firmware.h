// Scripting API of the firmware-library stand-in (BriscaDown.dll), for tests
// and the demo; link the DLL's import library.
//
// CheckFirmwareVersion(board) answers the value scripted for that board byte
// (0 after a reset: firmware in order; the library's own answers are 1 out of
// date and 2 missing, and any other value can be scripted). Each call is
// logged, source "firmware", as "CheckFirmwareVersion(board)" with the board
// byte as received and the answer as the result.
// This header does not declare CheckFirmwareVersion itself, so that it can go
// with the module's declaration into one test.
#pragma once

#include "sim_common.h"

#ifdef SIMFIRMWARE_BUILD
#define SIMFIRMWARE_API extern "C" __declspec(dllexport)
#else
#define SIMFIRMWARE_API extern "C" __declspec(dllimport)
#endif

// Every board's answer back to 0, and an empty log.
SIMFIRMWARE_API void __cdecl SimFirmware_Reset(void);
// The answer for board byte `board` (0..255); 0 for any other value, else 1.
SIMFIRMWARE_API int __cdecl SimFirmware_SetAnswer(int board, long value);
SIMFIRMWARE_API int __cdecl SimFirmware_CallCount(void);
// 1 and the entry, or 0 when `index` is out of range.
SIMFIRMWARE_API int __cdecl SimFirmware_GetCall(int index, SimCall* out);
SIMFIRMWARE_API void __cdecl SimFirmware_ClearLog(void);
