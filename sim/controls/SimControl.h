// The generic stand-in control: one COM object per instance, its behaviour
// given by its kind's row of the table.
#pragma once

#include <windows.h>
#include <ocidl.h>
#include <oleidl.h>

#include <string>
#include <vector>

#include "ControlKinds.h"
#include "SimState.h"
#include "sim_controls.h"

namespace simctl {

// Lives on the heap under COM reference counting; the private destructor keeps others from
// deleting it or placing it on the stack. One count serves all the interfaces and the connection
// point. The counter is interlocked, but the lists and other state have no lock of their own.
class SimControl final : public IDispatch,
                   public IConnectionPointContainer,
                   public IPersistStreamInit,
                   public IOleObject,
                   public IOleInPlaceObject,
                   public IProvideClassInfo2 {
 public:
  // Keeps a reference to the kind, not a copy, so the row must outlive the control.
  explicit SimControl(const Kind& kind);

  int id() const { return id_; }
  const Kind& kind() const { return kind_; }
  // Null while the control is not activated or after its window was destroyed.
  HWND hwnd() const { return hwnd_; }
  void GetInfo(SimControlInfo* out) const;
  // Calls every connected sink; the first failed result, S_OK, or S_FALSE
  // without sinks.
  HRESULT Fire(DISPID dispid, std::vector<VARIANT>& args);

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;

  // IDispatch
  STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override;
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override;
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID,
                             DISPID* rgDispId) override;
  STDMETHODIMP Invoke(DISPID dispIdMember, REFIID, LCID, WORD wFlags, DISPPARAMS* pDispParams,
                      VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

  // IConnectionPointContainer
  STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** ppEnum) override;
  STDMETHODIMP FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override;

  // IPersistStreamInit
  STDMETHODIMP GetClassID(CLSID* pClassID) override;
  STDMETHODIMP IsDirty() override;
  STDMETHODIMP Load(LPSTREAM pStm) override;
  STDMETHODIMP Save(LPSTREAM pStm, BOOL fClearDirty) override;
  STDMETHODIMP GetSizeMax(ULARGE_INTEGER* pCbSize) override;
  STDMETHODIMP InitNew() override;

  // IOleObject
  STDMETHODIMP SetClientSite(IOleClientSite* pClientSite) override;
  STDMETHODIMP GetClientSite(IOleClientSite** ppClientSite) override;
  STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override;
  STDMETHODIMP Close(DWORD dwSaveOption) override;
  STDMETHODIMP SetMoniker(DWORD, IMoniker*) override;
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override;
  STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override;
  STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override;
  STDMETHODIMP DoVerb(LONG iVerb, LPMSG, IOleClientSite*, LONG, HWND hwndParent,
                      LPCRECT lprcPosRect) override;
  STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override;
  STDMETHODIMP Update() override;
  STDMETHODIMP IsUpToDate() override;
  STDMETHODIMP GetUserClassID(CLSID* pClsid) override;
  STDMETHODIMP GetUserType(DWORD, LPOLESTR*) override;
  STDMETHODIMP SetExtent(DWORD, SIZEL*) override;
  STDMETHODIMP GetExtent(DWORD, SIZEL*) override;
  STDMETHODIMP Advise(IAdviseSink*, DWORD*) override;
  STDMETHODIMP Unadvise(DWORD) override;
  STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override;
  STDMETHODIMP GetMiscStatus(DWORD, DWORD* pdwStatus) override;
  STDMETHODIMP SetColorScheme(LOGPALETTE*) override;

  // IOleWindow, IOleInPlaceObject
  STDMETHODIMP GetWindow(HWND* phwnd) override;
  STDMETHODIMP ContextSensitiveHelp(BOOL) override;
  STDMETHODIMP InPlaceDeactivate() override;
  STDMETHODIMP UIDeactivate() override;
  STDMETHODIMP SetObjectRects(LPCRECT lprcPosRect, LPCRECT) override;
  STDMETHODIMP ReactivateAndUndo() override;

  // IProvideClassInfo2
  STDMETHODIMP GetClassInfo(ITypeInfo** ppTI) override;
  STDMETHODIMP GetGUID(DWORD dwGuidKind, GUID* pGUID) override;

 private:
  // Nested so that it can reach the private sink list and cookie counter.
  class Point;  // the connection point of the events
  ~SimControl();
  void LogCall(long result, const std::string& text);
  // Called by Invoke after the fail rules and the checks on member and put form; it writes no log
  // line itself.
  HRESULT Dispatch(const Member& member, WORD wFlags, const std::vector<const VARIANT*>& args,
                   VARIANT* pVarResult);
  void NotePut(long dispid, const VARIANT& value);
  void DestroyOwnWindow();
  static LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);
  void Paint(HDC hdc);
  bool LampLit() const;
  void PaintLamp(HDC hdc, const RECT& rc);

  // Starts at 1: the creator owns that first reference and gives it up with Release.
  LONG refs_ = 1;
  const Kind& kind_;
  int id_;
  // Holds a counted reference when set.
  IOleClientSite* site_ = nullptr;
  // Cleared by DestroyOwnWindow, or by WM_NCDESTROY when the parent takes the window down.
  HWND hwnd_ = nullptr;
  // 0 before any start-up call, 1 after Load, 2 after InitNew.
  int loaded_ = 0;
  // The bytes from Load, unchanged; Save and GetSizeMax depend on that.
  std::vector<unsigned char> startup_;
  // The flag separates a value of 0 that was put from one that never arrived. Only numeric puts to
  // the matching dispid change it.
  struct Coordinate {
    long value = 0;
    bool set = false;
  } board_, axis_, index_, resource_;
  // Pairs of dispid and value, at most one for a dispid. A linear search finds them, and entries
  // are replaced but never removed.
  std::vector<std::pair<long, Value>> lastPuts_;
  // The dispatch pointer is a counted reference; whoever takes an entry out must release it.
  struct Sink {
    DWORD cookie;
    IDispatch* dispatch;
  };
  std::vector<Sink> sinks_;
  // Grows with each connection and isn't turned back by Unadvise, so an old cookie doesn't come to
  // name a newer sink.
  DWORD nextCookie_ = 1;
  // Owned by the control and deleted in its destructor, not by its own Release.
  Point* point_;
};

}  // namespace simctl
