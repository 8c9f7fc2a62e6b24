/*
 * Records help requests in a single log, created on first use, and opens nothing; the scripting
 * functions read and clear that same log.
 */
#include "sim_help.h"

#include "sim_log.hpp"

namespace {

sim::CallLog& helpLog() {
  static sim::CallLog log{"help"};
  return log;
}

}  // namespace

// The help library's function: callee-cleaned, exported undecorated through
// hhctrl.def.
extern "C" HWND __stdcall HtmlHelpA(HWND caller, LPCSTR file, UINT command, DWORD_PTR data);

extern "C" HWND __stdcall HtmlHelpA(HWND caller, LPCSTR file, UINT command, DWORD_PTR data) {
  try {
    const unsigned long owner = static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(caller));
    const unsigned long value = static_cast<unsigned long>(data);
    // Null has its own format because passing it to %s is undefined, and leaving out the quotes
    // keeps it distinct from a file named "null".
    if (file)
      helpLog().add(0, "HtmlHelpA(%lu,\"%s\",%u,%lu)", owner, file, command, value);
    else
      helpLog().add(0, "HtmlHelpA(%lu,null,%u,%lu)", owner, command, value);
  } catch (...) {
  }
  return nullptr;
}

SIMHELP_API void __cdecl SimHelp_Reset(void) { helpLog().clear(); }

SIMHELP_API int __cdecl SimHelp_CallCount(void) { return helpLog().count(); }

SIMHELP_API int __cdecl SimHelp_GetCall(int index, SimCall* out) {
  return helpLog().get(index, out) ? 1 : 0;
}
