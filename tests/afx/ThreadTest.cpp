/*
 * Starts real worker threads through AfxBeginThread or CWinThread and checks which thread ran, the
 * exit code, and when the thread object is freed. Workers report through atomics that the test
 * thread reads after pumping or waiting. Tests that need the thread object after the start create
 * the thread suspended, change or copy what they need, and then resume it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "Pump.h"
#include "afxwin.h"

namespace {
struct WorkerState {
  std::atomic<int> runs{0};
  std::atomic<DWORD> threadId{0};
  bool throwIt = false;
};

UINT __cdecl Worker(LPVOID pParam) {
  auto* state = static_cast<WorkerState*>(pParam);
  // The id is stored before runs goes up, so a test that has seen runs == 1 can already read it.
  state->threadId = GetCurrentThreadId();
  ++state->runs;
  if (state->throwIt) AfxThrowOleException(E_FAIL);
  return 17;
}

UINT __cdecl ThrowingWorker(LPVOID) { throw std::runtime_error("escapes the thread function"); }
}  // namespace

TEST(ThreadTest, BeginThreadRunsTheWorkerOnItsOwnThread) {
  WorkerState state;
  CWinThread* pThread = AfxBeginThread(Worker, &state);
  ASSERT_NE(nullptr, pThread);
  ASSERT_TRUE(PumpUntil([&] { return state.runs.load() == 1; }));
  EXPECT_NE(GetCurrentThreadId(), state.threadId.load());
}

TEST(ThreadTest, SuspendedThreadKeptForItsExitCode) {
  WorkerState state;
  CWinThread* pThread = AfxBeginThread(Worker, &state, THREAD_PRIORITY_BELOW_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(nullptr, pThread);
  // Must precede ResumeThread: with auto-delete on, the object could be gone before the wait and
  // the exit code are read. In return, the test deletes it.
  pThread->m_bAutoDelete = FALSE;
  EXPECT_EQ(THREAD_PRIORITY_BELOW_NORMAL, pThread->GetThreadPriority());
  EXPECT_EQ(0, state.runs.load());
  pThread->ResumeThread();
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(pThread->m_hThread, 5000));
  DWORD exitCode = 0;
  GetExitCodeThread(pThread->m_hThread, &exitCode);
  EXPECT_EQ(17u, exitCode);
  EXPECT_EQ(state.threadId.load(), pThread->m_nThreadID);
  delete pThread;
}

TEST(ThreadTest, SeamMakesExactlyTheNextStartFail) {
  WorkerState state;
  AfxTestFailNextThreadStart();
  EXPECT_EQ(nullptr, AfxBeginThread(Worker, &state));
  ASSERT_NE(nullptr, AfxBeginThread(Worker, &state));
  ASSERT_TRUE(PumpUntil([&] { return state.runs.load() == 1; }));
  // One run from two starts shows that the failed start never entered Worker.
  EXPECT_EQ(1, state.runs.load());
}

TEST(ThreadTest, ExceptionsEndAtTheThreadsEdge) {
  WorkerState state;
  state.throwIt = true;
  CWinThread* first = AfxBeginThread(Worker, &state, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  CWinThread* second = AfxBeginThread(ThrowingWorker, nullptr, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_NE(nullptr, first);
  ASSERT_NE(nullptr, second);
  first->m_bAutoDelete = FALSE;
  second->m_bAutoDelete = FALSE;
  first->ResumeThread();
  second->ResumeThread();
  HANDLE handles[] = {first->m_hThread, second->m_hThread};
  EXPECT_EQ(WAIT_OBJECT_0, WaitForMultipleObjects(2, handles, TRUE, 5000));
  // Starts at 1 so that the expected 0 has to come from the thread.
  DWORD exitCode = 1;
  GetExitCodeThread(second->m_hThread, &exitCode);
  EXPECT_EQ(0u, exitCode);
  delete first;
  delete second;
}

namespace {
struct CountedThread : CWinThread {
  CountedThread(AFX_THREADPROC proc, std::atomic<int>* deleted) : CWinThread(proc, nullptr),
                                                                  deleted_(deleted) {}
  ~CountedThread() override { ++*deleted_; }
  std::atomic<int>* deleted_;
};

UINT __cdecl ExitingWorker(LPVOID) {
  // Ends the thread here, so its exit code is 5, not the 0 below.
  ExitThread(5);
  return 0;
}
}  // namespace

// The object of a thread that ends inside its thread function goes when the
// thread detaches, as the entry would have deleted it.
TEST(ThreadTest, WorkerEndingWithExitThreadLeavesNoThreadObject) {
  std::atomic<int> deleted{0};
  auto* pThread = new CountedThread(ExitingWorker, &deleted);
  ASSERT_TRUE(pThread->CreateThread(CREATE_SUSPENDED));
  HANDLE thread = nullptr;
  // A second handle is needed because the object, and its own m_hThread, are gone by the time the
  // thread has ended.
  ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), pThread->m_hThread, GetCurrentProcess(), &thread,
                              SYNCHRONIZE | THREAD_QUERY_INFORMATION, FALSE, 0));
  pThread->ResumeThread();
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 5000));
  DWORD exitCode = 0;
  GetExitCodeThread(thread, &exitCode);
  CloseHandle(thread);
  EXPECT_EQ(5u, exitCode);
  EXPECT_EQ(1, deleted.load());
}
