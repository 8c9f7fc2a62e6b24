// Export macro and the few definitions every class-library header shares.
#pragma once

#ifndef STRICT
#define STRICT
#endif
#include <windows.h>
#include <commctrl.h>

#ifdef AFXCORE_BUILD
#define AFX_API __declspec(dllexport)
#else
#define AFX_API __declspec(dllimport)
#endif

// Handler markers the class library's declarations carry; they expand to
// nothing.
#define afx_msg
#define AFX_MSG_CALL
#define AFXAPI

// The module that the including code is linked into: the exe, an extension
// DLL or AfxCore.dll itself. Runtime classes are registered with it.
extern "C" IMAGE_DOS_HEADER __ImageBase;
#define AFX_THIS_MODULE (reinterpret_cast<HMODULE>(&__ImageBase))

#define AFX_IDW_PANE_FIRST 0xE900

// Checks that never stop the program: a failed one is reported to the
// debugger output and the code goes on.
AFX_API void AfxReportFailedCheck(const char* expression, const char* file, int line);
#define ASSERT(f) ((f) ? (void)0 : AfxReportFailedCheck(#f, __FILE__, __LINE__))
#define VERIFY(f) ASSERT(f)
#define ASSERT_VALID(p) ASSERT((p) != nullptr)
#define TRACE(...) ((void)0)
