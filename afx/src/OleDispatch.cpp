// Calling a hosted control by dispatch id, and the event-sink maps.
#include "AfxImpl.h"

#include "afxdisp.h"

#include <string.h>

namespace {

// Passing -1 makes the converter count the terminator too, so "abc" gives n = 4 while the BSTR is
// allocated for 3 characters. SysAllocStringLen reserves its own terminator slot, which the second
// conversion fills. Null converts like an empty string. The caller owns the result.
BSTR AnsiToBstr(LPCSTR lpsz) {
  if (lpsz == nullptr) lpsz = "";
  int n = MultiByteToWideChar(CP_ACP, 0, lpsz, -1, nullptr, 0);
  BSTR b = SysAllocStringLen(nullptr, static_cast<UINT>(n > 0 ? n - 1 : 0));
  if (b == nullptr) AfxThrowMemoryException();
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, lpsz, -1, b, n);
  return b;
}

// The length comes from the BSTR prefix, so embedded nulls survive and no terminator is counted.
// The BSTR still belongs to the caller afterwards.
CString BstrToAnsi(BSTR b) {
  CString text;
  if (b == nullptr) return text;
  int nLen = static_cast<int>(SysStringLen(b));
  int n = WideCharToMultiByte(CP_ACP, 0, b, nLen, nullptr, 0, nullptr, nullptr);
  WideCharToMultiByte(CP_ACP, 0, b, nLen, text.GetBufferSetLength(n), n, nullptr, nullptr);
  text.ReleaseBuffer(n);
  return text;
}

// Clears the argument variants when the call ends, thrown or not.
struct ArgList {
  // Each element must be initialised before anything can throw, because the destructor clears them
  // all.
  std::vector<VARIANT> vars;
  ~ArgList() {
    for (VARIANT& v : vars) VariantClear(&v);
  }
};

// Reads one argument of type vt from the list into *pVar.
void LoadArg(VARTYPE vt, va_list& argList, VARIANT* pVar) {
  // The va_arg types follow the default promotions: short and BYTE arrive as int, and float
  // arrives as double. Reading the narrow type instead would be undefined and could upset the
  // arguments after it.
  switch (vt) {
    case VT_I2:
      V_VT(pVar) = VT_I2;
      V_I2(pVar) = static_cast<SHORT>(va_arg(argList, int));
      break;
    case VT_I4:
      V_VT(pVar) = VT_I4;
      V_I4(pVar) = va_arg(argList, long);
      break;
    case VT_R4:
      V_VT(pVar) = VT_R4;
      V_R4(pVar) = static_cast<float>(va_arg(argList, double));
      break;
    case VT_R8:
      V_VT(pVar) = VT_R8;
      V_R8(pVar) = va_arg(argList, double);
      break;
    case VT_BSTR:
      // The string is made before the type is set. If the allocation throws, the variant is still
      // VT_EMPTY and the cleanup has no bad pointer to free.
      V_BSTR(pVar) = AnsiToBstr(va_arg(argList, LPCSTR));
      V_VT(pVar) = VT_BSTR;
      break;
    case VT_BOOL:
      V_VT(pVar) = VT_BOOL;
      // Automation's true is -1 in 16 bits, so a BOOL of 1 has to be mapped, not copied.
      V_BOOL(pVar) = va_arg(argList, BOOL) ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    case VT_ERROR:
      V_VT(pVar) = VT_ERROR;
      V_ERROR(pVar) = va_arg(argList, SCODE);
      break;
    case VT_UI1:
      V_VT(pVar) = VT_UI1;
      V_UI1(pVar) = static_cast<BYTE>(va_arg(argList, int));
      break;
    case VT_VARIANT: {
      const VARIANT* pSrc = va_arg(argList, const VARIANT*);
      if (pSrc == nullptr) {
        V_VT(pVar) = VT_ERROR;
        V_ERROR(pVar) = DISP_E_PARAMNOTFOUND;  // an omitted optional argument
      } else {
        // A deep copy lets ArgList clear its variant without touching the strings or interfaces of
        // the caller's one.
        HRESULT hr = VariantCopy(pVar, const_cast<VARIANT*>(pSrc));
        if (FAILED(hr)) AfxThrowOleException(hr);
      }
      break;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN: {
      IUnknown* p = va_arg(argList, IUnknown*);
      // This reference balances the Release that VariantClear performs when the argument list is
      // destroyed. Both interface types share one union slot, so V_UNKNOWN serves for VT_DISPATCH
      // as well.
      if (p) p->AddRef();
      V_VT(pVar) = vt;
      V_UNKNOWN(pVar) = p;
      break;
    }
    default:
      AfxThrowOleException(DISP_E_BADVARTYPE);
  }
}

// Stores the result (already of type vtRet) where pvRet points.
void StoreResult(VARIANT* pResult, VARTYPE vtRet, void* pvRet) {
  // The cast trusts vtRet, so pvRet must point at the matching C++ type. For VT_BSTR that is an
  // already constructed CString, and for VT_BOOL a full-width BOOL.
  switch (vtRet) {
    case VT_I2:
      *static_cast<short*>(pvRet) = V_I2(pResult);
      break;
    case VT_I4:
      *static_cast<long*>(pvRet) = V_I4(pResult);
      break;
    case VT_R4:
      *static_cast<float*>(pvRet) = V_R4(pResult);
      break;
    case VT_R8:
      *static_cast<double*>(pvRet) = V_R8(pResult);
      break;
    case VT_BOOL:
      *static_cast<BOOL*>(pvRet) = V_BOOL(pResult) != VARIANT_FALSE;
      break;
    case VT_ERROR:
      *static_cast<SCODE*>(pvRet) = V_ERROR(pResult);
      break;
    case VT_UI1:
      *static_cast<BYTE*>(pvRet) = V_UI1(pResult);
      break;
    case VT_BSTR:
      *static_cast<CString*>(pvRet) = BstrToAnsi(V_BSTR(pResult));
      break;
    case VT_VARIANT:
      // The caller owns the copy.
      *static_cast<VARIANT*>(pvRet) = *pResult;
      // Emptying the source turns the bitwise copy into a transfer. Without it, the VariantClear
      // at the end of InvokeHelperV would free what the caller has just received.
      VariantInit(pResult);
      return;
    // The reference moves to the caller without an AddRef, so the caller has to release it.
    case VT_DISPATCH:
    case VT_UNKNOWN:
      *static_cast<IUnknown**>(pvRet) = V_UNKNOWN(pResult);
      VariantInit(pResult);
      return;
    default:
      break;
  }
}

// Only DISP_E_EXCEPTION comes with a filled EXCEPINFO; other codes become a plain OLE exception.
[[noreturn]] void ThrowDispatchFailure(HRESULT hr, EXCEPINFO& info) {
  if (hr != DISP_E_EXCEPTION) AfxThrowOleException(hr);
  // A server may postpone filling in the texts, so this has to run before the strings are read.
  if (info.pfnDeferredFillIn != nullptr) info.pfnDeferredFillIn(&info);
  auto* e = new COleDispatchException(nullptr, info.dwHelpContext, info.wCode);
  e->m_strDescription = BstrToAnsi(info.bstrDescription);
  e->m_strSource = BstrToAnsi(info.bstrSource);
  e->m_strHelpFile = BstrToAnsi(info.bstrHelpFile);
  if (info.scode != 0) e->m_scError = info.scode;
  // Whoever calls Invoke owns these strings. They are freed once the exception holds its own
  // copies.
  SysFreeString(info.bstrDescription);
  SysFreeString(info.bstrSource);
  SysFreeString(info.bstrHelpFile);
  throw e;
}

}  // namespace

