// The module's exported utility functions, for the host: caller-cleaned and
// exported under their plain names.
#pragma once

#include <afx.h>
#include <windows.h>

#include "VOExport.h"

// OS type codes.
constexpr unsigned long OS_TYPE_WINDOWS_95 = 0;
constexpr unsigned long OS_TYPE_WINDOWS_98 = 2;
constexpr unsigned long OS_TYPE_WINDOWS_NT = 3;    // NT of any major version but 5
constexpr unsigned long OS_TYPE_WINDOWS_2000 = 4;  // NT 5.x
constexpr unsigned long OS_TYPE_UNKNOWN = 0xFFFF;

// GetVIsChildInfo: the child at the index is not the software asked for.
constexpr unsigned long VI_CHILD_NO_MATCH = 0xFFFFFFFF;

extern "C" {

VO_EXPORT unsigned long __cdecl GetOSType();
// `buffer` holds at least 15 bytes.
VO_EXPORT void __cdecl GetOSString(unsigned long osType, char* buffer);
// Removes board 1..32 from the driver's address tables (NT systems only;
// elsewhere it tells the user to use the Device Manager and returns 0).
// Failures are shown to the user; the driver's status, -1 for a board out of
// range.
VO_EXPORT long __cdecl DeleteDevice(unsigned char board);
// The installed version (types 1, 2, 5) or folder (type 1) of the maker's
// software: 1 and the text, or 0. `buffer` holds 256 bytes; it is left
// untouched for a type not accepted and holds "" after any other failure.
VO_EXPORT int __cdecl GetMotionControlSWVersion(unsigned long softwareType, char* buffer);
VO_EXPORT int __cdecl GetMotionControlSWPath(unsigned long softwareType, char* buffer);
// 1 when the driver answers information 1100 for the board.
VO_EXPORT int __cdecl CheckIfBoardIsPresent(unsigned char board);
// 1 when the software of the type is installed under the maker's key.
VO_EXPORT int __cdecl AreMotionVIsInstalled(unsigned long softwareType);
// The sub-key of `key` at `index`, when it is the software of the type: its
// "Version" and "Path" under "CurrentVersion" and its name, and 0. Else the
// enumeration's error (ERROR_NO_MORE_ITEMS past the end), VI_CHILD_NO_MATCH,
// or the registry error of the open or a read (ERROR_UNSUPPORTED_TYPE for a
// value that is not a string); a text whose step was not reached keeps its
// value.
VO_EXPORT unsigned long __cdecl GetVIsChildInfo(HKEY key, unsigned long index,
                                                unsigned long softwareType, CString& version,
                                                CString& path, CString& third);

}  // extern "C"
