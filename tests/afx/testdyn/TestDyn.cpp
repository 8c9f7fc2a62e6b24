// A test extension DLL that tests load and free at run time.
#include <new>

#include "afxdllx.h"

namespace {
AFX_EXTENSION_MODULE g_extensionModule;
}

class CTestDynObject : public CObject {
  DECLARE_DYNCREATE(CTestDynObject)
};

IMPLEMENT_DYNCREATE(CTestDynObject, CObject)

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID lpReserved) {
  if (dwReason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(g_extensionModule, hInstance)) return FALSE;
    new (std::nothrow) CDynLinkLibrary(g_extensionModule);
  } else if (dwReason == DLL_PROCESS_DETACH && lpReserved == nullptr) {
    // At process exit lpReserved is non-null and this step is skipped; it runs when the DLL is
    // unloaded from a process that goes on, as after FreeLibrary.
    AfxTermExtensionModule(g_extensionModule);
  }
  return TRUE;
}
