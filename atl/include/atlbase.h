// COM smart pointers, strings, variants and critical sections.
// Interfaces used with CComPtr<T>::QueryInterface, CComQIPtr<T> or the COM
// map need an interface id for __uuidof: declare it with __CRT_UUID_DECL.
#pragma once

#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <cassert>
#include <cstring>
#include <memory>

#ifndef ATLASSERT
#define ATLASSERT(expr) assert(expr)
#endif

// ---------------------------------------------------------------------------
// Critical sections. Init reports failure instead of throwing; the automatic
// form initialises in its constructor.

class CComCriticalSection {
public:
  // Zeroing only gives the memory a known content; it doesn't make the section usable. Init must
  // succeed before Lock, and Term must follow once no thread uses it.
  CComCriticalSection() noexcept { std::memset(&m_sec, 0, sizeof(m_sec)); }

  // The spin count of 0 means that a thread finding the section taken waits without spinning
  // first.
  HRESULT Init() noexcept {
    return ::InitializeCriticalSectionAndSpinCount(&m_sec, 0)
               ? S_OK
               : HRESULT_FROM_WIN32(::GetLastError());
  }
  HRESULT Term() noexcept {
    ::DeleteCriticalSection(&m_sec);
    return S_OK;
  }
  // The owning thread may enter again without blocking, but each Lock needs its own Unlock before
  // another thread can get in.
  HRESULT Lock() noexcept {
    ::EnterCriticalSection(&m_sec);
    return S_OK;
  }
  HRESULT Unlock() noexcept {
    ::LeaveCriticalSection(&m_sec);
    return S_OK;
  }

  CRITICAL_SECTION m_sec;
};

class CComAutoCriticalSection : public CComCriticalSection {
public:
  CComAutoCriticalSection() noexcept { CComCriticalSection::Init(); }
  ~CComAutoCriticalSection() { CComCriticalSection::Term(); }
  // A CRITICAL_SECTION can't be moved or duplicated in memory, and a copy would also lead to two
  // deletions of one section.
  CComAutoCriticalSection(const CComAutoCriticalSection&) = delete;
  CComAutoCriticalSection& operator=(const CComAutoCriticalSection&) = delete;

private:
  // Construction and destruction own the section.
  HRESULT Init();
  HRESULT Term();
};

// For the single-threaded model: no locking at all.
class CComFakeCriticalSection {
public:
  // The methods match those of CComCriticalSection, so code that takes the section type as a
  // template parameter compiles with either.
  HRESULT Init() noexcept { return S_OK; }
  HRESULT Term() noexcept { return S_OK; }
  HRESULT Lock() noexcept { return S_OK; }
  HRESULT Unlock() noexcept { return S_OK; }
};

// ---------------------------------------------------------------------------
// CComPtr<T>: holds one reference to an interface.

template <class T>
class CComPtr {
public:
  // Construction
  CComPtr() noexcept = default;
  // Adds a reference of its own, so the caller still has to release the one it holds.
  CComPtr(T* lp) noexcept : p(lp) {
    if (p) p->AddRef();
  }
  CComPtr(const CComPtr& other) noexcept : CComPtr(other.p) {}
  // The reference changes hands without touching the count, and clearing the source stops its
  // destructor from releasing it.
  CComPtr(CComPtr&& other) noexcept : p(other.p) { other.p = nullptr; }
  ~CComPtr() {
    if (p) p->Release();
  }

  T* operator=(T* lp) noexcept {
    if (lp != p) {
      // The new object is referenced before the old one is released, because the old one may hold
      // the last reference to the new. The member is also switched first, so code run by that
      // final Release sees the new pointer.
      if (lp) lp->AddRef();
      T* old = p;
      p = lp;
      if (old) old->Release();
    }
    return p;
  }
  T* operator=(const CComPtr& other) noexcept { return *this = other.p; }
  T* operator=(CComPtr&& other) noexcept {
    // std::addressof is needed because this class overloads operator& to return the address of the
    // inner pointer.
    if (this != std::addressof(other)) {
      T* old = p;
      p = other.p;
      other.p = nullptr;
      if (old) old->Release();
    }
    return p;
  }

