/*
 * Answers automation calls on a COM control from tables and scripts rather than from real
 * hardware, and logs what was asked. A call enters at Invoke, where a matching fail rule decides
 * the result first; otherwise Dispatch checks the call against the member's row and picks a
 * scripted value, the last put value or a zero. Puts are remembered in one list that later reads,
 * the coordinates and the painted lamp draw on. Events go the other way, from Fire to the sinks
 * that Advise collected. The window exists only between DoVerb and its destruction, so hwnd_ may
 * be null at other times.
 */
#include "SimControl.h"

#include <olectl.h>

#include <cstdio>
#include <cstring>

#include "SimState.h"

namespace simctl {
namespace {

const char kWindowClass[] = "SimControlWindow";

// Finds the module holding this code by looking up the function's own address, which gives the
// right handle in a DLL as well as in an EXE. The reference count is left unchanged, so callers
// have nothing to free.
HINSTANCE ThisModule() {
  HMODULE h = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&ThisModule), &h);
  return h;
}

// Converts in two passes, the first asking for the byte count and the second filling the string.
// The length comes from SysStringLen, not a terminator, so embedded nulls survive. A null BSTR is
// a valid empty string in COM and gives "".
std::string Ansi(BSTR s) {
  if (s == nullptr) return "";
  int n = WideCharToMultiByte(CP_ACP, 0, s, static_cast<int>(SysStringLen(s)), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, s, static_cast<int>(SysStringLen(s)), &out[0], n, nullptr, nullptr);
  return out;
}

// The caller owns the returned BSTR and must free it or hand it on in a VARIANT or EXCEPINFO. Null
// means the allocation failed.
BSTR Bstr(const std::string& s) {
  int n = MultiByteToWideChar(CP_ACP, 0, s.c_str(), static_cast<int>(s.size()), nullptr, 0);
  // Passing no source text reserves n characters plus a terminator, to be filled by the second
  // conversion.
  BSTR b = SysAllocStringLen(nullptr, static_cast<UINT>(n));
  if (b) MultiByteToWideChar(CP_ACP, 0, s.c_str(), static_cast<int>(s.size()), b, n);
  return b;
}

// Renders one argument for the log so that its type can be told from the text. Only VT_I4 is
// written bare: 5 as VT_I4 gives "5", as VT_I2 "5:I2", and as VT_BSTR the quoted "5".
std::string ArgText(const VARIANT& in) {
  const VARIANT* v = &in;
  // Follows a single level of VT_VARIANT|VT_BYREF, the form in which some callers pass variables.
  // NotePut unwraps the same way, so the log and the stored value agree.
  if (V_VT(v) == (VT_VARIANT | VT_BYREF) && V_VARIANTREF(v)) v = V_VARIANTREF(v);
  char buf[64];
  switch (V_VT(v)) {
    case VT_I4:
      std::snprintf(buf, sizeof buf, "%ld", static_cast<long>(V_I4(v)));
      return buf;
    case VT_BSTR:
      return "\"" + Ansi(V_BSTR(v)) + "\"";
    case VT_BOOL:
      // VARIANT_TRUE is -1, so a caller that passes 1 is shown as BOOL(1) instead of TRUE, which
      // makes the odd value visible.
      if (V_BOOL(v) == VARIANT_TRUE) return "TRUE";
      if (V_BOOL(v) == VARIANT_FALSE) return "FALSE";
      std::snprintf(buf, sizeof buf, "BOOL(%d)", static_cast<int>(V_BOOL(v)));
      return buf;
    case VT_I2:
      std::snprintf(buf, sizeof buf, "%d:I2", static_cast<int>(V_I2(v)));
      return buf;
    case VT_UI1:
      std::snprintf(buf, sizeof buf, "%u:UI1", static_cast<unsigned>(V_UI1(v)));
      return buf;
    case VT_R4:
      // Nine significant digits for a float, and seventeen for the double below, are enough to
      // tell any two different values apart.
      std::snprintf(buf, sizeof buf, "%.9g:R4", static_cast<double>(V_R4(v)));
      return buf;
    case VT_R8:
      std::snprintf(buf, sizeof buf, "%.17g:R8", V_R8(v));
      return buf;
    case VT_ERROR:
      std::snprintf(buf, sizeof buf, "0x%08lX:ERROR", static_cast<unsigned long>(V_ERROR(v)));
      return buf;
    default:
      // Types without a case show their raw number, flags included: a VT_I4 passed by reference is
      // 16384 + 3, logged as vt16387.
      std::snprintf(buf, sizeof buf, "vt%u", static_cast<unsigned>(V_VT(v)));
      return buf;
  }
}

const char* Verb(WORD wFlags) {
  // Masks off all but the four call kinds. Method and get may arrive together, because some
  // callers can't tell a property read from a function call; other mixtures fall to "invoke".
  switch (wFlags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT |
                    DISPATCH_PROPERTYPUTREF)) {
    case DISPATCH_METHOD:
      return "method";
    case DISPATCH_PROPERTYGET:
      return "get";
    case DISPATCH_METHOD | DISPATCH_PROPERTYGET:
      return "method|get";
    case DISPATCH_PROPERTYPUT:
      return "put";
    case DISPATCH_PROPERTYPUTREF:
      return "putref";
    default:
      return "invoke";
  }
}

