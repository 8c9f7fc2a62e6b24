/*
 * Runs a CWinThread on a thread of its own, either as a plain procedure or as a message loop
 * opened by InitInstance. AfxBeginThread makes the object and CreateThread starts ThreadEntry,
 * which stores the object in the thread's state, does the work, clears the state and lets Delete
 * free the object if m_bAutoDelete is set. AfxGetThread reads that same slot first and otherwise
 * recognises the application's thread by its id.
 */
#include "AfxImpl.h"

#include <process.h>

#include <atomic>

namespace {
// One-shot: the exchange in CreateThread clears it, so a single start fails.
std::atomic<bool> g_failNextThreadStart{false};

unsigned __stdcall ThreadEntry(void* pParam) {
  CWinThread* pThread = static_cast<CWinThread*>(pParam);
  AfxGetThreadState()->pCurrentThread = pThread;
  UINT nResult = 0;
  // Nothing unwinds out of the thread.
  try {
    if (pThread->m_pfnThreadProc != nullptr) {
      nResult = pThread->m_pfnThreadProc(pThread->m_pThreadParams);
    } else if (pThread->InitInstance()) {
      nResult = static_cast<UINT>(pThread->Run());
    } else {
      nResult = static_cast<UINT>(pThread->ExitInstance());
    }
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
  // Cleared before Delete, because the object may be gone after it.
  AfxGetThreadState()->pCurrentThread = nullptr;
  CWnd::DeleteTempMap();
  try {
    pThread->Delete();
  } catch (...) {
  }
  return nResult;
}
}  // namespace

extern "C" void AfxTestFailNextThreadStart() { g_failNextThreadStart = true; }

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

CWinThread::CWinThread()
    : m_pMainWnd(nullptr),
      m_bAutoDelete(TRUE),
      m_hThread(nullptr),
      m_nThreadID(0),
      m_pfnThreadProc(nullptr),
      m_pThreadParams(nullptr) {}

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam) : CWinThread() {
  m_pfnThreadProc = pfnThreadProc;
  m_pThreadParams = pParam;
}

CWinThread::~CWinThread() {
  if (m_hThread != nullptr) ::CloseHandle(m_hThread);
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize,
                              LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
  if (g_failNextThreadStart.exchange(false)) return FALSE;
  unsigned threadId = 0;
  // Started suspended so the handle and id are stored before it runs.
  uintptr_t h = _beginthreadex(lpSecurityAttrs, nStackSize, ThreadEntry, this,
                               dwCreateFlags | CREATE_SUSPENDED, &threadId);
  if (h == 0) return FALSE;
  m_hThread = reinterpret_cast<HANDLE>(h);
  m_nThreadID = threadId;
  // A caller that passed CREATE_SUSPENDED resumes the thread itself.
  if (!(dwCreateFlags & CREATE_SUSPENDED)) ::ResumeThread(m_hThread);
  return TRUE;
}

DWORD CWinThread::ResumeThread() { return ::ResumeThread(m_hThread); }
DWORD CWinThread::SuspendThread() { return ::SuspendThread(m_hThread); }
int CWinThread::GetThreadPriority() { return ::GetThreadPriority(m_hThread); }
BOOL CWinThread::SetThreadPriority(int nPriority) { return ::SetThreadPriority(m_hThread, nPriority); }

CWnd* CWinThread::GetMainWnd() { return m_pMainWnd; }

BOOL CWinThread::InitInstance() { return FALSE; }

int CWinThread::ExitInstance() { return 0; }

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
  // With no stop window the walk goes all the way up the parents.
  return CWnd::WalkPreTranslateTree(nullptr, pMsg);
}

int CWinThread::Run() {
  MSG msg = {};
  BOOL bGot = FALSE;
  for (;;) {
    bGot = ::GetMessageA(&msg, nullptr, 0, 0);
    // 0 means WM_QUIT, whose wParam becomes the result; -1 is an error, and then ExitInstance's
    // value is returned.
    if (bGot == 0 || bGot == -1) break;
    if (!PreTranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
    // The loop's own code holds no temporary wrapper.
    CWnd::DeleteTempMap();
  }
  int nResult = ExitInstance();
  return bGot == 0 ? static_cast<int>(msg.wParam) : nResult;
}

// With m_bAutoDelete set, nothing may touch the object after this call.
void CWinThread::Delete() {
  if (m_bAutoDelete) delete this;
}

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority,
                           UINT nStackSize, DWORD dwCreateFlags,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
  if (pfnThreadProc == nullptr) return nullptr;
  CWinThread* pThread = new CWinThread(pfnThreadProc, pParam);
  // Suspended whatever the caller asked for, so that the priority is set before the procedure
  // starts.
  if (!pThread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
    // No thread will run to free the object, so it is freed here.
    pThread->m_bAutoDelete = TRUE;
    pThread->Delete();
    return nullptr;
  }
  pThread->SetThreadPriority(nPriority);
  if (!(dwCreateFlags & CREATE_SUSPENDED)) pThread->ResumeThread();
  return pThread;
}

CWinThread* AfxGetThread() {
  if (CWinThread* pThread = AfxGetThreadState()->pCurrentThread) return pThread;
  CWinApp* pApp = AfxGetApp();
  // ThreadEntry never ran for a thread it did not start, so the slot can be empty there.
  if (pApp != nullptr && pApp->m_nThreadID == ::GetCurrentThreadId()) return pApp;
  return nullptr;
}
