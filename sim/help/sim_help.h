// Scripting API of the HTML help stand-in (hhctrl.ocx), for tests and the
// demo; link the library's import library.
//
// HtmlHelpA opens nothing and returns null. Each call is logged, source
// "help", as HtmlHelpA(owner,"path",command,data): the owner window's handle
// and the data in decimal (the owner as an unsigned number), the path in
// double quotes as received, or null. The log shares the stand-ins' sequence.
// This header does not declare HtmlHelpA itself, so that it can go with the
// module's declaration into one test.
#pragma once

#include "sim_common.h"

#ifdef SIMHELP_BUILD
#define SIMHELP_API extern "C" __declspec(dllexport)
#else
#define SIMHELP_API extern "C" __declspec(dllimport)
#endif

// An empty log.
SIMHELP_API void __cdecl SimHelp_Reset(void);
SIMHELP_API int __cdecl SimHelp_CallCount(void);
// 1 and the entry, or 0 when `index` is out of range.
SIMHELP_API int __cdecl SimHelp_GetCall(int index, SimCall* out);