// A zero value of the member's type.
void DefaultValue(VARTYPE vt, Value* out) {
  // The type is kept even for a zero, since ToVariant picks the VARIANT type from it: a boolean
  // member reads as FALSE and a text member as an empty string.
  out->vt = vt;
  out->number = 0;
  out->text.clear();
}

// Treats the target as uninitialised and overwrites it without clearing. Types other than boolean,
// text and empty go out as VT_I4. On success the caller owns any BSTR placed in the result.
HRESULT ToVariant(const Value& value, VARIANT* out) {
  VariantInit(out);
  switch (value.vt) {
    case VT_BOOL:
      V_VT(out) = VT_BOOL;
      // Turns the stored 0 or 1 back into 0 or -1, the only two values COM defines for a boolean.
      V_BOOL(out) = value.number ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    case VT_BSTR:
      V_VT(out) = VT_BSTR;
      V_BSTR(out) = Bstr(value.text);
      return V_BSTR(out) ? S_OK : E_OUTOFMEMORY;
    case VT_EMPTY:
      return S_OK;
    default:
      V_VT(out) = VT_I4;
      V_I4(out) = value.number;
      return S_OK;
  }
}

// Reduces an incoming value to the three kinds that are stored: text, boolean or 32-bit integer.
// Returns false when the value can't be converted to an integer, for example when it is out of
// range.
bool FromVariant(const VARIANT& in, Value* out) {
  VARIANT v;
  VariantInit(&v);
  bool ok = true;
  // Text is tested before the numeric conversion, which would otherwise turn "12" into the number
  // 12 and make a later read return another type than was put.
  if (V_VT(&in) == VT_BSTR) {
    out->vt = VT_BSTR;
    out->text = Ansi(V_BSTR(&in));
  } else if (V_VT(&in) == VT_BOOL) {
    out->vt = VT_BOOL;
    out->number = V_BOOL(&in) != VARIANT_FALSE;
  } else if (SUCCEEDED(VariantChangeType(&v, const_cast<VARIANT*>(&in), 0, VT_I4))) {
    out->vt = VT_I4;
    out->number = V_I4(&v);
  } else {
    ok = false;
  }
  // The scratch variant is still empty unless the conversion ran, so clearing it is harmless on
  // each path.
  VariantClear(&v);
  return ok;
}

}  // namespace

// ---------------------------------------------------------------------------
// The connection point: shares the control's reference count.

class SimControl::Point final : public IConnectionPoint {
 public:
  // The owner pointer is not counted. It can't dangle, because the control deletes this object in
  // its own destructor.
  explicit Point(SimControl* owner) : owner_(owner) {}
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    // Only the point's own interfaces are answered. It is a separate COM object with its own
    // identity, and a client gets back to the control through GetConnectionPointContainer.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IConnectionPoint)) {
      *ppv = static_cast<IConnectionPoint*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  // Counting on the owner means that a client holding just the connection point still keeps the
  // whole control alive.
  STDMETHODIMP_(ULONG) AddRef() override { return owner_->AddRef(); }
  STDMETHODIMP_(ULONG) Release() override { return owner_->Release(); }
  STDMETHODIMP GetConnectionInterface(IID* pIID) override {
    if (pIID == nullptr) return E_POINTER;
    *pIID = *owner_->kind_.events;
    return S_OK;
  }
  STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** ppCPC) override {
    if (ppCPC == nullptr) return E_POINTER;
    *ppCPC = owner_;
    owner_->AddRef();
    return S_OK;
  }
  // Asks the sink for this kind's event interface and keeps the reference that QueryInterface
  // returns; Unadvise or the control's destructor gives it back. The pointer is used as IDispatch,
  // so the event interface has to be a dispinterface.
  STDMETHODIMP Advise(IUnknown* pUnkSink, DWORD* pdwCookie) override {
    if (pUnkSink == nullptr || pdwCookie == nullptr) return E_POINTER;
    IDispatch* dispatch = nullptr;
    if (FAILED(pUnkSink->QueryInterface(*owner_->kind_.events, reinterpret_cast<void**>(&dispatch))))
      return CONNECT_E_CANNOTCONNECT;
    *pdwCookie = owner_->nextCookie_++;
    // Sinks are appended, so Fire calls them in the order in which they connected.
    owner_->sinks_.push_back(Sink{*pdwCookie, dispatch});
    return S_OK;
  }
  STDMETHODIMP Unadvise(DWORD dwCookie) override {
    for (auto it = owner_->sinks_.begin(); it != owner_->sinks_.end(); ++it) {
      if (it->cookie == dwCookie) {
        IDispatch* dispatch = it->dispatch;
        // Erases the entry before releasing the sink, since Release can run foreign code that
        // calls back into this list. The pointer is copied first because the erase invalidates the
        // iterator.
        owner_->sinks_.erase(it);
        dispatch->Release();
        return S_OK;
      }
    }
    return CONNECT_E_NOCONNECTION;
  }
  STDMETHODIMP EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

 private:
  SimControl* owner_;
};

