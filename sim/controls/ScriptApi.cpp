// The class objects and the SimControls_* scripting functions.
#define SIMCONTROLS_BUILD
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "SimControl.h"
#include "SimState.h"
#include "sim_controls.h"

namespace simctl {
namespace {

// One static class object per kind; it never goes away.
class Factory : public IClassFactory {
 public:
  // Keeps a reference, not a copy, so the kind must outlive the factory. The rows of kKinds do.
  explicit Factory(const Kind& kind) : kind_(kind) {}
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
      *ppv = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  // Fixed values and no counting: clients may balance AddRef and Release as usual, but no Release
  // destroys the object. That is also why QueryInterface hands out the pointer without calling
  // AddRef.
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  STDMETHODIMP CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    // Aggregation is refused after the out-pointer has been cleared, so the caller sees null on
    // this failure too.
    if (pUnkOuter != nullptr) return CLASS_E_NOAGGREGATION;
    SimControl* control = new (std::nothrow) SimControl(kind_);
    if (control == nullptr) return E_OUTOFMEMORY;
    HRESULT hr = control->QueryInterface(riid, ppv);
    // Gives up the creator's reference. On success the one taken by QueryInterface keeps the
    // control for the caller; if the interface was refused, no reference is left.
    control->Release();
    return hr;
  }
  STDMETHODIMP LockServer(BOOL) override { return S_OK; }

 private:
  const Kind& kind_;
};

// The mutex guards both vectors. A non-empty cookie list is what marks the classes as registered;
// the factories outlive a revoke and are used again.
struct Registration {
  std::mutex mutex;
  std::vector<Factory*> factories;  // one per kind, made once
  std::vector<DWORD> cookies;
};

// Allocated once and deliberately not deleted, so no destructor runs at process exit while a late
// caller may still need the mutex.
Registration& GetRegistration() {
  static Registration* r = new Registration;
  return *r;
}

// Clears the whole record first, then copies the strings with truncation, so both are terminated
// even if a name is too long.
void CopyKind(const Kind& k, SimControlKindInfo* out) {
  *out = SimControlKindInfo{};
  std::snprintf(out->key, sizeof out->key, "%s", k.key);
  std::snprintf(out->name, sizeof out->name, "%s", k.name);
  out->clsid = *k.clsid;
}

bool KnownKindOrNull(const char* kind) { return kind == nullptr || FindKind(kind) != nullptr; }

// Checks the target of a script. A nonzero instance must be live, and the kind is then ignored;
// with instance 0 the kind must exist, or be null for all kinds. So (0, "adc") passes and (0,
// "abc") does not.
bool Known(int instance, const char* kind) {
  if (instance != 0) return FindInstance(instance) != nullptr;
  return KnownKindOrNull(kind);
}

BSTR ToBstr(const char* s) {
  // The length -1 makes the count include the terminator: "abc" gives 4. SysAllocStringLen adds
  // room for a terminator itself, so 3 characters are requested and the second conversion may
  // write all 4. A failed conversion gives 0 and ends as an empty string.
  int n = MultiByteToWideChar(CP_ACP, 0, s, -1, nullptr, 0);
  BSTR b = SysAllocStringLen(nullptr, static_cast<UINT>(n > 0 ? n - 1 : 0));
  if (b && n > 0) MultiByteToWideChar(CP_ACP, 0, s, -1, b, n);
  return b;
}

}  // namespace
}  // namespace simctl

using namespace simctl;

SIMCONTROLS_API int __cdecl SimControls_RegisterAll(void) {
  Registration& r = GetRegistration();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (!r.cookies.empty()) return 1;
  if (r.factories.empty())
    for (int i = 0; i < KindCount(); ++i) r.factories.push_back(new Factory(Kinds()[i]));
  bool ok = true;
  for (int i = 0; i < KindCount(); ++i) {
    DWORD cookie = 0;
    // Factory i was built from row i, so one index must serve both arrays. COM must already be
    // initialized on the calling thread.
    HRESULT hr = CoRegisterClassObject(*Kinds()[i].clsid, r.factories[static_cast<size_t>(i)],
                                       CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie);
    if (SUCCEEDED(hr))
      r.cookies.push_back(cookie);
    else
      ok = false;
  }
  return ok ? 1 : 0;
}

