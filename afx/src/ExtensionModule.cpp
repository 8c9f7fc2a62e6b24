// The module state, the extension-module chain and the resource search.
#include "AfxImpl.h"

#include <atomic>

namespace {
AFX_MODULE_STATE g_moduleState = {nullptr, nullptr, nullptr, nullptr};
std::atomic<bool> g_failNextExtensionInit{false};
}  // namespace

AFX_MODULE_STATE* AfxGetModuleState() {
  // The executable is the application until the host says otherwise.
  if (g_moduleState.m_hCurrentInstanceHandle == nullptr)
    g_moduleState.m_hCurrentInstanceHandle = GetModuleHandleA(nullptr);
  if (g_moduleState.m_hCurrentResourceHandle == nullptr)
    g_moduleState.m_hCurrentResourceHandle = g_moduleState.m_hCurrentInstanceHandle;
  return &g_moduleState;
}

AFX_MODULE_STATE* AfxGetStaticModuleState() { return AfxGetModuleState(); }

HINSTANCE AfxGetInstanceHandle() { return AfxGetModuleState()->m_hCurrentInstanceHandle; }
HINSTANCE AfxGetResourceHandle() { return AfxGetModuleState()->m_hCurrentResourceHandle; }
void AfxSetResourceHandle(HINSTANCE hInstResource) {
  AfxGetModuleState()->m_hCurrentResourceHandle = hInstResource;
}

extern "C" void AfxTestFailNextExtensionModuleInit() { g_failNextExtensionInit = true; }

// ---------------------------------------------------------------------------
// The chain

AfxLibraryChain& AfxGetLibraryChain() {
  static AfxLibraryChain* s_chain = new AfxLibraryChain;  // never freed: used until exit
  return *s_chain;
}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule) {
  if (hModule == nullptr) return FALSE;
  if (state.bInitialized) return TRUE;
  // Recorded first: a failed load still reaches AfxTermExtensionModule.
  state.hModule = hModule;
  state.hResource = hModule;
  state.pFirstSharedClass = nullptr;
  if (g_failNextExtensionInit.exchange(false)) return FALSE;
  AfxTakePendingClasses(hModule, &state.pFirstSharedClass);
  state.bInitialized = TRUE;
  return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll) {
  if (state.hModule == nullptr) return;
  std::vector<CDynLinkLibrary*> doomed;
  {
    AfxLibraryChain& chain = AfxGetLibraryChain();
    AfxLockGuard guard(chain.lock);
    for (CDynLinkLibrary* p = chain.pHead; p; p = p->m_pNextDLL) {
      if (bAll || p->m_hModule == state.hModule) doomed.push_back(p);
    }
  }
  for (CDynLinkLibrary* p : doomed) delete p;  // each unlinks itself
  AfxForgetModuleClasses(state.hModule);
  state.pFirstSharedClass = nullptr;
  state.bInitialized = FALSE;
}

IMPLEMENT_DYNAMIC(CDynLinkLibrary, CCmdTarget)

namespace {
void LinkLibrary(CDynLinkLibrary* pLibrary) {
  AfxLibraryChain& chain = AfxGetLibraryChain();
  AfxLockGuard guard(chain.lock);
  CDynLinkLibrary** pp = &chain.pHead;
  while (*pp) pp = &(*pp)->m_pNextDLL;
  *pp = pLibrary;
}
}  // namespace

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule),
      m_hResource(state.hResource),
      m_pFirstClass(state.pFirstSharedClass),
      m_bSystem(bSystem),
      m_pNextDLL(nullptr) {
  // The classes now belong to this link.
  state.pFirstSharedClass = nullptr;
  LinkLibrary(this);
}

CDynLinkLibrary::CDynLinkLibrary(HINSTANCE hModule, HINSTANCE hResource)
    : m_hModule(hModule),
      m_hResource(hResource),
      m_pFirstClass(nullptr),
      m_bSystem(FALSE),
      m_pNextDLL(nullptr) {
  LinkLibrary(this);
}

CDynLinkLibrary::~CDynLinkLibrary() {
  AfxLibraryChain& chain = AfxGetLibraryChain();
  AfxLockGuard guard(chain.lock);
  for (CDynLinkLibrary** pp = &chain.pHead; *pp; pp = &(*pp)->m_pNextDLL) {
    if (*pp == this) {
      *pp = m_pNextDLL;
      break;
    }
  }
}