// Each byte of pbParamInfo is the VARTYPE of one argument, and a zero byte ends the list. A null
// list means no arguments.
void CWnd::InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo,
                         va_list argList) {
  // Without a control site the call does nothing and *pvRet keeps its old value, whereas a site
  // without a dispatch interface throws.
  if (m_pCtrlSite == nullptr) return;
  IDispatch* pDispatch = m_pCtrlSite->GetDispatch();
  if (pDispatch == nullptr) AfxThrowOleException(E_NOINTERFACE);

  // DISPPARAMS holds the arguments last first.
  size_t nArgs = pbParamInfo ? strlen(reinterpret_cast<const char*>(pbParamInfo)) : 0;
  ArgList args;
  args.vars.resize(nArgs);
  for (VARIANT& v : args.vars) VariantInit(&v);
  // The va_list can only be read forwards, so the slots are filled from the back: of three
  // arguments, the first goes to vars[2] and the third to vars[0].
  for (size_t i = 0; i < nArgs; ++i) LoadArg(pbParamInfo[i], argList, &args.vars[nArgs - 1 - i]);

  // A property put must name its new value with this id. The name applies to rgvarg[0], which is
  // the last argument passed.
  DISPID dispidNamed = DISPID_PROPERTYPUT;
  DISPPARAMS params = {nArgs ? args.vars.data() : nullptr, nullptr, static_cast<UINT>(nArgs), 0};
  if (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
    params.rgdispidNamedArgs = &dispidNamed;
    params.cNamedArgs = 1;
  }

  VARIANT result;
  VariantInit(&result);
  // Zeroing leaves null pointers in the fields the server doesn't fill, and SysFreeString accepts
  // null.
  EXCEPINFO info = {};
  UINT nArgErr = 0;
  HRESULT hr = pDispatch->Invoke(dwDispID, IID_NULL, LOCALE_USER_DEFAULT, wFlags, &params,
                                 vtRet == VT_EMPTY ? nullptr : &result, &info, &nArgErr);
  if (FAILED(hr)) {
    VariantClear(&result);
    ThrowDispatchFailure(hr, info);
  }
  if (vtRet == VT_EMPTY) return;
  if (vtRet != VT_VARIANT) {
    // Converts in place, so a control returning the VT_I4 value 5 satisfies a request for VT_BSTR
    // with "5". A VT_VARIANT request takes whatever type came back.
    hr = VariantChangeType(&result, &result, 0, vtRet);
    if (FAILED(hr)) {
      VariantClear(&result);
      AfxThrowOleException(hr);
    }
  }
  if (pvRet != nullptr) StoreResult(&result, vtRet, pvRet);
  VariantClear(&result);
}

