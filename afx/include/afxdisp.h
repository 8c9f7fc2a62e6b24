// Dispatch and control containment: calling hosted COM controls by dispatch
// id, event-sink maps, the control sites and containers. The OLE exceptions
// are declared in afx.h.
//
// Containment (after AfxEnableControlContainer):
//   - A dialog template item whose class is "{CLSID}" (any case) is taken out
//     of the template before the dialog manager sees it. At WM_INITDIALOG,
//     before PreInitDialog and OnInitDialog, the control is created through
//     CoCreateInstance (CLSCTX_INPROC_SERVER), loaded with its start-up data
//     (IPersistStreamInit::Load from a stream of its bytes; InitNew when the
//     template has none), activated in place (IOleObject::DoVerb with
//     OLEIVERB_INPLACEACTIVATE, the dialog's window and the item's rectangle
//     in pixels, MapDialogRect), and its window (IOleInPlaceObject::GetWindow)
//     gets the item's id, the tab-stop/group/disabled/visible bits of its
//     style and its place in the tab order. Its default source interface
//     (IProvideClassInfo2, else the first connection point) is connected to
//     an event sink that routes each event to the dialog's event-sink map.
//     A control that cannot be created is left out; the dialog is created
//     without it (GetDlgItem gives null for its id).
//   - Without AfxEnableControlContainer the template reaches the dialog
//     manager unchanged, which fails to create a dialog with such an item.
//   - Start-up data: a resource of type 240 with the template's name and the
//     template's language in the same module. Entries follow each other
//     without padding: WORD control id, WORD message, DWORD length, then
//     `length` bytes; a control id of 0 (or the resource's end) ends the list.
//     An entry with message 0x376 is the persisted stream of the hosted
//     control with that id; other entries are ignored.
//   - The controls are released (events disconnected, IOleObject::Close,
//     SetClientSite(null), Release) when the hosting window is destroyed.
//   - DDX_Control on a hosted control's id binds the wrapper to the control's
//     window and sets its m_pCtrlSite; InvokeHelper then calls the control.
// Everything runs on the thread that created the window; COM is initialised
// by the host (OleInitialize).
#pragma once

#include <ole2.h>
#include <oleauto.h>
#include <olectl.h>

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "afxwin.h"

// ---------------------------------------------------------------------------
// Parameter lists: one VARTYPE byte per argument, in call order.
//   static BYTE parms[] = VTS_I4 VTS_BSTR;
//   InvokeHelper(12, DISPATCH_METHOD, VT_EMPTY, nullptr, parms, 5L, "text");
// Arguments as passed to InvokeHelper: VTS_I2 short (int), VTS_I4 long,
// VTS_R4 float (double), VTS_R8 double, VTS_BSTR LPCSTR (ANSI text, null is
// ""), VTS_BOOL BOOL (sent as VARIANT_TRUE / VARIANT_FALSE), VTS_VARIANT
// const VARIANT*, VTS_DISPATCH IDispatch*, VTS_UNKNOWN IUnknown*, VTS_UI1
// BYTE (int), VTS_SCODE SCODE.

#define VTS_NONE ""
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_R4 "\x04"
#define VTS_R8 "\x05"
#define VTS_BSTR "\x08"
#define VTS_DISPATCH "\x09"
#define VTS_SCODE "\x0A"
#define VTS_BOOL "\x0B"
#define VTS_VARIANT "\x0C"
#define VTS_UNKNOWN "\x0D"
#define VTS_UI1 "\x11"
#define VTS_COLOR VTS_I4
#define VTS_HANDLE VTS_I4