// ---------------------------------------------------------------------------

SimControl::SimControl(const Kind& kind) : kind_(kind), id_(0), point_(new Point(this)) {
  id_ = AddInstance(this);
}

// Runs from Release when the count reaches zero. The instance is taken off the register first, so
// it can't be looked up there while it is being torn down; then come the window, the references
// held on sinks and site, and the connection point.
SimControl::~SimControl() {
  RemoveInstance(id_);
  DestroyOwnWindow();
  for (Sink& s : sinks_) s.dispatch->Release();
  if (site_) site_->Release();
  delete point_;
}

void SimControl::LogCall(long result, const std::string& text) { Log(id_, kind_, result, text); }

// Fills a snapshot with copies, so nothing in it depends on the control's lifetime except the
// window handles. The structure is zeroed first, which leaves absent start-up words at 0.
void SimControl::GetInfo(SimControlInfo* out) const {
  *out = SimControlInfo{};
  out->instance = id_;
  std::snprintf(out->key, sizeof out->key, "%s", kind_.key);
  std::snprintf(out->name, sizeof out->name, "%s", kind_.name);
  out->clsid = *kind_.clsid;
  out->hwnd = hwnd_;
  out->parent = hwnd_ ? ::GetParent(hwnd_) : nullptr;
  out->ctrlId = hwnd_ ? GetDlgCtrlID(hwnd_) : 0;
  out->loaded = loaded_;
  // Holds the full size, while the bytes copied below stop at the capacity of the target array. A
  // reader can compare the two to see a cut.
  out->startupSize = static_cast<unsigned long>(startup_.size());
  std::memcpy(out->startup, startup_.data(), startup_.size() < sizeof out->startup ? startup_.size() : sizeof out->startup);
  // Decodes up to four complete little-endian words: bytes 10 27 00 00 in hex give 0x2710, or
  // 10000. With 10 bytes of data two words are set and the last two bytes appear only in the raw
  // copy.
  for (size_t w = 0; w < 4 && (w + 1) * 4 <= startup_.size(); ++w) {
    const unsigned char* p = &startup_[w * 4];
    out->startupWords[w] = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<unsigned long>(p[3]) << 24);
  }
  out->board = board_.value;
  out->axis = axis_.value;
  out->index = index_.value;
  out->resource = resource_.value;
  out->boardSet = board_.set;
  out->axisSet = axis_.set;
  out->indexSet = index_.set;
  out->resourceSet = resource_.set;
  out->connections = static_cast<int>(sinks_.size());
}

// ---------------------------------------------------------------------------
// IUnknown

STDMETHODIMP SimControl::QueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  // Each interface is a different base with its own pointer value, so the casts must name the
  // exact base. IUnknown always maps to the IDispatch base, because COM compares IUnknown pointers
  // to decide whether two interfaces belong to one object.
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch))
    *ppv = static_cast<IDispatch*>(this);
  else if (IsEqualIID(riid, IID_IConnectionPointContainer))
    *ppv = static_cast<IConnectionPointContainer*>(this);
  else if (IsEqualIID(riid, IID_IPersistStreamInit) || IsEqualIID(riid, IID_IPersist))
    *ppv = static_cast<IPersistStreamInit*>(this);
  else if (IsEqualIID(riid, IID_IOleObject))
    *ppv = static_cast<IOleObject*>(this);
  else if (IsEqualIID(riid, IID_IOleInPlaceObject) || IsEqualIID(riid, IID_IOleWindow))
    *ppv = static_cast<IOleInPlaceObject*>(this);
  else if (IsEqualIID(riid, IID_IProvideClassInfo2) || IsEqualIID(riid, IID_IProvideClassInfo))
    *ppv = static_cast<IProvideClassInfo2*>(this);
  if (*ppv == nullptr) return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

STDMETHODIMP_(ULONG) SimControl::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }

STDMETHODIMP_(ULONG) SimControl::Release() {
  // The new count is kept in a local because refs_ is gone after the delete.
  LONG n = InterlockedDecrement(&refs_);
  if (n == 0) delete this;
  return static_cast<ULONG>(n);
}

// ---------------------------------------------------------------------------
// IDispatch

STDMETHODIMP SimControl::GetTypeInfoCount(UINT* pctinfo) {
  // Zero tells clients that there is no type information, so they have to go through GetIDsOfNames
  // and Invoke.
  if (pctinfo == nullptr) return E_POINTER;
  *pctinfo = 0;
  return S_OK;
}

STDMETHODIMP SimControl::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) {
  if (ppTInfo) *ppTInfo = nullptr;
  return E_NOTIMPL;
}

