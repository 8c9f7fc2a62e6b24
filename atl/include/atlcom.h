// COM object helpers: thread models, the object root with its reference
// count, the interface map and CComObject<T>, which supplies IUnknown.
//
//   class CThing : public CComObjectRootEx<CComMultiThreadModel>,
//                  public IThing {
//   public:
//     BEGIN_COM_MAP(CThing)
//       COM_INTERFACE_ENTRY(IThing)
//     END_COM_MAP()
//     STDMETHOD(DoIt)() override;
//   };
//   CComObject<CThing>* thing = nullptr;
//   HRESULT hr = CComObject<CThing>::CreateInstance(&thing);  // count 0
//
// The first entry of the map also answers IID_IUnknown.
#pragma once

#include "atlbase.h"

#include <climits>
#include <new>

// ---------------------------------------------------------------------------
// Thread models

class CComSingleThreadModel {
public:
  static ULONG Increment(LONG* value) noexcept { return ++*value; }
  static ULONG Decrement(LONG* value) noexcept { return --*value; }
  using AutoCriticalSection = CComFakeCriticalSection;
  using CriticalSection = CComFakeCriticalSection;
};

class CComMultiThreadModel {
public:
  static ULONG Increment(LONG* value) noexcept {
    return ::InterlockedIncrement(value);
  }
  static ULONG Decrement(LONG* value) noexcept {
    return ::InterlockedDecrement(value);
  }
  using AutoCriticalSection = CComAutoCriticalSection;
  using CriticalSection = CComCriticalSection;
};

// ---------------------------------------------------------------------------
// Interface map

// One interface of a class: its id and the conversion of the object to it.
// A null id ends the map.
struct _ATL_INTMAP_ENTRY {
  const IID* piid;
  void* (*cast)(void* object);
};

#define BEGIN_COM_MAP(x)                                                     \
public:                                                                      \
  typedef x _ComMapClass;                                                    \
  HRESULT _InternalQueryInterface(REFIID iid, void** ppv) noexcept {         \
    return InternalQueryInterface(this, _GetEntries(), iid, ppv);            \
  }                                                                          \
  IUnknown* GetUnknown() noexcept {                                          \
    return static_cast<IUnknown*>(_GetEntries()->cast(this));                \
  }                                                                          \
  static const _ATL_INTMAP_ENTRY* _GetEntries() noexcept {                   \
    static const _ATL_INTMAP_ENTRY entries[] = {

// The interface I, found by the id `iid`.
#define COM_INTERFACE_ENTRY_IID(iid, I)                                      \
  {&(iid), [](void* object) -> void* {                                       \
     return static_cast<I*>(static_cast<_ComMapClass*>(object));             \
   }},

#define COM_INTERFACE_ENTRY(I) COM_INTERFACE_ENTRY_IID(__uuidof(I), I)

// I reached through the base I2, where the class holds I more than once.
#define COM_INTERFACE_ENTRY2(I, I2)                                          \
  {&__uuidof(I), [](void* object) -> void* {                                 \
     return static_cast<I*>(                                                 \
         static_cast<I2*>(static_cast<_ComMapClass*>(object)));              \
   }},

#define END_COM_MAP()                                                        \
  {nullptr, nullptr}                                                         \
  }                                                                          \
  ;                                                                          \
  return entries;                                                            \
  }

// ---------------------------------------------------------------------------
// Object root

class CComObjectRootBase {
public:
  // Called by CreateInstance after construction, with the count held at one
  // so that a QueryInterface and Release in it do not destroy the object.
  // A failure destroys the object and is CreateInstance's result.
  HRESULT FinalConstruct() noexcept { return S_OK; }
  // Called when the object is destroyed (also after a failed
  // FinalConstruct), before the class's own destructor.
  void FinalRelease() noexcept {}

  // Finds `iid` in `entries` and hands out that interface with AddRef.
  static HRESULT InternalQueryInterface(void* object,
                                        const _ATL_INTMAP_ENTRY* entries,
                                        REFIID iid, void** ppv) noexcept {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (object == nullptr || entries == nullptr || entries->piid == nullptr)
      return E_NOINTERFACE;
    const _ATL_INTMAP_ENTRY* found = nullptr;
    if (::IsEqualIID(iid, __uuidof(IUnknown))) {
      found = entries;
    } else {
      for (const _ATL_INTMAP_ENTRY* entry = entries; entry->piid; ++entry) {
        if (::IsEqualIID(iid, *entry->piid)) {
          found = entry;
          break;
        }
      }
    }
    if (found == nullptr) return E_NOINTERFACE;
    IUnknown* unknown = static_cast<IUnknown*>(found->cast(object));
    unknown->AddRef();
    *ppv = unknown;
    return S_OK;
  }

  LONG m_dwRef = 0;
};

template <class ThreadModel>
class CComObjectRootEx : public CComObjectRootBase {
public:
  using _ThreadModel = ThreadModel;

  ULONG InternalAddRef() noexcept { return ThreadModel::Increment(&m_dwRef); }
  ULONG InternalRelease() noexcept {
    return ThreadModel::Decrement(&m_dwRef);
  }

  // The object's own lock, for the members of a multi-threaded object.
  void Lock() noexcept { m_critsec.Lock(); }
  void Unlock() noexcept { m_critsec.Unlock(); }

private:
  typename ThreadModel::AutoCriticalSection m_critsec;
};

// ---------------------------------------------------------------------------
// CComObject<Base>: the creatable object. The last Release deletes it.

template <class Base>
class CComObject : public Base {
public:
  typedef Base _BaseClass;

  explicit CComObject(void* = nullptr) {}
  virtual ~CComObject() {
    // Far from zero: a reference taken and dropped in FinalRelease must not
    // delete the object a second time.
    this->m_dwRef = LONG_MAX / 2;
    this->FinalRelease();
  }

  STDMETHOD_(ULONG, AddRef)() override { return this->InternalAddRef(); }
  STDMETHOD_(ULONG, Release)() override {
    ULONG count = this->InternalRelease();
    if (count == 0) delete this;
    return count;
  }
  STDMETHOD(QueryInterface)(REFIID iid, void** ppv) override {
    return this->_InternalQueryInterface(iid, ppv);
  }
  template <class Q>
  HRESULT QueryInterface(Q** pp) {
    return QueryInterface(__uuidof(Q), reinterpret_cast<void**>(pp));
  }

  // Creates the object with a reference count of 0: the caller takes the
  // first reference. On failure *pp is null.
  static HRESULT CreateInstance(CComObject<Base>** pp) noexcept {
    if (pp == nullptr) return E_POINTER;
    *pp = nullptr;
    CComObject<Base>* object = nullptr;
    try {
      object = new CComObject<Base>();
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    } catch (...) {
      return E_FAIL;
    }
    HRESULT hr = E_FAIL;
    object->InternalAddRef();
    try {
      hr = object->FinalConstruct();
    } catch (const std::bad_alloc&) {
      hr = E_OUTOFMEMORY;
    } catch (...) {
      hr = E_FAIL;
    }
    object->InternalRelease();
    if (FAILED(hr)) {
      delete object;
      return hr;
    }
    *pp = object;
    return hr;
  }
};