void CWnd::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...) {
  va_list argList;
  va_start(argList, pbParamInfo);
  // va_end must also run when the call throws, so the exception is caught and passed on unchanged.
  try {
    InvokeHelperV(dwDispID, wFlags, vtRet, pvRet, pbParamInfo, argList);
  } catch (...) {
    va_end(argList);
    throw;
  }
  va_end(argList);
}

void CWnd::SetProperty(DISPID dwDispID, VARTYPE vtProp, ...) {
  // A one-entry type list with its terminating zero, so exactly one argument is read.
  BYTE params[2] = {static_cast<BYTE>(vtProp), 0};
  va_list argList;
  va_start(argList, vtProp);
  try {
    InvokeHelperV(dwDispID, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, params, argList);
  } catch (...) {
    va_end(argList);
    throw;
  }
  va_end(argList);
}

void CWnd::GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const {
  const_cast<CWnd*>(this)->InvokeHelper(dwDispID, DISPATCH_PROPERTYGET, vtProp, pvProp, nullptr);
}

// ---------------------------------------------------------------------------
// Event-sink maps

const AFX_EVENTSINKMAP* CCmdTarget::GetThisEventSinkMap() {
  // The null pfnInvoke ends the entry scan in OnEvent, and the null base getter ends the walk up
  // the class chain.
  static const AFX_EVENTSINKMAP_ENTRY entries[] = {{0, 0, nullptr, nullptr}};
  static const AFX_EVENTSINKMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_EVENTSINKMAP* CCmdTarget::GetEventSinkMap() const { return GetThisEventSinkMap(); }

// Maps are searched from the object's own towards the base, and the first match wins. TRUE means
// that an entry was found, not that the handler succeeded; its outcome goes to *phr.
BOOL CCmdTarget::OnEvent(UINT nCtlID, DISPID dispid, DISPPARAMS* pDispParams, HRESULT* phr) {
  for (const AFX_EVENTSINKMAP* pMap = GetEventSinkMap(); pMap != nullptr;
       pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
    for (const AFX_EVENTSINKMAP_ENTRY* e = pMap->lpEntries; e->pfnInvoke != nullptr; ++e) {
      if (e->nCtlID != nCtlID || e->dispid != dispid) continue;
      UINT nParams = static_cast<UINT>(strlen(e->pszParams));
      // pszParams has one character per parameter. On a count mismatch the handler isn't called,
      // but the event still counts as handled.
      HRESULT hr = pDispParams->cArgs == nParams ? e->pfnInvoke(this, e->pszParams, pDispParams)
                                                 : DISP_E_BADPARAMCOUNT;
      if (phr) *phr = hr;
      return TRUE;
    }
  }
  return FALSE;
}

HRESULT AfxLoadEventArg(const DISPPARAMS* pDispParams, UINT i, VARTYPE vt, VARIANT* pOut) {
  if (pDispParams == nullptr || i >= pDispParams->cArgs) return DISP_E_BADPARAMCOUNT;
  // Index i is in declaration order while rgvarg is reversed: of three arguments, i = 0 reads
  // rgvarg[2].
  VARIANT* pSrc = &pDispParams->rgvarg[pDispParams->cArgs - 1 - i];
  VARIANT v;
  VariantInit(&v);
  // Follows by-reference arguments to their value and leaves the event source's variant unchanged.
  HRESULT hr = VariantCopyInd(&v, pSrc);
  if (FAILED(hr)) return hr;
  if (vt == VT_VARIANT) {
    // pOut must already be initialised, since it is cleared here. It then takes over the contents
    // of v, so v isn't cleared on this path.
    VariantClear(pOut);
    *pOut = v;
    return S_OK;
  }
  hr = VariantChangeType(pOut, &v, 0, vt);
  VariantClear(&v);
  return hr;
}

// Converts through a temporary, so the input keeps its type and *pText is left alone when the
// conversion fails.
HRESULT AfxVariantToAnsi(const VARIANT* pVar, CString* pText) {
  if (pVar == nullptr || pText == nullptr) return E_POINTER;
  VARIANT v;
  VariantInit(&v);
  HRESULT hr = VariantChangeType(&v, const_cast<VARIANT*>(pVar), 0, VT_BSTR);
  if (FAILED(hr)) return hr;
  *pText = BstrToAnsi(V_BSTR(&v));
  VariantClear(&v);
  return S_OK;
}