// Only the first name, the member itself, can be resolved, and case is ignored as automation
// clients expect. Further names would be argument names; they get DISPID_UNKNOWN and make the call
// fail, though the first id is still filled in.
STDMETHODIMP SimControl::GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID, DISPID* rgDispId) {
  if (rgszNames == nullptr || rgDispId == nullptr || cNames == 0) return E_POINTER;
  HRESULT hr = S_OK;
  for (UINT n = 0; n < cNames; ++n) {
    rgDispId[n] = DISPID_UNKNOWN;
    if (n > 0) {
      hr = DISP_E_UNKNOWNNAME;  // no named arguments
      continue;
    }
    BSTR name = SysAllocString(rgszNames[n]);
    std::string text = Ansi(name);
    SysFreeString(name);
    const Member* m = nullptr;
    for (int i = 0; i < kind_.memberCount; ++i)
      if (lstrcmpiA(kind_.members[i].name, text.c_str()) == 0) m = &kind_.members[i];
    if (m)
      rgDispId[n] = m->dispid;
    else
      hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

// Handles a call in fixed order: describe it, look for a scripted failure, reject unknown members
// and malformed puts, then dispatch. Each path reaches the one log line, so failed calls are
// recorded too.
STDMETHODIMP SimControl::Invoke(DISPID dispIdMember, REFIID, LCID, WORD wFlags, DISPPARAMS* pDispParams,
                                VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) {
  if (puArgErr) *puArgErr = 0;
  DISPPARAMS none = {nullptr, nullptr, 0, 0};
  // A caller without arguments may pass null; an empty set spares the code below from testing for
  // it.
  if (pDispParams == nullptr) pDispParams = &none;
  const Member* member = FindMember(kind_, dispIdMember);

  // Arguments in call order (DISPPARAMS holds them last first).
  std::vector<const VARIANT*> args;
  std::string text = Verb(wFlags);
  // The text reads like "put 3 Name(5)", with "?" for an id that the kind doesn't have.
  text += " " + std::to_string(dispIdMember) + " " + (member ? member->name : "?") + "(";
  for (UINT i = 0; i < pDispParams->cArgs; ++i) {
    // With three arguments, i = 0 takes rgvarg[2] and i = 2 takes rgvarg[0]. The pointers refer to
    // the caller's array and are valid only during this call.
    args.push_back(&pDispParams->rgvarg[pDispParams->cArgs - 1 - i]);
    if (i) text += ",";
    text += ArgText(*args.back());
  }
  text += ")";
  bool put = (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
  // By the automation rules, the new value of a property put is a named argument with the id
  // DISPID_PROPERTYPUT. A put without it is marked in the log and rejected below.
  bool named = pDispParams->cNamedArgs == 1 && pDispParams->rgdispidNamedArgs &&
               pDispParams->rgdispidNamedArgs[0] == DISPID_PROPERTYPUT;
  if (put && !named) text += " unnamed";

  HRESULT hr = S_OK;
  Failure failure;
  // Rules come before the member check, so even an unknown id can be given a scripted result. A
  // put that fails here never reaches NotePut, and the previous value stays.
  if (MatchFailRule(id_, kind_, dispIdMember, &failure)) {
    hr = failure.hr;
    if (failure.exception || hr == DISP_E_EXCEPTION) {
      // Details in EXCEPINFO count only together with DISP_E_EXCEPTION, so this code replaces
      // whatever result the rule named. A rule that gives just the code gets E_FAIL and a generic
      // description.
      hr = DISP_E_EXCEPTION;
      if (pExcepInfo) {
        *pExcepInfo = EXCEPINFO{};
        pExcepInfo->wCode = failure.exception ? failure.wCode : 0;
        pExcepInfo->scode = failure.exception ? failure.scode : E_FAIL;
        std::string description = failure.exception
                                      ? failure.description
                                      : "scripted failure of dispid " + std::to_string(dispIdMember);
        // Ownership of both strings passes to the caller, who frees them as Fire does for its
        // sinks.
        pExcepInfo->bstrDescription = Bstr(description);
        pExcepInfo->bstrSource = Bstr("SimControls");
      }
    }
  } else if (member == nullptr) {
    hr = DISP_E_MEMBERNOTFOUND;
  } else if (put && !named) {
    hr = DISP_E_PARAMNOTFOUND;
  } else {
    hr = Dispatch(*member, wFlags, args, pVarResult);
  }
  // Logged after the outcome is known, so that the entry carries the final result.
  LogCall(hr, text);
  if (SUCCEEDED(hr) && put) InvalidateRect(hwnd_, nullptr, TRUE);
  return hr;
}

// Checks the call kind and argument count against the member's row, then produces the result. Puts
// end in NotePut; reads and methods with a result share the value lookup at the end.
HRESULT SimControl::Dispatch(const Member& member, WORD wFlags, const std::vector<const VARIANT*>& args,
                             VARIANT* pVarResult) {
  bool put = (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
  bool get = (wFlags & DISPATCH_PROPERTYGET) != 0;
  bool method = (wFlags & DISPATCH_METHOD) != 0;
  bool canPut = member.call == Call::Put || member.call == Call::PutGet;
  bool canGet = member.call == Call::Get || member.call == Call::PutGet;
  if (put) {
    if (!canPut) return DISP_E_MEMBERNOTFOUND;
    if (args.size() != 1) return DISP_E_BADPARAMCOUNT;
    NotePut(member.dispid, *args[0]);
    return S_OK;
  }
  // Flags of method|get work for both sorts of member: a readable property matches here, and a
  // method falls through to the next branch because canGet is false for it.
  if (get && canGet && args.empty()) {
    // found below
  } else if (method && member.call == Call::Method) {
    if (static_cast<int>(args.size()) != member.argCount) return DISP_E_BADPARAMCOUNT;
    // VT_EMPTY marks a method without a result; the caller's variant is still set to empty so that
    // it holds no stray content.
    if (member.type == VT_EMPTY) {
      if (pVarResult) VariantInit(pVarResult);
      return S_OK;
    }
  } else if (get && canGet) {
    // Reached when a readable property is given arguments, which is a wrong count and not a
    // missing member.
    return DISP_E_BADPARAMCOUNT;
  } else {
    return DISP_E_MEMBERNOTFOUND;
  }
  // The caller may discard the result, and the checks above have already run by then.
  if (pVarResult == nullptr) return S_OK;
  Value value;
  // A scripted value wins over the last put, and the last put over the zero. After a put of 7 a
  // plain read gives 7, unless a script sets 9 for that member.
  if (!FindScripted(id_, kind_, member.dispid, &value)) {
    DefaultValue(member.type, &value);
    for (auto& p : lastPuts_)
      if (p.first == member.dispid) value = p.second;
  }
  return ToVariant(value, pVarResult);
}

// Remembers a put value for later reads and, if the member is one of the kind's coordinates, for
// the snapshot and the painted text.
void SimControl::NotePut(long dispid, const VARIANT& in) {
  const VARIANT* v = &in;
  if (V_VT(v) == (VT_VARIANT | VT_BYREF) && V_VARIANTREF(v)) v = V_VARIANTREF(v);
  Value value;
  if (FromVariant(*v, &value)) {
    bool found = false;
    // Replaces an existing entry, so the list holds at most one value for a dispid and LampLit can
    // stop at its first match.
    for (auto& p : lastPuts_)
      if (p.first == dispid) {
        p.second = value;
        found = true;
      }
    if (!found) lastPuts_.emplace_back(dispid, value);
  }
  Coordinate* c = dispid == kind_.boardDispid      ? &board_
                  : dispid == kind_.axisDispid     ? &axis_
                  : dispid == kind_.indexDispid    ? &index_
                  : dispid == kind_.resourceDispid ? &resource_
                                                   : nullptr;
  // Text can't be a coordinate. It is still remembered above, but the coordinate keeps its earlier
  // state.
  if (c && value.vt != VT_BSTR) {
    c->value = value.number;
    c->set = true;
  }
}

// The arguments stay the caller's: the reversed array holds plain bitwise copies of the variants,
// and neither array is cleared here. Arguments 1, 2 go out as 2, 1 but are logged in call order.
HRESULT SimControl::Fire(DISPID dispid, std::vector<VARIANT>& args) {
  // DISPPARAMS holds the arguments last first.
  std::vector<VARIANT> reversed(args.rbegin(), args.rend());
  DISPPARAMS params = {reversed.empty() ? nullptr : reversed.data(), nullptr,
                       static_cast<UINT>(reversed.size()), 0};
  std::string text = "event " + std::to_string(dispid) + "(";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) text += ",";
    text += ArgText(args[i]);
  }
  text += ")";
  // The sinks may disconnect while they run: call a copy, each held.
  std::vector<IDispatch*> targets;
  for (Sink& s : sinks_) {
    s.dispatch->AddRef();
    targets.push_back(s.dispatch);
  }
  // A sink may drop the last outside reference to the control while handling the event. This
  // reference keeps the object alive until the log line is written.
  AddRef();
  HRESULT result = targets.empty() ? S_FALSE : S_OK;
  for (IDispatch* d : targets) {
    EXCEPINFO info = {};
    UINT argErr = 0;
    HRESULT hr = d->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr,
                           &info, &argErr);
    // A sink that raises an exception hands over these strings; freeing null is allowed, so no
    // test is needed.
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrHelpFile);
    // Keeps the first failure only, and goes on calling the remaining sinks.
    if (FAILED(hr) && SUCCEEDED(result)) result = hr;
    d->Release();
  }
  LogCall(result, text);
  Release();
  return result;
}

