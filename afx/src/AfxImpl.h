// Internals shared by the class library's sources.
#pragma once

#include "afxcmn.h"
#include "afxdllx.h"
#include "afxwin.h"
#include "afxlayers.h"

#include <unordered_map>
#include <vector>

// A lock usable before any constructor ran (zero-initialised).
class AfxLock {
 public:
  void Lock() { AcquireSRWLockExclusive(&m_lock); }
  void Unlock() { ReleaseSRWLockExclusive(&m_lock); }

 private:
  SRWLOCK m_lock = SRWLOCK_INIT;
};

class AfxLockGuard {
 public:
  explicit AfxLockGuard(AfxLock& lock) : m_lock(lock) { m_lock.Lock(); }
  ~AfxLockGuard() { m_lock.Unlock(); }

 private:
  AfxLockGuard(const AfxLockGuard&) = delete;
  AfxLockGuard& operator=(const AfxLockGuard&) = delete;
  AfxLock& m_lock;
};

// A message being dispatched by the class library on this thread; frames
// nest as dispatches do.
struct AfxMsgFrame {
  MSG msg;
  AfxMsgFrame* pPrev;
};

// Temporary wrappers of one kind, keyed by handle. Each remembers the
// dispatch depth it was made at, and is freed when the dispatch at that
// depth returns (depth 0: at DeleteTempMap or the thread's end).
template <class H, class T>
class AfxTempMap {
 public:
  T* Lookup(H h) const {
    auto it = m_map.find(h);
    return it == m_map.end() ? nullptr : it->second.pObject;
  }
  void Add(H h, T* p, int nDepth) { m_map[h] = Entry{p, nDepth}; }
  // Frees the wrappers made at nDepth or deeper.
  template <class Release>
  void FreeFrom(int nDepth, Release release) {
    for (auto it = m_map.begin(); it != m_map.end();) {
      if (it->second.nDepth >= nDepth) {
        release(it->second.pObject);
        it = m_map.erase(it);
      } else {
        ++it;
      }
    }
  }
  int Count() const { return static_cast<int>(m_map.size()); }

 private:
  struct Entry {
    T* pObject;
    int nDepth;
  };
  std::unordered_map<H, Entry> m_map;
};

struct AfxThreadState {
  AfxMsgFrame* pFrame = nullptr;  // innermost dispatch
  int nDepth = 0;                 // nested dispatches now running

  // Creation of a class-library window: the object to attach at the next
  // HCBT_CREATEWND, and the hook that does it.
  CWnd* pWndInit = nullptr;
  HHOOK hHookCbt = nullptr;
  int nHookUsers = 0;

  AfxTempMap<HWND, CWnd> tempWnds;
  AfxTempMap<HDC, CDC> tempDCs;
  AfxTempMap<HGDIOBJ, CGdiObject> tempGdi;
  AfxTempMap<HMENU, CMenu> tempMenus;
  AfxTempMap<HIMAGELIST, CImageList> tempImageLists;

  CWinThread* pCurrentThread = nullptr;
  int nWaitCursor = 0;  // the count kept when there is no application
};

// This thread's state, made on first use.
AfxThreadState* AfxGetThreadState();
// Frees the thread's state (its end).
void AfxFreeThreadState();
// Frees the temporary objects made at nDepth or deeper.
void AfxFreeTempObjects(AfxThreadState* pState, int nDepth);

// Permanent window map, process-wide.
CWnd* AfxMapLookup(HWND hWnd);
// FALSE when another object holds the window.
BOOL AfxMapAdd(HWND hWnd, CWnd* pWnd);
// Removes the entry when it belongs to pWnd.
void AfxMapRemove(HWND hWnd, CWnd* pWnd);

// The permanent object of a window, else a temporary wrapper of this
// thread with CWnd::FromHandle's lifetime. T is CWnd or a control class
// that adds no members, so a permanent or temporary object of another
// kind serves as well.
template <class T>
T* AfxTempWnd(HWND hWnd) {
  if (hWnd == nullptr) return nullptr;
  if (CWnd* pWnd = AfxMapLookup(hWnd)) return static_cast<T*>(pWnd);
  AfxThreadState* pState = AfxGetThreadState();
  if (CWnd* pWnd = pState->tempWnds.Lookup(hWnd)) return static_cast<T*>(pWnd);
  T* pWnd = new T;
  pWnd->m_hWnd = hWnd;
  pWnd->m_nFlags |= WF_TEMPORARY;
  pState->tempWnds.Add(hWnd, pWnd, pState->nDepth);
  return pWnd;
}

