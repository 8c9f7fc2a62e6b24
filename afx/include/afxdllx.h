// Extension modules: DLLs that share the class library of their host and add
// their resources and runtime classes to its chain.
//
//   static AFX_EXTENSION_MODULE extensionModule;
//   BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD reason, LPVOID reserved) {
//     if (reason == DLL_PROCESS_ATTACH) {
//       if (!AfxInitExtensionModule(extensionModule, hInstance)) return FALSE;
//       new (std::nothrow) CDynLinkLibrary(extensionModule);
//     } else if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
//       AfxTermExtensionModule(extensionModule);
//     }
//     return TRUE;
//   }
#pragma once

#include "afxwin.h"

struct AFX_EXTENSION_MODULE {
  BOOL bInitialized;
  HMODULE hModule;
  HMODULE hResource;
  CRuntimeClass* pFirstSharedClass;  // the module's classes until a CDynLinkLibrary takes them
};

// Records the module and takes the runtime classes its static initialisers
// registered. Safe under the loader lock (no library load, window, COM or
// thread). A second call for an initialised record does nothing.
AFX_API BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
// Unlinks and deletes the module's CDynLinkLibrary objects (every one in the
// chain with bAll) and forgets its runtime classes.
AFX_API void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

// One link of the process-wide chain of extension modules: its resources
// are searched after the application's, in the order the links were made.
class AFX_API CDynLinkLibrary : public CCmdTarget {
  DECLARE_DYNAMIC(CDynLinkLibrary)
 public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
  CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource);
  ~CDynLinkLibrary() override;

  HMODULE m_hModule;
  HMODULE m_hResource;
  CRuntimeClass* m_pFirstClass;  // the module's runtime classes
  BOOL m_bSystem;                // searched after every other library
  CDynLinkLibrary* m_pNextDLL;
};
