// Entry point: registers the module with the class library as an extension
// module, so the host finds its templates, strings and runtime classes, and
// computes the help path once. Nothing else runs under the loader lock.
#include <afxwin.h>
#include <afxdllx.h>

#include <new>

#include "HelpPath.h"

static AFX_EXTENSION_MODULE VOMotionConfigDLL = {};

std::string HelpFilePath;

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
    // Dynamic unload: leave nothing of this module in the class library's
    // chain. At process exit there is nothing to do.
    AfxTermExtensionModule(VOMotionConfigDLL);
    return TRUE;
  }
  if (reason != DLL_PROCESS_ATTACH) return TRUE;

  if (!AfxInitExtensionModule(VOMotionConfigDLL, instance)) return FALSE;
  // The chain keeps the library for the module's lifetime.
  new (std::nothrow) CDynLinkLibrary(VOMotionConfigDLL, FALSE);

  if (HelpFilePath.empty()) HelpFilePath = HelpPathForHostFolder(GetModuleFolder(nullptr));
  return TRUE;
}