// ---------------------------------------------------------------------------
// Event-sink maps
//
//   class CPage : public CDialog {
//     afx_msg void OnHelpTopic(char* pszTopic);
//     afx_msg void OnTypeChanged(long nType);
//     DECLARE_EVENTSINK_MAP()
//   };
//   BEGIN_EVENTSINK_MAP(CPage, CDialog)
//     ON_EVENT(CPage, 1320, 2, OnHelpTopic, VTS_BSTR)
//     ON_EVENT(CPage, 1320, 1, OnTypeChanged, VTS_I4)
//   END_EVENTSINK_MAP()
//
// Each argument is converted to its VTS type, then to the handler's
// parameter type: char* / LPCSTR get the text in ANSI (valid during the
// call), integral types (long, int, BOOL, short, ...) the number (a
// VARIANT_BOOL becomes TRUE or FALSE), double / float the number, BSTR the
// string, VARIANT* the argument, IDispatch* / IUnknown* the interface (not
// AddRef'd). The handler's parameter count must match the VTS list (checked
// at compile time). An event whose argument count differs from the list is
// answered DISP_E_BADPARAMCOUNT; one no entry matches, S_OK. An exception
// from a handler is caught at the sink (the control gets DISP_E_EXCEPTION).

struct AFX_EVENTSINKMAP_ENTRY {
  UINT nCtlID;
  DISPID dispid;
  const char* pszParams;  // VTS_* list
  // Converts the arguments and calls the handler; null ends the map.
  HRESULT (*pfnInvoke)(CCmdTarget* pTarget, const char* pszParams, DISPPARAMS* pDispParams);
};

struct AFX_EVENTSINKMAP {
  const AFX_EVENTSINKMAP* (*pfnGetBaseMap)();
  const AFX_EVENTSINKMAP_ENTRY* lpEntries;
};

#define DECLARE_EVENTSINK_MAP()                          \
 protected:                                              \
  static const AFX_EVENTSINKMAP* GetThisEventSinkMap();  \
  virtual const AFX_EVENTSINKMAP* GetEventSinkMap() const;

#define BEGIN_EVENTSINK_MAP(theClass, baseClass)                                        \
  const AFX_EVENTSINKMAP* theClass::GetEventSinkMap() const { return GetThisEventSinkMap(); } \
  const AFX_EVENTSINKMAP* theClass::GetThisEventSinkMap() {                             \
    using TheEventSinkBase = baseClass;                                                 \
    static const AFX_EVENTSINKMAP_ENTRY _eventsinkEntries[] = {

#define ON_EVENT(theClass, id, dispid, pfnHandler, vtsParams)                               \
  {static_cast<UINT>(id), static_cast<DISPID>(dispid), vtsParams,                           \
   &AfxInvokeEventHandler<theClass, &theClass::pfnHandler, sizeof(vtsParams) - 1>},

#define END_EVENTSINK_MAP()                                                           \
  { 0, 0, nullptr, nullptr }                                                          \
  };                                                                                  \
  static const AFX_EVENTSINKMAP eventsinkMap = {&TheEventSinkBase::GetThisEventSinkMap, \
                                                &_eventsinkEntries[0]};               \
  return &eventsinkMap;                                                               \
  }

// Argument i (in call order) of an event, dereferenced and converted to vt
// (VT_VARIANT: copied as it is) into *pOut, which the caller clears.
AFX_API HRESULT AfxLoadEventArg(const DISPPARAMS* pDispParams, UINT i, VARTYPE vt, VARIANT* pOut);
// The variant as ANSI text (converted to VT_BSTR first).
AFX_API HRESULT AfxVariantToAnsi(const VARIANT* pVar, CString* pText);

// One argument of an event handler, by the handler's parameter type.
template <class A, class = void>
struct AfxEventArg;

struct AfxEventArgBase {
  AfxEventArgBase() { VariantInit(&var); }
  ~AfxEventArgBase() { VariantClear(&var); }
  AfxEventArgBase(const AfxEventArgBase&) = delete;
  AfxEventArgBase& operator=(const AfxEventArgBase&) = delete;
  VARIANT var;
};

