// AfxCore.dll's entry point and the per-thread state.
#include "AfxImpl.h"

#include <new>

namespace {
HINSTANCE g_hCoreInstance = nullptr;
DWORD g_tlsIndex = TLS_OUT_OF_INDEXES;
}  // namespace

HINSTANCE AfxGetCoreInstance() { return g_hCoreInstance; }

AfxThreadState* AfxGetThreadState() {
  auto* pState = static_cast<AfxThreadState*>(TlsGetValue(g_tlsIndex));
  if (pState == nullptr) {
    pState = new AfxThreadState;
    TlsSetValue(g_tlsIndex, pState);
  }
  return pState;
}

void AfxFreeTempObjects(AfxThreadState* pState, int nDepth) {
  pState->tempWnds.FreeFrom(nDepth, [](CWnd* p) {
    p->m_hWnd = nullptr;  // a wrapper never destroys its window
    delete p;
  });
  pState->tempDCs.FreeFrom(nDepth, [](CDC* p) {
    p->m_hDC = p->m_hAttribDC = nullptr;
    delete p;
  });
  pState->tempGdi.FreeFrom(nDepth, [](CGdiObject* p) {
    p->m_hObject = nullptr;
    delete p;
  });
  pState->tempMenus.FreeFrom(nDepth, [](CMenu* p) {
    p->m_hMenu = nullptr;
    delete p;
  });
  pState->tempImageLists.FreeFrom(nDepth, [](CImageList* p) {
    p->m_hImageList = nullptr;
    delete p;
  });
}

void AfxFreeThreadState() {
  if (g_tlsIndex == TLS_OUT_OF_INDEXES) return;
  auto* pState = static_cast<AfxThreadState*>(TlsGetValue(g_tlsIndex));
  if (pState == nullptr) return;
  // A thread that ended inside its thread function (ExitThread,
  // FreeLibraryAndExitThread) never came back to the class library's entry:
  // its auto-delete object goes here instead.
  if (CWinThread* pThread = pState->pCurrentThread) {
    pState->pCurrentThread = nullptr;
    try {
      pThread->Delete();
    } catch (...) {
    }
  }
  AfxFreeTempObjects(pState, 0);
  if (pState->hHookCbt) UnhookWindowsHookEx(pState->hHookCbt);
  TlsSetValue(g_tlsIndex, nullptr);
  delete pState;
}

int AfxGetTempObjectCount() {
  AfxThreadState* pState = AfxGetThreadState();
  return pState->tempWnds.Count() + pState->tempDCs.Count() + pState->tempGdi.Count() +
         pState->tempMenus.Count() + pState->tempImageLists.Count();
}

void AfxInitCommonControls() {
  static const bool s_done = [] {
    INITCOMMONCONTROLSEX init = {sizeof init, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&init);
    return true;
  }();
  (void)s_done;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID lpReserved) {
  switch (dwReason) {
    case DLL_PROCESS_ATTACH:
      g_hCoreInstance = hInstance;
      g_tlsIndex = TlsAlloc();
      if (g_tlsIndex == TLS_OUT_OF_INDEXES) return FALSE;
      break;
    case DLL_THREAD_DETACH:
      AfxFreeThreadState();
      break;
    case DLL_PROCESS_DETACH:
      // At exit the process' memory goes with it; on a dynamic unload the
      // calling thread's state is freed.
      if (lpReserved == nullptr) AfxFreeThreadState();
      break;
    default:
      break;
  }
  return TRUE;
}