  // Attributes
  operator T*() const noexcept { return p; }
  T& operator*() const noexcept {
    ATLASSERT(p != nullptr);
    return *p;
  }
  T* operator->() const noexcept {
    ATLASSERT(p != nullptr);
    return p;
  }
  // For out-parameters: the pointer must be empty.
  T** operator&() noexcept {
    // Writing into a filled pointer would lose the reference it holds. The check exists only in
    // builds with assertions on.
    ATLASSERT(p == nullptr);
    return &p;
  }
  bool operator!() const noexcept { return p == nullptr; }
  bool operator==(T* other) const noexcept { return p == other; }
  bool operator!=(T* other) const noexcept { return p != other; }

  // True when both point to the same COM object (same IUnknown).
  bool IsEqualObject(IUnknown* other) const noexcept {
    if (p == nullptr && other == nullptr) return true;
    if (p == nullptr || other == nullptr) return false;
    CComPtr<IUnknown> mine;
    CComPtr<IUnknown> theirs;
    // COM promises a stable pointer only for queries for IUnknown; two other interface pointers to
    // one object may differ. Both sides are therefore queried before being compared, and the two
    // local pointers release what they receive.
    p->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&mine));
    other->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&theirs));
    return mine == theirs.p;
  }

  // Operations
  void Release() noexcept {
    T* old = p;
    if (old) {
      // The member is cleared before the call, so if releasing the object leads back to this
      // pointer, it is already empty and isn't released twice.
      p = nullptr;
      old->Release();
    }
  }
  // Takes over a reference without AddRef.
  void Attach(T* other) noexcept {
    // The old reference is dropped, while the incoming one is adopted as it is. The caller must
    // not release it afterwards.
    if (p) p->Release();
    p = other;
  }
  // Hands over the reference without Release.
  T* Detach() noexcept {
    T* old = p;
    p = nullptr;
    // The caller now owns the reference and must release it or attach it elsewhere.
    return old;
  }
  HRESULT CopyTo(T** pp) const noexcept {
    if (pp == nullptr) return E_POINTER;
    *pp = p;
    // The receiver gets a reference of its own. Copying an empty pointer also succeeds and stores
    // null, and whatever *pp held before is overwritten without a release.
    if (p) p->AddRef();
    return S_OK;
  }
  template <class Q>
  HRESULT QueryInterface(Q** pp) const noexcept {
    ATLASSERT(pp != nullptr && *pp == nullptr);
    // An empty pointer gives E_POINTER, so a caller needs no separate null test before querying.
    if (p == nullptr) return E_POINTER;
    return p->QueryInterface(__uuidof(Q), reinterpret_cast<void**>(pp));
  }
  HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer = nullptr,
                           DWORD context = CLSCTX_ALL) noexcept {
    ATLASSERT(p == nullptr);
    // Uses the address of the raw member, and COM stores a pointer there that is already
    // referenced, so no AddRef follows.
    return ::CoCreateInstance(clsid, outer, context, __uuidof(T),
                              reinterpret_cast<void**>(&p));
  }

  T* p = nullptr;
};

// CComQIPtr<T>: a CComPtr that queries for T when given another interface.
template <class T, const IID* piid = &__uuidof(T)>
class CComQIPtr : public CComPtr<T> {
public:
  CComQIPtr() noexcept = default;
  // The argument already has the right type, so it is only referenced and no query takes place.
  CComQIPtr(T* lp) noexcept : CComPtr<T>(lp) {}
  CComQIPtr(const CComQIPtr& other) noexcept : CComPtr<T>(other.p) {}
  CComQIPtr(IUnknown* unk) noexcept {
    // QueryInterface adds the reference itself. If the interface isn't supported the pointer stays
    // empty, so callers test it after construction.
    if (unk) unk->QueryInterface(*piid, reinterpret_cast<void**>(&this->p));
  }

  T* operator=(T* lp) noexcept { return CComPtr<T>::operator=(lp); }
  T* operator=(const CComQIPtr& other) noexcept {
    return CComPtr<T>::operator=(other.p);
  }
  T* operator=(IUnknown* unk) noexcept {
    T* found = nullptr;
    // The query runs before the old pointer is released, since the old object may be what keeps
    // unk alive. When the query fails, found is null and the assignment leaves this pointer empty.
    if (unk) unk->QueryInterface(*piid, reinterpret_cast<void**>(&found));
    this->Attach(found);
    return this->p;
  }
};