template <class A>
struct AfxEventArg<A, std::enable_if_t<std::is_integral_v<A>>> : AfxEventArgBase {
  HRESULT Convert() {
    if (V_VT(&var) == VT_BOOL) {
      value = static_cast<A>(V_BOOL(&var) != VARIANT_FALSE ? 1 : 0);
      return S_OK;
    }
    VARIANT v;
    VariantInit(&v);
    HRESULT hr = VariantChangeType(&v, &var, 0, VT_I4);
    if (SUCCEEDED(hr)) value = static_cast<A>(V_I4(&v));
    return hr;
  }
  A Get() const { return value; }
  A value{};
};

template <class A>
struct AfxEventArg<A, std::enable_if_t<std::is_floating_point_v<A>>> : AfxEventArgBase {
  HRESULT Convert() {
    VARIANT v;
    VariantInit(&v);
    HRESULT hr = VariantChangeType(&v, &var, 0, VT_R8);
    if (SUCCEEDED(hr)) value = static_cast<A>(V_R8(&v));
    return hr;
  }
  A Get() const { return value; }
  A value{};
};

template <>
struct AfxEventArg<char*> : AfxEventArgBase {
  HRESULT Convert() { return AfxVariantToAnsi(&var, &text); }
  char* Get() { return text.GetBuffer(0); }
  CString text;
};

template <>
struct AfxEventArg<const char*> : AfxEventArgBase {
  HRESULT Convert() { return AfxVariantToAnsi(&var, &text); }
  const char* Get() const { return text; }
  CString text;
};

template <>
struct AfxEventArg<BSTR> : AfxEventArgBase {
  HRESULT Convert() { return VariantChangeType(&var, &var, 0, VT_BSTR); }
  BSTR Get() const { return V_BSTR(&var); }
};

template <>
struct AfxEventArg<VARIANT*> : AfxEventArgBase {
  HRESULT Convert() { return S_OK; }
  VARIANT* Get() { return &var; }
};

template <>
struct AfxEventArg<const VARIANT*> : AfxEventArgBase {
  HRESULT Convert() { return S_OK; }
  const VARIANT* Get() const { return &var; }
};

template <>
struct AfxEventArg<IDispatch*> : AfxEventArgBase {
  HRESULT Convert() { return VariantChangeType(&var, &var, 0, VT_DISPATCH); }
  IDispatch* Get() const { return V_DISPATCH(&var); }
};

template <>
struct AfxEventArg<IUnknown*> : AfxEventArgBase {
  HRESULT Convert() { return VariantChangeType(&var, &var, 0, VT_UNKNOWN); }
  IUnknown* Get() const { return V_UNKNOWN(&var); }
};

template <class F>
struct AfxEventArity;
template <class T, class R, class... A>
struct AfxEventArity<R (T::*)(A...)> {
  static constexpr std::size_t value = sizeof...(A);
};

template <class C, class T, class R, class... A, std::size_t... I>
HRESULT AfxCallEventHandler(C* pThis, R (T::*pfn)(A...), const char* pszParams,
                            DISPPARAMS* pDispParams, std::index_sequence<I...>) {
  (void)pszParams;  // unused by handlers without parameters
  (void)pDispParams;
  std::tuple<AfxEventArg<std::remove_cv_t<A>>...> args;
  HRESULT hr = S_OK;
  ((hr = SUCCEEDED(hr) ? AfxLoadEventArg(pDispParams, static_cast<UINT>(I),
                                         static_cast<VARTYPE>(static_cast<BYTE>(pszParams[I])),
                                         &std::get<I>(args).var)
                       : hr),
   ...);
  ((hr = SUCCEEDED(hr) ? std::get<I>(args).Convert() : hr), ...);
  if (FAILED(hr)) return hr;
  (pThis->*pfn)(std::get<I>(args).Get()...);
  return S_OK;
}