// ---------------------------------------------------------------------------
// IConnectionPointContainer

STDMETHODIMP SimControl::EnumConnectionPoints(IEnumConnectionPoints** ppEnum) {
  if (ppEnum) *ppEnum = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP SimControl::FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) {
  if (ppCP == nullptr) return E_POINTER;
  *ppCP = nullptr;
  // The kind's event interface is the only one with a connection point.
  if (!IsEqualIID(riid, *kind_.events)) return CONNECT_E_NOCONNECTION;
  *ppCP = point_;
  // Counts on the control directly, which is where the point's own AddRef leads as well.
  AddRef();
  return S_OK;
}

// ---------------------------------------------------------------------------
// IPersistStreamInit

STDMETHODIMP SimControl::GetClassID(CLSID* pClassID) {
  if (pClassID == nullptr) return E_POINTER;
  *pClassID = *kind_.clsid;
  return S_OK;
}

STDMETHODIMP SimControl::IsDirty() { return S_FALSE; }

// Reads the stream to its end in blocks of 256 bytes and keeps the bytes as they are for Save. The
// layout is not checked; the data is only read as words for logging and display.
STDMETHODIMP SimControl::Load(LPSTREAM pStm) {
  if (pStm == nullptr) return E_POINTER;
  std::vector<unsigned char> data;
  unsigned char buf[256];
  for (;;) {
    ULONG got = 0;
    HRESULT hr = pStm->Read(buf, sizeof buf, &got);
    // Appends just the bytes received, since a read may return fewer than asked for.
    data.insert(data.end(), buf, buf + got);
    if (FAILED(hr) || got == 0) break;
  }
  startup_ = data;
  loaded_ = 1;
  std::string text = "load(";
  // Whole words are logged as numbers, other lengths as a count: 16 bytes give four numbers, 10
  // bytes give "load(10 bytes)". No data at all gives "load()".
  if (data.size() % 4 == 0) {
    for (size_t w = 0; w < data.size() / 4; ++w) {
      const unsigned char* p = &data[w * 4];
      unsigned long v = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<unsigned long>(p[3]) << 24);
      if (w) text += ",";
      text += std::to_string(v);
    }
  } else {
    text += std::to_string(data.size()) + " bytes";
  }
  text += ")";
  LogCall(S_OK, text);
  return S_OK;
}