// IUnknown: every assignment queries, so the pointer held is the identity.
template <>
class CComQIPtr<IUnknown, &__uuidof(IUnknown)> : public CComPtr<IUnknown> {
public:
  CComQIPtr() noexcept = default;
  // In the general template the T* and IUnknown* constructors would have the same signature for
  // this type, so the specialisation provides a single one that queries.
  CComQIPtr(IUnknown* lp) noexcept {
    if (lp) lp->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&p));
  }
  // The other pointer already holds the identity, so adding a reference is enough and no second
  // query is made.
  CComQIPtr(const CComQIPtr& other) noexcept : CComPtr<IUnknown>(other.p) {}
  IUnknown* operator=(IUnknown* lp) noexcept {
    IUnknown* found = nullptr;
    if (lp) lp->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&found));
    Attach(found);
    return p;
  }
  IUnknown* operator=(const CComQIPtr& other) noexcept {
    return CComPtr<IUnknown>::operator=(other.p);
  }
};

// ---------------------------------------------------------------------------
// CComBSTR: owns one BSTR. The narrow constructor converts with the ANSI
// code page.

class CComBSTR {
public:
  CComBSTR() noexcept = default;
  // The text is copied up to its first null character. A null result can mean either null text or
  // a failed allocation.
  CComBSTR(LPCOLESTR text) noexcept
      : m_str(text ? ::SysAllocString(text) : nullptr) {}
  CComBSTR(LPCSTR text) noexcept : m_str(FromAnsi(text)) {}
  CComBSTR(const CComBSTR& other) noexcept : m_str(other.Copy()) {}
  CComBSTR(CComBSTR&& other) noexcept : m_str(other.m_str) {
    other.m_str = nullptr;
  }
  // SysFreeString accepts null, so an empty object needs no test.
  ~CComBSTR() { ::SysFreeString(m_str); }

  CComBSTR& operator=(const CComBSTR& other) noexcept {
    // The copy is made before Attach frees the old string. Copying a string onto itself is skipped
    // as needless work.
    if (this != std::addressof(other)) Attach(other.Copy());
    return *this;
  }
  CComBSTR& operator=(CComBSTR&& other) noexcept {
    if (this != std::addressof(other)) {
      Attach(other.m_str);
      other.m_str = nullptr;
    }
    return *this;
  }
  CComBSTR& operator=(LPCOLESTR text) noexcept {
    // Allocation comes before the old string is freed, so text may point into this object's own
    // buffer.
    Attach(text ? ::SysAllocString(text) : nullptr);
    return *this;
  }
  CComBSTR& operator=(LPCSTR text) noexcept {
    Attach(FromAnsi(text));
    return *this;
  }

  // Attributes
  unsigned int Length() const noexcept { return ::SysStringLen(m_str); }
  // The returned string is still owned by this object: the caller must not free it or keep it
  // beyond the object's lifetime.
  operator BSTR() const noexcept { return m_str; }
  // For out-parameters: the string must be empty.
  BSTR* operator&() noexcept {
    ATLASSERT(m_str == nullptr);
    return &m_str;
  }
  bool operator!() const noexcept { return m_str == nullptr; }

  // Operations
  BSTR Copy() const noexcept {
    // Copies by byte length rather than up to a terminator, so embedded null characters and an odd
    // number of bytes are preserved.
    return m_str ? ::SysAllocStringByteLen(reinterpret_cast<const char*>(m_str),
                                           ::SysStringByteLen(m_str))
                 : nullptr;
  }
  void Empty() noexcept {
    ::SysFreeString(m_str);
    m_str = nullptr;
  }
  void Attach(BSTR other) noexcept {
    // Attaching the string already held must do nothing; freeing it first would leave the member
    // pointing at released memory.
    if (other != m_str) {
      ::SysFreeString(m_str);
      m_str = other;
    }
  }
  BSTR Detach() noexcept {
    BSTR old = m_str;
    m_str = nullptr;
    return old;
  }

  BSTR m_str = nullptr;

private:
  static BSTR FromAnsi(LPCSTR text) noexcept {
    if (text == nullptr) return nullptr;
    // With -1 as the input length the count includes the terminator: "abc" gives 4.
    int length = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (length <= 0) return nullptr;
    // SysAllocStringLen adds room for a terminator by itself, so for "abc" 3 characters are
    // requested, and the 4 written by the second conversion still fit.
    BSTR result = ::SysAllocStringLen(nullptr, length - 1);
    if (result) ::MultiByteToWideChar(CP_ACP, 0, text, -1, result, length);
    return result;
  }
};

