// Holds one interface pointer and releases it at destruction.
#pragma once

#include <windows.h>

template <class T>
class CvoComPtr {
public:
  CvoComPtr() = default;
  ~CvoComPtr() { Attach(nullptr, false); }
  CvoComPtr(const CvoComPtr&) = delete;
  CvoComPtr& operator=(const CvoComPtr&) = delete;

  // Releases the pointer held, then holds p, with a reference of its own
  // when addRef is true. The new reference comes first, so attaching the
  // pointer already held cannot destroy it.
  void Attach(T* p, bool addRef) {
    if (p != nullptr && addRef) p->AddRef();
    T* old = p_;
    p_ = p;
    if (old != nullptr) old->Release();
  }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

private:
  T* p_ = nullptr;
};