// Writes back exactly what Load read. After InitNew there is nothing to write, and the call
// succeeds without touching the stream.
STDMETHODIMP SimControl::Save(LPSTREAM pStm, BOOL) {
  if (pStm == nullptr) return E_POINTER;
  ULONG written = 0;
  return startup_.empty() ? S_OK
                          : pStm->Write(startup_.data(), static_cast<ULONG>(startup_.size()), &written);
}

STDMETHODIMP SimControl::GetSizeMax(ULARGE_INTEGER* pCbSize) {
  if (pCbSize == nullptr) return E_POINTER;
  pCbSize->QuadPart = startup_.size();
  return S_OK;
}

// The alternative to Load for a new control: it drops any earlier data and sets state 2, so that
// both ways of starting can be told apart.
STDMETHODIMP SimControl::InitNew() {
  startup_.clear();
  loaded_ = 2;
  LogCall(S_OK, "initnew()");
  return S_OK;
}

// ---------------------------------------------------------------------------
// IOleObject

STDMETHODIMP SimControl::SetClientSite(IOleClientSite* pClientSite) {
  // Takes the new reference before giving up the old one. If the same site is set again, the
  // reverse order could destroy it in between. Null just clears the site.
  if (pClientSite) pClientSite->AddRef();
  if (site_) site_->Release();
  site_ = pClientSite;
  return S_OK;
}

STDMETHODIMP SimControl::GetClientSite(IOleClientSite** ppClientSite) {
  if (ppClientSite == nullptr) return E_POINTER;
  *ppClientSite = site_;
  if (site_) site_->AddRef();
  return S_OK;
}

STDMETHODIMP SimControl::SetHostNames(LPCOLESTR, LPCOLESTR) { return S_OK; }

STDMETHODIMP SimControl::Close(DWORD) {
  // Only the window goes. The site, the sinks and the remembered values stay until the last
  // reference is released.
  DestroyOwnWindow();
  LogCall(S_OK, "close()");
  return S_OK;
}

STDMETHODIMP SimControl::SetMoniker(DWORD, IMoniker*) { return E_NOTIMPL; }
STDMETHODIMP SimControl::GetMoniker(DWORD, DWORD, IMoniker** ppmk) {
  if (ppmk) *ppmk = nullptr;
  return E_NOTIMPL;
}
STDMETHODIMP SimControl::InitFromData(IDataObject*, BOOL, DWORD) { return E_NOTIMPL; }
STDMETHODIMP SimControl::GetClipboardData(DWORD, IDataObject** ppDataObject) {
  if (ppDataObject) *ppDataObject = nullptr;
  return E_NOTIMPL;
}

// Creates the child window on the first showing verb. Further calls succeed without effect or log
// line while the window exists; after a close or deactivation the next one creates a new window.
STDMETHODIMP SimControl::DoVerb(LONG iVerb, LPMSG, IOleClientSite*, LONG, HWND hwndParent,
                                LPCRECT lprcPosRect) {
  if (iVerb != OLEIVERB_INPLACEACTIVATE && iVerb != OLEIVERB_SHOW && iVerb != OLEIVERB_UIACTIVATE)
    return OLEOBJ_S_INVALIDVERB;
  if (hwnd_ != nullptr) return S_OK;
  if (hwndParent == nullptr || lprcPosRect == nullptr) return E_INVALIDARG;
  // The static initialiser registers the window class once for all instances, and its failure is
  // remembered as well.
  static ATOM s_atom = [] {
    WNDCLASSA wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &SimControl::WndProc;
    wc.hInstance = ThisModule();
    wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
    wc.lpszClassName = kWindowClass;
    return RegisterClassA(&wc);
  }();
  if (s_atom == 0) return E_FAIL;
  const RECT& r = *lprcPosRect;
  // The control is passed as the creation parameter, from which WndProc attaches it to the window
  // during WM_NCCREATE.
  hwnd_ = CreateWindowExA(0, kWindowClass, kind_.name, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, r.left, r.top,
                          r.right - r.left, r.bottom - r.top, hwndParent, nullptr, ThisModule(), this);
  LogCall(hwnd_ ? S_OK : E_FAIL, "activate()");
  return hwnd_ ? S_OK : E_FAIL;
}