// ---------------------------------------------------------------------------
// CComVariant: a VARIANT that clears itself.

class CComVariant : public VARIANT {
public:
  CComVariant() noexcept { ::VariantInit(this); }
  // VariantInit must come first because VariantCopy clears its destination, and clearing random
  // memory could free a pointer that was never valid.
  CComVariant(const VARIANT& other) noexcept {
    ::VariantInit(this);
    ::VariantCopy(this, const_cast<VARIANT*>(&other));
  }
  CComVariant(const CComVariant& other) noexcept
      : CComVariant(static_cast<const VARIANT&>(other)) {}
  CComVariant(bool value) noexcept {
    ::VariantInit(this);
    vt = VT_BOOL;
    // Automation's true value is -1, with all 16 bits set, so a plain C++ true, which is 1, must
    // be translated.
    boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  }
  CComVariant(int value) noexcept : CComVariant(static_cast<long>(value)) {}
  CComVariant(long value) noexcept {
    ::VariantInit(this);
    vt = VT_I4;
    lVal = value;
  }
  CComVariant(double value) noexcept {
    ::VariantInit(this);
    vt = VT_R8;
    dblVal = value;
  }
  CComVariant(LPCOLESTR text) noexcept {
    ::VariantInit(this);
    vt = VT_BSTR;
    // Null text gives a VT_BSTR variant with a null string, not an empty variant; Automation
    // treats such a string as having zero length.
    bstrVal = text ? ::SysAllocString(text) : nullptr;
  }
  CComVariant(LPCSTR text) noexcept {
    ::VariantInit(this);
    vt = VT_BSTR;
    // The temporary converts the text and then gives the string up, so its destructor frees
    // nothing and the variant becomes the owner.
    bstrVal = CComBSTR(text).Detach();
  }
  CComVariant(IDispatch* dispatch) noexcept {
    ::VariantInit(this);
    vt = VT_DISPATCH;
    pdispVal = dispatch;
    // VariantClear releases the interface later, so the variant needs a reference of its own.
    if (dispatch) dispatch->AddRef();
  }
  ~CComVariant() { ::VariantClear(this); }

  CComVariant& operator=(const CComVariant& other) noexcept {
    if (this != std::addressof(other)) Copy(&other);
    return *this;
  }
  CComVariant& operator=(const VARIANT& other) noexcept {
    // The cast brings both sides to VARIANT pointers, so assigning this object through a base
    // reference is recognised as self-assignment.
    if (static_cast<const VARIANT*>(this) != &other) Copy(&other);
    return *this;
  }

  // Operations
  HRESULT Clear() noexcept { return ::VariantClear(this); }
  HRESULT Copy(const VARIANT* source) noexcept {
    return ::VariantCopy(this, const_cast<VARIANT*>(source));
  }
  HRESULT ChangeType(VARTYPE type, const VARIANT* source = nullptr) noexcept {
    // Without a source the value is converted in place, which VariantChangeType permits.
    VARIANT* from = const_cast<VARIANT*>(source ? source : this);
    return ::VariantChangeType(this, from, 0, type);
  }
  // Takes over the contents of `source`, which is left empty.
  HRESULT Attach(VARIANT* source) noexcept {
    if (source == nullptr) return E_POINTER;
    // Frees the present contents before they are overwritten. If that fails, for example because
    // of a locked array, the source still owns its value.
    HRESULT hr = Clear();
    if (FAILED(hr)) return hr;
    std::memcpy(static_cast<VARIANT*>(this), source, sizeof(VARIANT));
    // After the bitwise copy both variants refer to the same resource. Resetting only the type
    // drops the source's claim without freeing it.
    source->vt = VT_EMPTY;
    return S_OK;
  }
  // Hands the contents to `target`, clearing it first.
  HRESULT Detach(VARIANT* target) noexcept {
    if (target == nullptr) return E_POINTER;
    // The target must already be an initialised VARIANT, because clearing reads its type to decide
    // what to free.
    HRESULT hr = ::VariantClear(target);
    if (FAILED(hr)) return hr;
    std::memcpy(target, static_cast<VARIANT*>(this), sizeof(VARIANT));
    // Ownership has passed to the target, so this object's destructor finds nothing to release.
    vt = VT_EMPTY;
    return S_OK;
  }
};
