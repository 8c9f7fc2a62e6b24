// Locks a sync object for its own lifetime; unlocks only what it locked.
#pragma once

#include "vo/stream/SyncObjects.h"

class CvoScopedLock {
public:
  CvoScopedLock(CvoSyncObject* object, DWORD timeout)
      : object_(object), locked_(object->Lock(timeout)) {}
  CvoScopedLock(const CvoScopedLock&) = delete;
  CvoScopedLock& operator=(const CvoScopedLock&) = delete;
  ~CvoScopedLock() {
    if (locked_) object_->Unlock();
  }

private:
  CvoSyncObject* object_;
  bool locked_;
};
