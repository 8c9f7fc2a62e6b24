// Lock objects over the Win32 synchronisation primitives.
//
// The kernel-object locks (mutex, event, semaphore) wait with
// WaitForSingleObject, or through WaitWithMessageLoop once SetMessageWait(true)
// was called, and are locked exactly when the wait ends with WAIT_OBJECT_0. A
// failed creation leaves a null handle: Lock is then false and Unlock does
// nothing. The destructors close the object and release nothing it holds.
#pragma once

#include <windows.h>

class CvoSyncObject {
public:
  CvoSyncObject() = default;
  CvoSyncObject(const CvoSyncObject&) = delete;
  CvoSyncObject& operator=(const CvoSyncObject&) = delete;
  virtual ~CvoSyncObject();

  virtual bool Lock(DWORD timeout) = 0;
  virtual void Unlock() = 0;

  // Set before the object is shared.
  void SetMessageWait(bool messageWait) { messageWait_ = messageWait; }

protected:
  bool messageWait_ = false;
};

// Re-entrant for its owner; Lock waits for entry whatever the timeout and
// the message-wait flag, and is always true.
class CvoCS : public CvoSyncObject {
public:
  CvoCS();
  ~CvoCS() override;

  bool Lock(DWORD timeout) override;
  void Unlock() override;

private:
  CRITICAL_SECTION section_;
};

class CvoMutex : public CvoSyncObject {
public:
  CvoMutex(const char* name, bool initialOwner);
  ~CvoMutex() override;

  // An abandoned mutex is released again and reported as false, once, to the
  // thread that found it: the next waiter gets it normally.
  bool Lock(DWORD timeout) override;
  void Unlock() override;

private:
  HANDLE handle_;
};

// The arguments are in this order: initial state before manual reset.
class CvoEvent : public CvoSyncObject {
public:
  CvoEvent(const char* name, bool initialState, bool manualReset);
  ~CvoEvent() override;

  bool Lock(DWORD timeout) override;
  void Unlock() override;  // sets the event
  void Reset();

private:
  HANDLE handle_;
};

// The arguments are in this order: maximum before initial count.
class CvoSemaphore : public CvoSyncObject {
public:
  CvoSemaphore(const char* name, long maximumCount, long initialCount);
  ~CvoSemaphore() override;

  bool Lock(DWORD timeout) override;
  void Unlock() override;  // releases one count

private:
  HANDLE handle_;
};