template <class C, auto pfn, std::size_t nParams>
HRESULT AfxInvokeEventHandler(CCmdTarget* pTarget, const char* pszParams, DISPPARAMS* pDispParams) {
  static_assert(AfxEventArity<decltype(pfn)>::value == nParams,
                "the handler's parameters must match the VTS list");
  return AfxCallEventHandler(static_cast<C*>(pTarget), pfn, pszParams, pDispParams,
                             std::make_index_sequence<nParams>());
}

// ---------------------------------------------------------------------------
// Sites and containers

// A hosted control: its object, its window and its event connection.
class AFX_API COleControlSite {
 public:
  explicit COleControlSite(COleControlContainer* pCtrlCont);
  virtual ~COleControlSite();  // releases the control (DestroyControl)

  // Creates the control as described at the top of this file; rect in
  // pixels of the container's window. pData/cbData: the persisted stream
  // (null for InitNew).
  HRESULT CreateControl(REFCLSID clsid, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        UINT nID, const void* pData, UINT cbData);
  // Disconnects the events, closes and releases the control; unbinds a
  // wrapper that is still bound to its window.
  void DestroyControl();

  UINT GetCtrlID() const { return m_nID; }
  HWND GetSafeHwnd() const { return m_hWnd; }
  IUnknown* GetControlUnknown() const { return m_pObject; }
  IDispatch* GetDispatch() const { return m_pDispatch; }
  // Routes an event of the control to the container's window.
  HRESULT FireEvent(DISPID dispid, DISPPARAMS* pDispParams);

  COleControlContainer* m_pCtrlCont;
  HWND m_hWnd;  // the control's window
  UINT m_nID;
  CLSID m_clsid;
  DWORD m_dwStyle;
  IUnknown* m_pObject;
  IOleObject* m_pOleObject;
  IDispatch* m_pDispatch;        // null when the control has none
  IConnectionPoint* m_pEventCP;  // null when its events are not connected
  DWORD m_dwEventCookie;
  IID m_iidEvents;

 private:
  class ClientSite;
  class EventSink;
  ClientSite* m_pClientSite;
  EventSink* m_pEventSink;
  COleControlSite(const COleControlSite&) = delete;
  COleControlSite& operator=(const COleControlSite&) = delete;
};

// The hosted controls of one window. Made for a dialog with "{CLSID}" items
// or by the first CWnd::CreateControl on a parent; deleted with the
// window's WM_DESTROY (after the window's own handlers ran), which
// releases its controls.
class AFX_API COleControlContainer {
 public:
  explicit COleControlContainer(HWND hWnd);
  virtual ~COleControlContainer();

  // The container of a window, or null; with bCreate, made when missing.
  static COleControlContainer* FromHandle(HWND hWnd, BOOL bCreate = FALSE);

  // A new site with its control, or null (the HRESULT in *phr).
  COleControlSite* CreateSite(REFCLSID clsid, LPCSTR lpszWindowName, DWORD dwStyle,
                              const RECT& rect, UINT nID, const void* pData, UINT cbData,
                              HRESULT* phr = nullptr);
  // Releases the site's control and deletes the site.
  void RemoveSite(COleControlSite* pSite);
  COleControlSite* FindItem(UINT nID) const;
  COleControlSite* FindSite(HWND hWndCtrl) const;
  int GetSiteCount() const { return static_cast<int>(m_sites.size()); }
  COleControlSite* GetSite(int i) const { return m_sites[static_cast<std::size_t>(i)]; }
  // The window's permanent object, which gets the events (null when none).
  CWnd* GetWnd() const { return CWnd::FromHandlePermanent(m_hWnd); }

  HWND m_hWnd;

 private:
  static LRESULT CALLBACK SubclassProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  std::vector<COleControlSite*> m_sites;
  COleControlContainer(const COleControlContainer&) = delete;
  COleControlContainer& operator=(const COleControlContainer&) = delete;
};

// Test seam: forgets AfxEnableControlContainer (containers already made
// keep working).
extern "C" AFX_API void AfxTestDisableControlContainer();
