// The application object, message boxes and the entry of CWinApp programs.
#include "AfxImpl.h"

#include <string.h>

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

CWinApp::CWinApp(LPCSTR lpszAppName)
    : m_pszAppName(lpszAppName),
      m_pszExeName(nullptr),
      m_hInstance(::GetModuleHandleA(nullptr)),
      m_lpCmdLine(nullptr),
      m_nCmdShow(SW_SHOWNORMAL),
      m_nWaitCursor(0),
      m_hcurWaitCursorRestore(nullptr) {
  // The application object is normally a static one, so thread code must not delete it when the
  // thread ends.
  m_bAutoDelete = FALSE;
  m_nThreadID = ::GetCurrentThreadId();
  AFX_MODULE_STATE* pState = AfxGetModuleState();
  // Registering here is what lets AfxGetApp, and through it AfxWinMain, find the object. A second
  // CWinApp built in the same module state takes the first one's place.
  pState->m_pCurrentWinApp = this;
  pState->m_lpszCurrentAppName = lpszAppName;
}

CWinApp::~CWinApp() {
  AFX_MODULE_STATE* pState = AfxGetModuleState();
  // Only the registered object clears the entry. If A and then B are constructed, destroying A
  // leaves B in place.
  if (pState->m_pCurrentWinApp == this) {
    pState->m_pCurrentWinApp = nullptr;
    pState->m_lpszCurrentAppName = nullptr;
  }
}

BOOL CWinApp::InitApplication() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }

// Takes +1 to begin, -1 to end and 0 to show the wait cursor again if it is still due. Nested
// calls +1, +1, -1, -1 count 1, 2, 1, 0, and only the last puts the old cursor back.
void CWinApp::DoWaitCursor(int nCode) {
  static HCURSOR s_hcurWait = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32514) /* IDC_WAIT */);
  m_nWaitCursor += nCode;
  // An end without a begin must not leave a negative count, or the next begin would reach only 0
  // and show nothing.
  if (m_nWaitCursor < 0) m_nWaitCursor = 0;
  if (m_nWaitCursor > 0) {
    HCURSOR hcurPrev = ::SetCursor(s_hcurWait);
    // Saved only on the step from 0 to 1. A nested begin would save the wait cursor itself.
    if (nCode > 0 && m_nWaitCursor == 1) m_hcurWaitCursorRestore = hcurPrev;
  } else if (nCode != 0) {
    ::SetCursor(m_hcurWaitCursorRestore ? m_hcurWaitCursorRestore
                                        : ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)));
  }
}

namespace {
// The owner of a message box: the active modal owner as dialogs find it,
// else this thread's active window.
HWND MessageBoxOwner() {
  HWND hWnd = CWnd::GetSafeOwner_(nullptr, nullptr);
  if (hWnd == nullptr) hWnd = ::GetActiveWindow();
  return hWnd;
}

// Adds an exclamation icon only if the caller chose none: MB_YESNO (0x04) becomes 0x34. Types
// outside the four cases, such as MB_RETRYCANCEL, stay without an icon.
UINT WithDefaultIcon(UINT nType) {
  if ((nType & MB_ICONMASK) == 0) {
    switch (nType & MB_TYPEMASK) {
      case MB_OK:
      case MB_OKCANCEL:
      case MB_YESNO:
      case MB_YESNOCANCEL:
        nType |= MB_ICONEXCLAMATION;
        break;
      default:
        break;
    }
  }
  return nType;
}
}  // namespace

int CWinApp::DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT) {
  return ::MessageBoxA(MessageBoxOwner(), lpszPrompt, AfxGetAppName(), WithDefaultIcon(nType));
}

HICON CWinApp::LoadIcon(UINT nIDResource) const {
  LPCSTR lpszName = MAKEINTRESOURCEA(nIDResource);
  HINSTANCE hInst = AfxFindResourceHandle(lpszName, MAKEINTRESOURCEA(14) /* RT_GROUP_ICON */);
  return hInst ? ::LoadIconA(hInst, lpszName) : nullptr;
}