// A temporary wrapper of this thread for a menu or image list handle, with
// CWnd::FromHandle's lifetime.
template <class T, class H>
T* AfxTempHandle(AfxTempMap<H, T>& map, H h, H T::*member) {
  if (h == nullptr) return nullptr;
  if (T* p = map.Lookup(h)) return p;
  T* p = new T;
  p->*member = h;
  map.Add(h, p, AfxGetThreadState()->nDepth);
  return p;
}

// The handle members of the GDI, menu and image-list wrappers.
template <class H>
BOOL AfxAttachHandle(H& held, H h) {
  if (h == nullptr || held != nullptr) return FALSE;
  held = h;
  return TRUE;
}

template <class H>
H AfxDetachHandle(H& held) {
  H h = held;
  held = nullptr;
  return h;
}

// A handle member read through a pointer that may be null
// (p->GetSafeHandle()): the barrier keeps the compiler from assuming that
// `this` is set.
template <class T, class H>
H AfxSafeHandle(const T* self, H T::*member) {
  asm("" : "+r"(self));
  return self ? self->*member : nullptr;
}

// SendMessageA with the result converted.
template <class T = LRESULT>
T AfxSend(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return (T)(::SendMessageA(hWnd, message, wParam, lParam));
}

// The subclass procedure of class-library windows.
LRESULT CALLBACK AfxSubclassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam,
                                 UINT_PTR uIdSubclass, DWORD_PTR dwRefData);

// Sets up the hook that attaches pWnd to the next window this thread
// creates; End removes it again.
void AfxHookWindowCreate(CWnd* pWnd);
void AfxUnhookWindowCreate();

// Registers the standard common-control classes once per process.
void AfxInitCommonControls();

// AfxCore.dll's own module handle.
HINSTANCE AfxGetCoreInstance();

// The modules searched for resources, in order (application first).
std::vector<HINSTANCE> AfxResourceSearchOrder();

// Runtime-class registry.
void AfxTakePendingClasses(HMODULE hModule, CRuntimeClass** ppFirst);
void AfxForgetModuleClasses(HMODULE hModule);
void AfxRegisterLibraryClasses(CDynLinkLibrary* pLibrary);

// The extension-module chain (AfxCore's ExtensionModule.cpp).
struct AfxLibraryChain {
  AfxLock lock;
  CDynLinkLibrary* pHead = nullptr;
};
AfxLibraryChain& AfxGetLibraryChain();

// Control containment (OleContainer.cpp). Takes the "{CLSID}" items out of
// a template that pWnd's window is about to be created from: the template
// to create (the copy in *pCopy), or lpTemplate itself when it has none or
// containment is off. The items wait for AfxOleCreateDlgControls.
LPCDLGTEMPLATE AfxOlePrepareTemplate(CWnd* pWnd, LPCDLGTEMPLATE lpTemplate, HINSTANCE hInst,
                                     std::vector<BYTE>* pCopy);
// Creates the items waiting for pWnd (only a key here) in its window hWnd:
// at its WM_INITDIALOG, or right after the window exists when no CDialog
// handled that.
void AfxOleCreateDlgControls(CWnd* pWnd, HWND hWnd);
// Forgets the items waiting for pWnd (its window was not created).
void AfxOleDiscardDlgControls(CWnd* pWnd);
// The site of a hosted control's window, or null.
COleControlSite* AfxOleSiteFromWindow(HWND hWndCtrl);

// Wrappers check that their window exists; a missing one is reported and
// the call returns `ret` (empty for void).
#define AFX_CHECK(cond, ret)                                \
  do {                                                      \
    if (!(cond)) {                                          \
      AfxReportFailedCheck(#cond, __FILE__, __LINE__);      \
      return ret;                                           \
    }                                                       \
  } while (0)
#define AFX_CHECK_HWND(ret) AFX_CHECK(::IsWindow(m_hWnd), ret)
#define AFX_CHECK_HMENU(ret) AFX_CHECK(::IsMenu(m_hMenu), ret)
#define AFX_CHECK_HIMAGELIST(ret) AFX_CHECK(m_hImageList != nullptr, ret)