// Clearing the cookies lets a later SimControls_RegisterAll register again. Controls already
// created are not touched.
SIMCONTROLS_API void __cdecl SimControls_RevokeAll(void) {
  Registration& r = GetRegistration();
  std::lock_guard<std::mutex> lock(r.mutex);
  for (DWORD cookie : r.cookies) CoRevokeClassObject(cookie);
  r.cookies.clear();
}

// Drops the log and the scripted behaviour only; registrations and live controls remain.
SIMCONTROLS_API void __cdecl SimControls_Reset(void) {
  LogClear();
  ClearScripts();
}

SIMCONTROLS_API int __cdecl SimControls_KindCount(void) { return KindCount(); }

SIMCONTROLS_API int __cdecl SimControls_GetKind(int index, SimControlKindInfo* out) {
  if (out == nullptr || index < 0 || index >= KindCount()) return 0;
  CopyKind(Kinds()[index], out);
  return 1;
}

SIMCONTROLS_API int __cdecl SimControls_FindKind(const char* key, SimControlKindInfo* out) {
  const Kind* k = FindKind(key);
  if (k == nullptr || out == nullptr) return 0;
  CopyKind(*k, out);
  return 1;
}

SIMCONTROLS_API int __cdecl SimControls_LiveCount(void) { return static_cast<int>(Instances().size()); }

// Returns the number of live controls, not the number written. With five live and a capacity of 2,
// two ids are stored and 5 is returned; a null array just asks for the count.
SIMCONTROLS_API int __cdecl SimControls_ListInstances(int* ids, int capacity) {
  auto all = Instances();
  for (int i = 0; ids != nullptr && i < capacity && i < static_cast<int>(all.size()); ++i)
    ids[i] = all[static_cast<size_t>(i)].first;
  return static_cast<int>(all.size());
}

SIMCONTROLS_API int __cdecl SimControls_FindInstance(HWND parent, int ctrlId) {
  for (auto& p : Instances()) {
    HWND h = p.second->hwnd();
    // Only a direct child of the given parent matches. Controls without a window are skipped
    // first.
    if (h != nullptr && ::GetParent(h) == parent && GetDlgCtrlID(h) == ctrlId) return p.first;
  }
  return 0;
}

SIMCONTROLS_API int __cdecl SimControls_FromWindow(HWND hwnd) {
  // Without this check, a null handle would match a control that has no window.
  if (hwnd == nullptr) return 0;
  for (auto& p : Instances())
    if (p.second->hwnd() == hwnd) return p.first;
  return 0;
}

SIMCONTROLS_API int __cdecl SimControls_GetInfo(int instance, SimControlInfo* out) {
  SimControl* c = FindInstance(instance);
  if (c == nullptr || out == nullptr) return 0;
  c->GetInfo(out);
  return 1;
}

SIMCONTROLS_API int __cdecl SimControls_CallCount(int instance) { return LogCount(instance); }

SIMCONTROLS_API int __cdecl SimControls_GetCall(int instance, int index, SimCall* out) {
  return LogGet(instance, index, out) ? 1 : 0;
}

SIMCONTROLS_API int __cdecl SimControls_CountCalls(int instance, const char* prefix) {
  return LogCountPrefix(instance, prefix);
}

SIMCONTROLS_API void __cdecl SimControls_ClearLog(void) { LogClear(); }

SIMCONTROLS_API int __cdecl SimControls_FailDispid(int instance, const char* kind, long dispid, long hr,
                                                   int count) {
  if (!Known(instance, kind) || count < -1) return 0;
  // With an instance given, the kind is dropped, so the rule is tied to that one control.
  AddFailRule(instance, instance ? nullptr : kind, dispid, Failure{hr, false, 0, 0, ""}, count);
  return 1;
}