HICON CWinApp::LoadStandardIcon(LPCSTR lpszIconName) const { return ::LoadIconA(nullptr, lpszIconName); }

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const {
  LPCSTR lpszName = MAKEINTRESOURCEA(nIDResource);
  HINSTANCE hInst = AfxFindResourceHandle(lpszName, MAKEINTRESOURCEA(12) /* RT_GROUP_CURSOR */);
  return hInst ? ::LoadCursorA(hInst, lpszName) : nullptr;
}

HCURSOR CWinApp::LoadStandardCursor(LPCSTR lpszCursorName) const {
  return ::LoadCursorA(nullptr, lpszCursorName);
}

// ---------------------------------------------------------------------------

CWinApp* AfxGetApp() { return AfxGetModuleState()->m_pCurrentWinApp; }

CWnd* AfxGetMainWnd() {
  CWinThread* pThread = AfxGetThread();
  if (pThread != nullptr && pThread->GetMainWnd() != nullptr) return pThread->GetMainWnd();
  CWinApp* pApp = AfxGetApp();
  return pApp ? pApp->m_pMainWnd : nullptr;
}

// The result may point to a shared static buffer, so callers must not change or free it. The lock
// keeps two threads from filling it at once.
LPCSTR AfxGetAppName() {
  CWinApp* pApp = AfxGetApp();
  if (pApp != nullptr && pApp->m_pszAppName != nullptr) return pApp->m_pszAppName;
  // The executable's base name, without its extension.
  static char s_name[MAX_PATH] = "";
  static AfxLock s_lock;
  AfxLockGuard guard(s_lock);
  if (s_name[0] == '\0') {
    // Zero-filled and passed one byte short, so even a truncated path ends in a null.
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, path, MAX_PATH - 1);
    const char* base = strrchr(path, '\\');
    base = base ? base + 1 : path;
    lstrcpynA(s_name, base, MAX_PATH);
    // Cuts at the last dot only: "C:\Tools\my.demo.exe" gives "my.demo".
    if (char* dot = strrchr(s_name, '.')) *dot = '\0';
  }
  return s_name;
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT nIDHelp) {
  if (CWinApp* pApp = AfxGetApp()) return pApp->DoMessageBox(lpszText, nType, nIDHelp);
  return ::MessageBoxA(MessageBoxOwner(), lpszText, AfxGetAppName(), WithDefaultIcon(nType));
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  CString text;
  text.LoadString(nIDPrompt);
  // With no help id given, the prompt's string id serves as one.
  if (nIDHelp == static_cast<UINT>(-1)) nIDHelp = nIDPrompt;
  return AfxMessageBox(text, nType, nIDHelp);
}

// Needs a CWinApp already constructed, else it returns -1. The start-up fields are set before
// InitApplication so that overrides can read them.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow) {
  CWinApp* pApp = AfxGetApp();
  if (pApp == nullptr) return -1;
  pApp->m_hInstance = hInstance;
  pApp->m_lpCmdLine = lpCmdLine;
  pApp->m_nCmdShow = nCmdShow;
  pApp->m_nThreadID = ::GetCurrentThreadId();
  AfxGetModuleState()->m_hCurrentInstanceHandle = hInstance;
  int nResult = -1;
  try {
    // A FALSE from InitApplication skips InitInstance. Either failure destroys the main window, if
    // any, and ExitInstance supplies the exit code.
    if (!pApp->InitApplication() || !pApp->InitInstance()) {
      if (pApp->m_pMainWnd != nullptr) pApp->m_pMainWnd->DestroyWindow();
      nResult = pApp->ExitInstance();
    } else {
      nResult = pApp->Run();
    }
  } catch (CException* e) {
    // The exception object is freed through its own Delete, and nResult keeps its initial -1.
    e->Delete();
  } catch (...) {
  }
  return nResult;
}