STDMETHODIMP SimControl::EnumVerbs(IEnumOLEVERB** ppEnum) {
  if (ppEnum) *ppEnum = nullptr;
  return E_NOTIMPL;
}
STDMETHODIMP SimControl::Update() { return S_OK; }
STDMETHODIMP SimControl::IsUpToDate() { return S_OK; }
STDMETHODIMP SimControl::GetUserClassID(CLSID* pClsid) { return GetClassID(pClsid); }
STDMETHODIMP SimControl::GetUserType(DWORD, LPOLESTR* pszUserType) {
  if (pszUserType) *pszUserType = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP SimControl::SetExtent(DWORD, SIZEL*) { return E_NOTIMPL; }

STDMETHODIMP SimControl::GetExtent(DWORD, SIZEL* psizel) {
  if (psizel == nullptr) return E_POINTER;
  SimControlInfo info;
  GetInfo(&info);
  // Words 2 and 3 of the start-up data are taken as width and height, the same pair that Paint
  // shows. They are 0 if the data is too short to contain them.
  psizel->cx = static_cast<LONG>(info.startupWords[2]);
  psizel->cy = static_cast<LONG>(info.startupWords[3]);
  return S_OK;
}

STDMETHODIMP SimControl::Advise(IAdviseSink*, DWORD* pdwConnection) {
  if (pdwConnection) *pdwConnection = 0;
  return E_NOTIMPL;
}
STDMETHODIMP SimControl::Unadvise(DWORD) { return E_NOTIMPL; }
STDMETHODIMP SimControl::EnumAdvise(IEnumSTATDATA** ppenumAdvise) {
  if (ppenumAdvise) *ppenumAdvise = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP SimControl::GetMiscStatus(DWORD, DWORD* pdwStatus) {
  // OLEMISC_SETCLIENTSITEFIRST asks the container to set the site before it calls Load or InitNew.
  if (pdwStatus == nullptr) return E_POINTER;
  *pdwStatus = OLEMISC_RECOMPOSEONRESIZE | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST |
               OLEMISC_INSIDEOUT | OLEMISC_CANTLINKINSIDE;
  return S_OK;
}

STDMETHODIMP SimControl::SetColorScheme(LOGPALETTE*) { return E_NOTIMPL; }

// ---------------------------------------------------------------------------
// IOleInPlaceObject

STDMETHODIMP SimControl::GetWindow(HWND* phwnd) {
  if (phwnd == nullptr) return E_POINTER;
  *phwnd = hwnd_;
  return hwnd_ ? S_OK : E_FAIL;
}

STDMETHODIMP SimControl::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

STDMETHODIMP SimControl::InPlaceDeactivate() {
  DestroyOwnWindow();
  return S_OK;
}

STDMETHODIMP SimControl::UIDeactivate() { return S_OK; }

// Moves an existing window; the clip rectangle is ignored. Without a window the rectangle is not
// kept, because DoVerb receives its own.
STDMETHODIMP SimControl::SetObjectRects(LPCRECT lprcPosRect, LPCRECT) {
  if (lprcPosRect == nullptr) return E_POINTER;
  if (hwnd_)
    MoveWindow(hwnd_, lprcPosRect->left, lprcPosRect->top, lprcPosRect->right - lprcPosRect->left,
               lprcPosRect->bottom - lprcPosRect->top, TRUE);
  return S_OK;
}

STDMETHODIMP SimControl::ReactivateAndUndo() { return E_NOTIMPL; }

// ---------------------------------------------------------------------------
// IProvideClassInfo2

STDMETHODIMP SimControl::GetClassInfo(ITypeInfo** ppTI) {
  if (ppTI) *ppTI = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP SimControl::GetGUID(DWORD dwGuidKind, GUID* pGUID) {
  if (pGUID == nullptr) return E_POINTER;
  // The only GUID on offer is that of the default event interface, by which a container learns
  // what to connect to.
  if (dwGuidKind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) return E_INVALIDARG;
  *pGUID = *kind_.events;
  return S_OK;
}

// ---------------------------------------------------------------------------
// The window

void SimControl::DestroyOwnWindow() {
  if (hwnd_ == nullptr) return;
  HWND h = hwnd_;
  // Detaches both directions before destroying, so messages sent during DestroyWindow find no
  // control. That matters in the destructor, where the object is already going away.
  hwnd_ = nullptr;
  SetWindowLongPtrA(h, GWLP_USERDATA, 0);
  DestroyWindow(h);
}

// Shared by all the control windows; the user data of each window leads to its object. It is null
// before WM_NCCREATE and after detaching, hence the tests.
LRESULT CALLBACK SimControl::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  auto* self = reinterpret_cast<SimControl*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint and EndPaint run even without a control, since they validate the window;
      // otherwise Windows would keep sending WM_PAINT.
      HDC hdc = BeginPaint(hwnd, &ps);
      if (self) self->Paint(hdc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      // Claims the background as erased, because Paint fills the whole client area itself. This
      // avoids flicker.
      return 1;
    case WM_NCDESTROY:
      // Destroyed from outside (its parent or a wrapper): forget it.
      if (self && self->hwnd_ == hwnd) self->hwnd_ = nullptr;
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
      break;
    default:
      break;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// The lamp follows the last value put to its member and is dark until one arrives. Scripted read
// values have no influence on it.
bool SimControl::LampLit() const {
  for (const auto& p : lastPuts_)
    if (p.first == kind_.lampDispid) return p.second.number != 0;
  return false;
}

void SimControl::PaintLamp(HDC hdc, const RECT& rc) {
  HBRUSH back = GetSysColorBrush(COLOR_BTNFACE);
  FillRect(hdc, &rc, back);
  const bool lit = LampLit();
  const int width = rc.right - rc.left, height = rc.bottom - rc.top;
  // Takes the largest circle that fits with a margin of 2 pixels. In a 40 by 24 area d is 20,
  // which puts the corner at x = 10 and y = 2.
  const int d = (width < height ? width : height) - 4;
  const int x = (rc.left + rc.right - d) / 2, y = (rc.top + rc.bottom - d) / 2;
  HBRUSH fill = CreateSolidBrush(lit ? RGB(40, 220, 60) : RGB(40, 70, 45));
  HPEN rim = CreatePen(PS_SOLID, 1, RGB(30, 30, 30));
  HGDIOBJ oldBrush = SelectObject(hdc, fill);
  HGDIOBJ oldPen = SelectObject(hdc, rim);
  Ellipse(hdc, x, y, x + d, y + d);
  if (lit) {
    // A highlight, so a lit lamp reads as lit in a grey screenshot too.
    HBRUSH shine = CreateSolidBrush(RGB(200, 255, 200));
    SelectObject(hdc, shine);
    SelectObject(hdc, GetStockObject(NULL_PEN));
    Ellipse(hdc, x + d / 4, y + d / 5, x + d / 2, y + d / 2);
    // A GDI object must not be deleted while selected, so the fill brush goes back in first. The
    // same reason puts the old brush and pen back before the final deletes.
    SelectObject(hdc, fill);
    DeleteObject(shine);
  }
  SelectObject(hdc, oldBrush);
  SelectObject(hdc, oldPen);
  DeleteObject(fill);
  DeleteObject(rim);
}

void SimControl::Paint(HDC hdc) {
  RECT rc;
  GetClientRect(hwnd_, &rc);
  // A lamp dispid of 0 or more makes the kind a lamp, drawn without text. In the same way, a
  // negative coordinate dispid below means that the kind lacks that coordinate.
  if (kind_.lampDispid >= 0) {
    PaintLamp(hdc, rc);
    return;
  }
  HBRUSH back = CreateSolidBrush(RGB(236, 242, 250));
  FillRect(hdc, &rc, back);
  DeleteObject(back);
  HBRUSH frame = CreateSolidBrush(RGB(60, 90, 140));
  FrameRect(hdc, &rc, frame);
  DeleteObject(frame);
  SetBkMode(hdc, TRANSPARENT);
  HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICA tm;
  GetTextMetricsA(hdc, &tm);
  int line = tm.tmHeight + 2;
  int y = 6;
  // Draws one line and moves y down by the font height plus 2 pixels, so the order of the calls is
  // the order on screen.
  auto text = [&](const std::string& s) {
    TextOutA(hdc, 8, y, s.c_str(), static_cast<int>(s.size()));
    y += line;
  };
  SetTextColor(hdc, RGB(20, 40, 90));
  text(std::string(kind_.name) + "  [stand-in #" + std::to_string(id_) + "]");
  SetTextColor(hdc, RGB(0, 0, 0));
  auto coord = [](const char* label, const Coordinate& c) {
    // A dash stands for a coordinate never set, which keeps it apart from one set to 0.
    return std::string(label) + " " + (c.set ? std::to_string(c.value) : std::string("-"));
  };
  std::string coords;
  if (kind_.boardDispid >= 0) coords += coord("Board", board_) + "   ";
  if (kind_.axisDispid >= 0) coords += coord("Axis", axis_) + "   ";
  if (kind_.indexDispid >= 0) coords += coord("Index", index_) + "   ";
  if (kind_.resourceDispid >= 0) coords += coord("Resource", resource_);
  if (!coords.empty()) text(coords);
  SimControlInfo info;
  GetInfo(&info);
  // Needs 16 bytes because the fourth word ends there. Shorter data is reported by its size alone.
  if (loaded_ == 1 && startup_.size() >= 16)
    text("Extent " + std::to_string(info.startupWords[2]) + " x " + std::to_string(info.startupWords[3]) +
         " (0.01 mm)");
  else
    text(loaded_ == 1 ? "Start-up data: " + std::to_string(startup_.size()) + " bytes" : "No start-up data");
  SelectObject(hdc, oldFont);
}

}  // namespace simctl
