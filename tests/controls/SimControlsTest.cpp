// The stand-in controls through plain COM: the dispatch rules, fail rules,
// scripted values, coordinates, class registration and the scripting API.
#include <gtest/gtest.h>
#include <ole2.h>
#include <olectl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ContainmentSupport.h"
#include "HostWindow.h"
#include "sim_controls.h"

namespace {

// One control made with CoCreateInstance, activated in a host view.
class SimControlsTest : public ::testing::Test {
 protected:
  // Tests that need another kind of control call Drop and then Make with its class.
  void SetUp() override { Make(CLSID_SimControlLoop); }
  void TearDown() override { Drop(); }

  // A failed ASSERT_ leaves only this method. From SetUp that still keeps the test body from
  // running; from a test body, the test goes on.
  void Make(REFCLSID clsid) {
    ASSERT_EQ(S_OK, CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                     reinterpret_cast<void**>(&dispatch)));
    IOleObject* ole = nullptr;
    ASSERT_EQ(S_OK, dispatch->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&ole)));
    // 200 by 100, so the centre of the control is at (100, 50), the pixel the lamp test reads.
    RECT rc = {0, 0, 200, 100};
    EXPECT_EQ(S_OK, ole->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, nullptr, 0, host.hwnd(), &rc));
    // The extra interfaces are released at once, which leaves dispatch as the fixture's one
    // reference; Drop can then end the instance.
    ole->Release();
    IOleWindow* window = nullptr;
    ASSERT_EQ(S_OK, dispatch->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&window)));
    window->GetWindow(&hwnd);
    window->Release();
    // The id is set after activation because the window does not exist before it. The lookups by
    // parent and id use this 42.
    SetWindowLongPtrA(hwnd, GWLP_ID, 42);
    instance = SimControls_FromWindow(hwnd);
    SimControls_ClearLog();
  }
  // May run twice: TearDown calls it again after a test that dropped the control itself, and the
  // null check then does nothing. hwnd and instance keep their old values, which the
  // last-reference test relies on.
  void Drop() {
    if (dispatch) dispatch->Release();
    dispatch = nullptr;
  }

  // A call as a container makes it; the HRESULT.
  HRESULT Call(DISPID dispid, WORD flags, std::vector<VARIANT> args, VARIANT* result = nullptr,
               bool named = true) {
    // Dispatch parameters hold the last argument first, so callers can list {a, b} in reading
    // order and Invoke gets {b, a}. The copies are shallow and are not cleared here, so args
    // should hold types that own nothing, such as VT_I4 or VT_BOOL.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params = {reversed.empty() ? nullptr : reversed.data(), nullptr,
                         static_cast<UINT>(reversed.size()), 0};
    // A property put has to name its value DISPID_PROPERTYPUT. Passing named as false leaves the
    // name out, to provoke the refusal DISP_E_PARAMNOTFOUND.
    if ((flags & DISPATCH_PROPERTYPUT) && named) {
      params.rgdispidNamedArgs = &put;
      params.cNamedArgs = 1;
    }
    EXCEPINFO info = {};
    HRESULT hr = dispatch->Invoke(dispid, IID_NULL, 0, flags, &params, result, &info, nullptr);
    // The caller owns the strings of an EXCEPINFO. SysFreeString accepts null, so a call that
    // filled in none needs no test.
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrHelpFile);
    return hr;
  }
  static VARIANT Long(long v) {
    VARIANT var;
    VariantInit(&var);
    V_VT(&var) = VT_I4;
    V_I4(&var) = v;
    return var;
  }

  HostWindow host;
  IDispatch* dispatch = nullptr;
  HWND hwnd = nullptr;
  int instance = 0;
};

}  // namespace