// ---------------------------------------------------------------------------
// Resource search

std::vector<HINSTANCE> AfxResourceSearchOrder() {
  std::vector<HINSTANCE> order;
  order.push_back(AfxGetResourceHandle());
  std::vector<HINSTANCE> system;
  {
    // Copied under the lock and searched outside it: FindResource takes the
    // loader lock, which a FreeLibrary on another thread may hold while its
    // DllMain waits for this lock.
    AfxLibraryChain& chain = AfxGetLibraryChain();
    AfxLockGuard guard(chain.lock);
    for (CDynLinkLibrary* p = chain.pHead; p; p = p->m_pNextDLL) {
      (p->m_bSystem ? system : order).push_back(p->m_hResource);
    }
  }
  order.push_back(AfxGetCoreInstance());
  order.insert(order.end(), system.begin(), system.end());
  return order;
}

namespace {
// The resource in the thread's language, else in any language.
HRSRC FindInModule(HINSTANCE hInst, LPCSTR lpszName, LPCSTR lpszType) {
  if (hInst == nullptr) return nullptr;
  WORD lang = LANGIDFROMLCID(GetThreadLocale());
  HRSRC hRsrc = FindResourceExA(hInst, lpszType, lpszName, lang);
  if (hRsrc == nullptr) hRsrc = FindResourceA(hInst, lpszName, lpszType);
  return hRsrc;
}

// The string's UTF-16 text inside its block, or null for an empty entry.
const WCHAR* FindStringInBlock(HINSTANCE hInst, HRSRC hRsrc, UINT nID, int* pnLength) {
  HGLOBAL hGlobal = LoadResource(hInst, hRsrc);
  const WCHAR* p = hGlobal ? static_cast<const WCHAR*>(LockResource(hGlobal)) : nullptr;
  if (p == nullptr) return nullptr;
  for (UINT i = 0; i < (nID & 15); ++i) p += 1 + *p;
  if (*p == 0) return nullptr;
  *pnLength = *p;
  return p + 1;
}


// The string's UTF-16 text from the first module of the chain that has it.
const WCHAR* FindString(UINT nID, int* pnLength) {
  LPCSTR block = MAKEINTRESOURCEA((nID >> 4) + 1);
  for (HINSTANCE hInst : AfxResourceSearchOrder()) {
    HRSRC hRsrc = FindInModule(hInst, block, MAKEINTRESOURCEA(6) /* RT_STRING */);
    if (hRsrc == nullptr) continue;
    // A block without this entry: the next module may have it.
    if (const WCHAR* text = FindStringInBlock(hInst, hRsrc, nID, pnLength)) return text;
  }
  return nullptr;
}
}  // namespace

HRSRC AfxFindResource(LPCSTR lpszName, LPCSTR lpszType, HINSTANCE* phInstance) {
  for (HINSTANCE hInst : AfxResourceSearchOrder()) {
    if (HRSRC hRsrc = FindInModule(hInst, lpszName, lpszType)) {
      if (phInstance) *phInstance = hInst;
      return hRsrc;
    }
  }
  if (phInstance) *phInstance = nullptr;
  return nullptr;
}

HINSTANCE AfxFindResourceHandle(LPCSTR lpszName, LPCSTR lpszType) {
  HINSTANCE hInst = nullptr;
  AfxFindResource(lpszName, lpszType, &hInst);
  return hInst;
}

int AfxLoadString(UINT nID, LPSTR lpszBuf, UINT nMaxBuf) {
  if (lpszBuf == nullptr || nMaxBuf == 0) return 0;
  lpszBuf[0] = '\0';
  CString text;
  if (!text.LoadString(nID)) return 0;
  lstrcpynA(lpszBuf, text, static_cast<int>(nMaxBuf));  // truncated to the buffer
  return lstrlenA(lpszBuf);
}

BOOL CString::LoadString(UINT nID) {
  int nLength = 0;
  const WCHAR* text = FindString(nID, &nLength);
  if (text == nullptr) return FALSE;
  int n = WideCharToMultiByte(CP_ACP, 0, text, nLength, nullptr, 0, nullptr, nullptr);
  CString result;
  LPSTR buf = result.GetBufferSetLength(n);
  WideCharToMultiByte(CP_ACP, 0, text, nLength, buf, n, nullptr, nullptr);
  result.ReleaseBuffer(n);
  *this = static_cast<CString&&>(result);
  return TRUE;
}