SIMCONTROLS_API int __cdecl SimControls_FailDispidException(int instance, const char* kind, long dispid,
                                                            unsigned short wCode, long scode,
                                                            const char* description, int count) {
  if (!Known(instance, kind) || count < -1) return 0;
  // The call's result is fixed as DISP_E_EXCEPTION; the caller's wCode, scode and description
  // travel as the exception's details. A null description becomes an empty one.
  AddFailRule(instance, instance ? nullptr : kind, dispid,
              Failure{DISP_E_EXCEPTION, true, wCode, scode, description ? description : ""}, count);
  return 1;
}

SIMCONTROLS_API int __cdecl SimControls_SetPropertyLong(int instance, const char* kind, long dispid,
                                                        long value) {
  if (!Known(instance, kind)) return 0;
  Value v;
  v.vt = VT_I4;
  v.number = value;
  SetScripted(instance, instance ? nullptr : kind, dispid, v);
  return 1;
}

SIMCONTROLS_API int __cdecl SimControls_SetPropertyBool(int instance, const char* kind, long dispid,
                                                        int value) {
  if (!Known(instance, kind)) return 0;
  Value v;
  v.vt = VT_BOOL;
  // Stored as 0 or 1, so a value of 5 becomes 1. This is not the -1 of VARIANT_TRUE.
  v.number = value != 0;
  SetScripted(instance, instance ? nullptr : kind, dispid, v);
  return 1;
}

SIMCONTROLS_API int __cdecl SimControls_SetPropertyText(int instance, const char* kind, long dispid,
                                                        const char* text) {
  // A null text is refused here, whereas SimControls_FireEvent turns one into an empty string.
  if (!Known(instance, kind) || text == nullptr) return 0;
  Value v;
  v.vt = VT_BSTR;
  v.text = text;
  SetScripted(instance, instance ? nullptr : kind, dispid, v);
  return 1;
}

// Builds one VARIANT per letter of argTypes, in call order: "sl" reads a string, then a long. The
// variadic arguments must match the letters exactly, as nothing else gives their types. A null
// argTypes fires the event without arguments.
SIMCONTROLS_API long __cdecl SimControls_FireEvent(int instance, long dispid, const char* argTypes, ...) {
  SimControl* c = FindInstance(instance);
  if (c == nullptr) return E_INVALIDARG;
  std::vector<VARIANT> args;
  bool ok = true;
  va_list ap;
  va_start(ap, argTypes);
  for (const char* t = argTypes ? argTypes : ""; *t && ok; ++t) {
    VARIANT v;
    VariantInit(&v);
    switch (*t) {
      case 's': {
        const char* s = va_arg(ap, const char*);
        V_VT(&v) = VT_BSTR;
        V_BSTR(&v) = ToBstr(s ? s : "");
        break;
      }
      case 'l':
        V_VT(&v) = VT_I4;
        V_I4(&v) = va_arg(ap, long);
        break;
      case 'b':
        V_VT(&v) = VT_BOOL;
        // A bool is read as int because variadic arguments are promoted.
        V_BOOL(&v) = va_arg(ap, int) ? VARIANT_TRUE : VARIANT_FALSE;
        break;
      case 'd':
        V_VT(&v) = VT_R8;
        V_R8(&v) = va_arg(ap, double);
        break;
      default:
        // An unknown letter ends the loop, since an argument of unknown type cannot be stepped
        // over. The event is not fired and E_INVALIDARG is returned.
        ok = false;
        continue;
    }
    args.push_back(v);
  }
  va_end(ap);
  // The instance may be released by a sink: held for the call.
  HRESULT hr = E_INVALIDARG;
  if (ok) {
    c->AddRef();
    hr = c->Fire(dispid, args);
    c->Release();
  }
  // Runs on failure too, so strings built before a bad letter are freed. The arguments belong to
  // this function throughout.
  for (VARIANT& v : args) VariantClear(&v);
  return hr;
}