TEST_F(SimControlsTest, ControlLoopMembersFollowTheirKindOfCall) {
  struct Case {
    DISPID dispid;
    WORD flags;
    int args;
    bool named;
    HRESULT expected;
    const char* log;
  };
  // The first seven rows are accepted. The others are refused for an unnamed put, a missing
  // argument, a put to a method, a get of a member that can only be put, and an unknown id, which
  // is logged as "?". Refused calls are logged as well, with the result the caller got.
  const Case cases[] = {
      {10, DISPATCH_PROPERTYPUT, 1, true, S_OK, "put 10 BoardID(1)"},
      {1, DISPATCH_PROPERTYPUT, 1, true, S_OK, "put 1 AxisNumber(1)"},
      {16, DISPATCH_PROPERTYPUT, 1, true, S_OK, "put 16 IndexNumber(1)"},
      {15, DISPATCH_PROPERTYPUT, 1, true, S_OK, "put 15 Mode(1)"},
      {12, DISPATCH_METHOD, 1, false, S_OK, "method 12 Apply(1)"},
      {13, DISPATCH_METHOD, 0, false, S_OK, "method 13 ResetSettings()"},
      {14, DISPATCH_METHOD, 0, false, S_OK, "method 14 RefreshSettings()"},
      {10, DISPATCH_PROPERTYPUT, 1, false, DISP_E_PARAMNOTFOUND, "put 10 BoardID(1) unnamed"},
      {12, DISPATCH_METHOD, 0, false, DISP_E_BADPARAMCOUNT, "method 12 Apply()"},
      {12, DISPATCH_PROPERTYPUT, 1, true, DISP_E_MEMBERNOTFOUND, "put 12 Apply(1)"},
      {10, DISPATCH_PROPERTYGET, 0, false, DISP_E_MEMBERNOTFOUND, "get 10 BoardID()"},
      {99, DISPATCH_METHOD, 0, false, DISP_E_MEMBERNOTFOUND, "method 99 ?()"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    // Each row reads entry 0, so the previous row's call must go first.
    SimControls_ClearLog();
    std::vector<VARIANT> args(static_cast<size_t>(c.args), Long(1));
    EXPECT_EQ(c.expected, Call(c.dispid, c.flags, args, nullptr, c.named));
    SimCall call{};
    ASSERT_EQ(1, SimControls_GetCall(instance, 0, &call));
    EXPECT_STREQ(c.log, call.text);
    EXPECT_EQ(c.expected, call.result);
    EXPECT_STREQ("control:loop", call.source);
  }
}

// The I/O mapping control's Apply takes no argument: a caller passing the flag
// the other controls take is refused, and the refusal is in the log.
TEST_F(SimControlsTest, TheIOMappingApplyTakesNoArgument) {
  // Make overwrites dispatch without releasing it, so the loop control has to be dropped
  // beforehand.
  Drop();
  Make(CLSID_SimIOMappingSettings);
  struct Case {
    int args;
    HRESULT expected;
    const char* log;
  };
  const Case cases[] = {
      {0, S_OK, "method 1 Apply()"},
      {1, DISP_E_BADPARAMCOUNT, "method 1 Apply(1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.log);
    SimControls_ClearLog();
    std::vector<VARIANT> args(static_cast<size_t>(c.args), Long(1));
    EXPECT_EQ(c.expected, Call(1, DISPATCH_METHOD, args));
    SimCall call{};
    ASSERT_EQ(1, SimControls_GetCall(instance, 0, &call));
    EXPECT_STREQ(c.log, call.text);
    EXPECT_EQ(c.expected, call.result);
    EXPECT_STREQ("control:iomap", call.source);
  }
}

TEST_F(SimControlsTest, WindowShowsTheCoordinatesPutToIt) {
  // Board and axis are put but the index is not, so that the info must tell a coordinate that was
  // set from one that was never touched.
  Call(10, DISPATCH_PROPERTYPUT, {Long(3)});
  Call(1, DISPATCH_PROPERTYPUT, {Long(4)});
  SimControlInfo info{};
  ASSERT_EQ(1, SimControls_GetInfo(instance, &info));
  EXPECT_EQ(3, info.board);
  EXPECT_EQ(4, info.axis);
  EXPECT_EQ(1, info.boardSet);
  EXPECT_EQ(1, info.axisSet);
  EXPECT_EQ(0, info.indexSet);
  // The parent is the window handed to DoVerb, and the id is the one Make gave the control.
  EXPECT_EQ(host.hwnd(), info.parent);
  EXPECT_EQ(42, info.ctrlId);
  EXPECT_EQ(instance, SimControls_FindInstance(host.hwnd(), 42));
  EXPECT_EQ(0, SimControls_FindInstance(host.hwnd(), 43));
  // A failed put changes nothing.
  SimControls_FailDispid(instance, nullptr, 16, E_FAIL, -1);
  EXPECT_EQ(E_FAIL, Call(16, DISPATCH_PROPERTYPUT, {Long(5)}));
  // The info is a snapshot, so it is fetched again to see whether the refused put left its mark.
  SimControls_GetInfo(instance, &info);
  EXPECT_EQ(0, info.indexSet);
}

TEST_F(SimControlsTest, FailRulesMatchByInstanceKindDispidAndCount) {
  // Instance 0 with a kind addresses each control of that kind; an instance number with a null
  // kind addresses one control. The last argument is how many calls the rule serves, and -1 means
  // it does not run out.
  SimControls_FailDispid(0, "loop", 10, E_FAIL, 1);
  SimControls_FailDispid(0, "test", 13, E_ACCESSDENIED, -1);  // another kind
  SimControls_FailDispid(instance, nullptr, -1, E_ABORT, 2);   // any dispid, newest first
  // The newest rule answers first and serves two calls, this one and the next. Then the older loop
  // rule gives E_FAIL once, and after that calls succeed. The rule for dispid 13 is meant for the
  // test kind, so it never touches this control.
  EXPECT_EQ(E_ABORT, Call(13, DISPATCH_METHOD, {}));
  EXPECT_EQ(E_ABORT, Call(10, DISPATCH_PROPERTYPUT, {Long(1)}));
  EXPECT_EQ(E_FAIL, Call(10, DISPATCH_PROPERTYPUT, {Long(1)}));
  EXPECT_EQ(S_OK, Call(10, DISPATCH_PROPERTYPUT, {Long(1)}));
  EXPECT_EQ(S_OK, Call(13, DISPATCH_METHOD, {}));
  SimControls_Reset();
  // Instance 0 and a null kind together match this control too, and two failures in a row show
  // that the rule is not used up.
  SimControls_FailDispid(0, nullptr, 14, E_FAIL, -1);
  EXPECT_EQ(E_FAIL, Call(14, DISPATCH_METHOD, {}));
  EXPECT_EQ(E_FAIL, Call(14, DISPATCH_METHOD, {}));
  // A rule for an unknown kind or instance is refused with 0.
  EXPECT_EQ(0, SimControls_FailDispid(0, "nosuch", 1, E_FAIL, 1));
  EXPECT_EQ(0, SimControls_FailDispid(999999, nullptr, 1, E_FAIL, 1));
}

TEST_F(SimControlsTest, GetsReturnScriptedThenLastPutThenZero) {
  Drop();
  Make(CLSID_SimTestControl);
  // Reads the property and converts it to a long, whatever type came back. The result is cleared
  // because it may own a string; the converted VT_I4 owns nothing.
  auto get = [&](DISPID dispid) {
    VARIANT result;
    VariantInit(&result);
    EXPECT_EQ(S_OK, Call(dispid, DISPATCH_PROPERTYGET, {}, &result));
    VARIANT asLong;
    VariantInit(&asLong);
    VariantChangeType(&asLong, &result, 0, VT_I4);
    VariantClear(&result);
    return static_cast<long>(V_I4(&asLong));
  };
  EXPECT_EQ(0, get(1));
  Call(1, DISPATCH_PROPERTYPUT, {Long(8)});
  EXPECT_EQ(8, get(1));
  // A scripted value hides the last put: 20 is returned although 8 was put. The script for this
  // one instance then gives 30 in place of the kind's 20.
  SimControls_SetPropertyLong(0, "test", 1, 20);
  EXPECT_EQ(20, get(1));
  SimControls_SetPropertyLong(instance, nullptr, 1, 30);
  EXPECT_EQ(30, get(1));
  SimControls_SetPropertyLong(0, "test", 5, 6);
  EXPECT_EQ(6, get(5));
  SimControls_Reset();
  // Reset removes the scripts but not the control's own state, so the 8 put earlier shows again.
  EXPECT_EQ(8, get(1));
}

TEST_F(SimControlsTest, EventsGoToAdvisedSinksOnly) {
  // A sink that counts the calls of its outgoing interface.
  struct Sink : IDispatch {
    // Must be filled in before Advise, because the connection point asks the sink for exactly this
    // interface.
    IID iid;
    int calls = 0;
    long lastArg = 0;
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
      if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, iid)) {
        *ppv = this;
        return S_OK;
      }
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    // The sink is a local variable, so its count is a fixed number and Release never deletes it.
    // It must be unadvised before the test returns.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS* p, VARIANT*, EXCEPINFO*, UINT*) override {
      ++calls;
      if (p->cArgs == 1 && V_VT(&p->rgvarg[0]) == VT_I4) lastArg = V_I4(&p->rgvarg[0]);
      return S_OK;
    }
  } sink;
  // With no sink advised there is nobody to call, which is reported as S_FALSE and not as an
  // error.
  EXPECT_EQ(S_FALSE, SimControls_FireEvent(instance, 2, "l", 1L));

  IProvideClassInfo2* info = nullptr;
  ASSERT_EQ(S_OK, dispatch->QueryInterface(IID_IProvideClassInfo2, reinterpret_cast<void**>(&info)));
  // The control itself names its event interface; the same id then finds the connection point.
  ASSERT_EQ(S_OK, info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &sink.iid));
  info->Release();
  IConnectionPointContainer* cpc = nullptr;
  ASSERT_EQ(S_OK, dispatch->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&cpc)));
  IConnectionPoint* cp = nullptr;
  ASSERT_EQ(S_OK, cpc->FindConnectionPoint(sink.iid, &cp));
  IConnectionPoint* other = nullptr;
  EXPECT_EQ(CONNECT_E_NOCONNECTION, cpc->FindConnectionPoint(IID_IPropertyNotifySink, &other));
  // cp holds its own reference, so the container is no longer needed.
  cpc->Release();
  DWORD cookie = 0;
  ASSERT_EQ(S_OK, cp->Advise(&sink, &cookie));

  EXPECT_EQ(S_OK, SimControls_FireEvent(instance, 1, "l", 17L));
  EXPECT_EQ(1, sink.calls);
  EXPECT_EQ(17, sink.lastArg);
  // "x" is not an accepted argument format. The event is refused before it reaches the sink, so
  // the count stays at 1.
  EXPECT_EQ(E_INVALIDARG, SimControls_FireEvent(instance, 1, "x", 1L));
  EXPECT_EQ(1, sink.calls);
  EXPECT_EQ(S_OK, cp->Unadvise(cookie));
  EXPECT_EQ(S_FALSE, SimControls_FireEvent(instance, 1, "l", 1L));
  EXPECT_EQ(1, sink.calls);
  cp->Release();
  std::vector<std::string> log = ControlLog(instance);
  ASSERT_FALSE(log.empty());
  // Entry 1, because the event fired before Advise was logged as entry 0.
  EXPECT_EQ("event 1(17)", log[1]);
}

