/*
 * Provides a dialog class and functions that let a host call, throw and unwind through this DLL's
 * own code. DllMain fills in the module record on load, and TestExtModule reads its handle from
 * there.
 */
#include "TestExt.h"

#include <new>

#include "../TestResources.h"
#include "afxdllx.h"

namespace {
AFX_EXTENSION_MODULE g_extensionModule;

struct UnwindWitness {
  int* pFlag;
  ~UnwindWitness() { *pFlag = 1; }
};
}  // namespace

IMPLEMENT_DYNCREATE(CTestExtPage, CDialog)

CTestExtPage::CTestExtPage() : CDialog(IDD_EXT_ONLY), m_nValue(7) {}
CTestExtPage::~CTestExtPage() = default;

HMODULE TestExtModule() { return g_extensionModule.hModule; }

void TestExtCallThrough(void (*fn)(), int* pUnwound) {
  *pUnwound = 0;
  // Declared after the flag is cleared and before fn runs, so leaving the frame sets the flag to
  // 1, on a normal return too.
  UnwindWitness witness{pUnwound};
  fn();
}

void TestExtThrowOle(SCODE sc) { AfxThrowOleException(sc); }

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID lpReserved) {
  if (dwReason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(g_extensionModule, hInstance)) return FALSE;
    new (std::nothrow) CDynLinkLibrary(g_extensionModule);
  } else if (dwReason == DLL_PROCESS_DETACH && lpReserved == nullptr) {
    AfxTermExtensionModule(g_extensionModule);
  }
  return TRUE;
}
