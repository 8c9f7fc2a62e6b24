/*
 * Puts a critical section, a mutex, an event and a semaphore behind one Lock and Unlock pair. The
 * three kernel-object kinds share a helper that picks between a plain wait and one that serves
 * messages; each Lock reduces the result to true or false, so a timeout and a failure look alike
 * to the caller.
 */
#include "vo/stream/SyncObjects.h"

#include "vo/stream/MessageWaits.h"

namespace {
// The wait of the kernel-object locks.
DWORD KernelWait(HANDLE handle, DWORD timeout, bool messageWait) {
  if (handle == nullptr) return WAIT_FAILED;
  // The timeout starts again after messages were served, so this wait can last longer than
  // `timeout`.
  if (messageWait) return WaitWithMessageLoop(&handle, 1, timeout, nullptr);
  return WaitForSingleObject(handle, timeout);
}

void CloseIfOpen(HANDLE handle) {
  if (handle != nullptr) CloseHandle(handle);
}
}  // namespace

CvoSyncObject::~CvoSyncObject() = default;

CvoCS::CvoCS() { InitializeCriticalSection(&section_); }
CvoCS::~CvoCS() { DeleteCriticalSection(&section_); }

bool CvoCS::Lock(DWORD /*timeout*/) {
  EnterCriticalSection(&section_);
  return true;
}

void CvoCS::Unlock() { LeaveCriticalSection(&section_); }

CvoMutex::CvoMutex(const char* name, bool initialOwner)
    : handle_(CreateMutexA(nullptr, initialOwner, name)) {}
CvoMutex::~CvoMutex() { CloseIfOpen(handle_); }

bool CvoMutex::Lock(DWORD timeout) {
  const DWORD result = KernelWait(handle_, timeout, messageWait_);
  // The wait made this thread the owner; nobody would release it otherwise.
  if (result == WAIT_ABANDONED_0) ReleaseMutex(handle_);
  return result == WAIT_OBJECT_0;
}

void CvoMutex::Unlock() {
  if (handle_ != nullptr) ReleaseMutex(handle_);
}

// CreateEventA takes the manual-reset flag first, hence the changed order.
CvoEvent::CvoEvent(const char* name, bool initialState, bool manualReset)
    : handle_(CreateEventA(nullptr, manualReset, initialState, name)) {}
CvoEvent::~CvoEvent() { CloseIfOpen(handle_); }

// A successful wait also clears an auto-reset event; a manual-reset one stays set until Reset.
bool CvoEvent::Lock(DWORD timeout) {
  return KernelWait(handle_, timeout, messageWait_) == WAIT_OBJECT_0;
}

void CvoEvent::Unlock() {
  if (handle_ != nullptr) SetEvent(handle_);
}

void CvoEvent::Reset() {
  if (handle_ != nullptr) ResetEvent(handle_);
}

CvoSemaphore::CvoSemaphore(const char* name, long maximumCount, long initialCount)
    : handle_(CreateSemaphoreA(nullptr, initialCount, maximumCount, name)) {}
CvoSemaphore::~CvoSemaphore() { CloseIfOpen(handle_); }

bool CvoSemaphore::Lock(DWORD timeout) {
  return KernelWait(handle_, timeout, messageWait_) == WAIT_OBJECT_0;
}

// When the count would pass the maximum, the release fails and leaves it unchanged.
void CvoSemaphore::Unlock() {
  if (handle_ != nullptr) ReleaseSemaphore(handle_, 1, nullptr);
}