TEST_F(SimControlsTest, ReleasingTheLastReferenceEndsTheInstanceAndItsWindow) {
  // The checks compare against this count and not against fixed numbers, so other live instances
  // would not upset them.
  const int live = SimControls_LiveCount();
  std::vector<int> ids(static_cast<size_t>(live));
  EXPECT_EQ(live, SimControls_ListInstances(ids.data(), live));
  EXPECT_NE(ids.end(), std::find(ids.begin(), ids.end(), instance));
  SimControls_Reset();  // instances live on
  EXPECT_EQ(live, SimControls_LiveCount());
  Drop();
  EXPECT_EQ(live - 1, SimControls_LiveCount());
  EXPECT_FALSE(IsWindow(hwnd));
  SimControlInfo info{};
  EXPECT_EQ(0, SimControls_GetInfo(instance, &info));
}

TEST_F(SimControlsTest, RevokedClassesCannotBeCreated) {
  SimControls_RevokeAll();
  IUnknown* unk = nullptr;
  // The result is kept and judged only after RegisterAll, so that the classes are registered again
  // whatever it was.
  HRESULT revoked = CoCreateInstance(CLSID_SimControlLoop, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                     reinterpret_cast<void**>(&unk));
  EXPECT_EQ(1, SimControls_RegisterAll());
  EXPECT_EQ(REGDB_E_CLASSNOTREG, revoked);
  ASSERT_EQ(S_OK, CoCreateInstance(CLSID_SimControlLoop, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                   reinterpret_cast<void**>(&unk)));
  unk->Release();

  SimControlKindInfo kind{};
  ASSERT_EQ(1, SimControls_FindKind("loop", &kind));
  EXPECT_STREQ("Control Loop Settings", kind.name);
  EXPECT_TRUE(IsEqualCLSID(CLSID_SimControlLoop, kind.clsid));
}

TEST_F(SimControlsTest, TheLampPaintsLitOrDarkByItsLastValue) {
  Drop();
  Make(CLSID_SimGVButton);
  // Puts the value, repaints and returns the colour at the centre. RDW_UPDATENOW makes the control
  // paint before RedrawWindow returns; without it the pixel could still show the previous value.
  auto put = [&](bool on) {
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_BOOL;
    V_BOOL(&v) = on ? VARIANT_TRUE : VARIANT_FALSE;
    EXPECT_EQ(S_OK, Call(2, DISPATCH_PROPERTYPUT, {v}));
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = GetDC(hwnd);
    const COLORREF centre = GetPixel(dc, 100, 50);
    ReleaseDC(hwnd, dc);
    return centre;
  };
  const COLORREF lit = put(true);
  // Only the green part is checked, with a gap between the limits of 150 and 100, so the exact
  // shades may change.
  EXPECT_GT(GetGValue(lit), 150) << std::hex << lit;
  const COLORREF dark = put(false);
  EXPECT_LT(GetGValue(dark), 100) << std::hex << dark;
  EXPECT_EQ((std::vector<std::string>{"put 2 Value(TRUE)", "put 2 Value(FALSE)"}),
            ControlLog(instance));
}
