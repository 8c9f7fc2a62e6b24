// CWnd::InvokeHelper, SetProperty and GetProperty against a hosted control:
// what the control receives, what comes back, and how failures are thrown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContainmentResources.h"
#include "ContainmentSupport.h"
#include "HostWindow.h"
#include "afxdisp.h"

namespace {

// A minimal page around the hosted control. Its first data exchange, run while the dialog is being
// created, ties m_control to the control's window, so m_control can be called only after Create
// has succeeded.
class CTestPage : public CDialog {
 public:
  CTestPage() : CDialog(IDD_HOSTED) {}
  CWnd m_control;

 protected:
  void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_HOSTED, m_control); }
};

class InvokeHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(page.Create(IDD_HOSTED, CWnd::FromHandle(host.hwnd())));
    // InvokeHelper reaches the control through this site, so a page whose control was not hosted
    // stops here and not inside each test.
    ASSERT_NE(nullptr, page.m_control.m_pCtrlSite);
    instance = HostedInstance(page.m_hWnd, IDC_HOSTED);
    ASSERT_NE(0, instance);
    // Drops whatever hosting the control logged, so that entry 0 is the test's own first call.
    SimControls_ClearLog();
  }
  // The one entry the call made.
  SimCall OnlyCall() {
    // ASSERT_ cannot be used in a function that returns a value, so a wrong count is only recorded
    // here and the zeroed struct gives the caller something defined to compare.
    SimCall call{};
    EXPECT_EQ(1, SimControls_CallCount(instance));
    SimControls_GetCall(instance, 0, &call);
    return call;
  }

  // Declared before the page so that it is destroyed after it: the page's parent window outlives
  // the page.
  HostWindow host;
  CTestPage page;
  int instance = 0;
};

}  // namespace

TEST_F(InvokeHelperTest, PutsCarryTheNamedArgumentAndTheTypedValue) {
  struct Case {
    const char* expected;
    void (*put)(CWnd&);
  };
  // The lambdas capture nothing and so convert to plain function pointers. Among the rows, a BOOL
  // of 7 arrives as TRUE, a null string as an empty text, and a VT_I2 put keeps its own type in
  // the log, Long(9:I2), instead of being widened.
  const Case cases[] = {
      {"put 1 Long(5)", [](CWnd& w) {
         // VTS_I4 is a string literal with one byte for each argument. The values travel as
         // varargs, so their C++ types must match it: 5L, not 5.
         static BYTE parms[] = VTS_I4;
         w.InvokeHelper(1, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, 5L);
       }},
      {"put 1 Long(-2147483647)", [](CWnd& w) { w.SetProperty(1, VT_I4, -2147483647L); }},
      {"put 2 Flag(TRUE)", [](CWnd& w) { w.SetProperty(2, VT_BOOL, TRUE); }},
      {"put 2 Flag(TRUE)", [](CWnd& w) { w.SetProperty(2, VT_BOOL, 7); }},
      {"put 2 Flag(FALSE)", [](CWnd& w) { w.SetProperty(2, VT_BOOL, FALSE); }},
      {"put 3 Text(\"abc def\")", [](CWnd& w) {
         static BYTE parms[] = VTS_BSTR;
         w.InvokeHelper(3, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, "abc def");
       }},
      {"put 3 Text(\"\")", [](CWnd& w) { w.SetProperty(3, VT_BSTR, static_cast<LPCSTR>(nullptr)); }},
      {"put 4 Real(1.5:R8)", [](CWnd& w) { w.SetProperty(4, VT_R8, 1.5); }},
      {"put 1 Long(9:I2)", [](CWnd& w) { w.SetProperty(1, VT_I2, 9); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    SimControls_ClearLog();
    c.put(page.m_control);
    SimCall call = OnlyCall();
    EXPECT_STREQ(c.expected, call.text);
    EXPECT_EQ(S_OK, call.result);
    EXPECT_STREQ("control:test", call.source);
  }
}

TEST_F(InvokeHelperTest, MethodsPassTheirArgumentsInOrder) {
  // Adjacent literals join into one signature of two bytes. Dispatch parameters are stored last
  // argument first, so Combine(3,"x") in the log shows that the order was turned round correctly.
  static BYTE twoArgs[] = VTS_I4 VTS_BSTR;
  page.m_control.InvokeHelper(7, DISPATCH_METHOD, VT_EMPTY, nullptr, twoArgs, 3L, "x");
  // A null signature and an empty one both mean no arguments, hence two identical log entries.
  page.m_control.InvokeHelper(6, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
  static BYTE none[] = VTS_NONE;
  page.m_control.InvokeHelper(6, DISPATCH_METHOD, VT_EMPTY, nullptr, none);
  EXPECT_EQ((std::vector<std::string>{"method 7 Combine(3,\"x\")", "method 6 Run()", "method 6 Run()"}),
            ControlLog(instance));
}

TEST_F(InvokeHelperTest, GetsConvertTheResultToTheRequestedType) {
  page.m_control.SetProperty(1, VT_I4, 42L);
  long number = 0;
  page.m_control.GetProperty(1, VT_I4, &number);
  EXPECT_EQ(42, number);

  // Scripted on the control itself, so it adds nothing to the log that is counted at the end.
  SimControls_SetPropertyBool(instance, nullptr, 2, 1);
  BOOL flag = FALSE;
  page.m_control.GetProperty(2, VT_BOOL, &flag);
  EXPECT_EQ(TRUE, flag);

  SimControls_SetPropertyText(instance, nullptr, 3, "hello");
  CString text;
  page.m_control.GetProperty(3, VT_BSTR, &text);
  EXPECT_STREQ("hello", text);

  // A text result asked for as a number is converted.
  SimControls_SetPropertyText(instance, nullptr, 3, "12");
  number = 0;
  page.m_control.GetProperty(3, VT_I4, &number);
  EXPECT_EQ(12, number);

  // A method's result.
  SimControls_SetPropertyLong(0, "test", 7, 99);
  static BYTE twoArgs[] = VTS_I4 VTS_I4;
  number = 0;
  page.m_control.InvokeHelper(7, DISPATCH_METHOD, VT_I4, &number, twoArgs, 1L, 2L);
  EXPECT_EQ(99, number);

  std::vector<std::string> log = ControlLog(instance);
  // One put, four gets and one method call make six; entry 0 is the put, so entry 1 is the first
  // get.
  ASSERT_EQ(6u, log.size());
  EXPECT_EQ("get 1 Long()", log[1]);
}

TEST_F(InvokeHelperTest, FailedCallThrowsTheClassLibrarysOleException) {
  struct Case {
    const char* name;
    long dispid;
    HRESULT scripted;  // S_OK: no rule
    HRESULT expected;
  };
  const Case cases[] = {
      {"scripted E_FAIL", 1, E_FAIL, E_FAIL},
      {"scripted custom status", 1, static_cast<HRESULT>(0x80040777), static_cast<HRESULT>(0x80040777)},
      {"unknown dispid", 99, S_OK, DISP_E_MEMBERNOTFOUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The count of 1 uses the rule up with this row's call. The last check of the test depends on
    // that.
    if (c.scripted != S_OK) SimControls_FailDispid(instance, nullptr, c.dispid, c.scripted, 1);
    HRESULT caught = S_OK;
    bool isOle = false;
    // If nothing is thrown, isOle stays false and caught stays S_OK, so both checks below fail.
    try {
      page.m_control.SetProperty(c.dispid, VT_I4, 1L);
    } catch (CException* e) {
      // Type and status are read before Delete, which ends the exception object.
      isOle = e->IsKindOf(RUNTIME_CLASS(COleException)) != FALSE;
      caught = COleException::Process(e);
      e->Delete();
    }
    EXPECT_TRUE(isOle);
    EXPECT_EQ(c.expected, caught);
  }
  // The rules were for one call each.
  EXPECT_NO_THROW(page.m_control.SetProperty(1, VT_I4, 1L));
}

TEST_F(InvokeHelperTest, ExceptionFromTheControlThrowsADispatchException) {
  struct Case {
    const char* name;
    unsigned short wCode;
    long scode;
    SCODE expectedError;
  };
  // An exception carries either an scode or a wCode. With wCode 1001 the scode is 0, so m_scError
  // is expected to remain S_OK.
  const Case cases[] = {
      {"with scode", 0, static_cast<long>(0x80040123), static_cast<SCODE>(0x80040123)},
      {"with wCode", 1001, 0, S_OK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimControls_FailDispidException(0, "test", 12, c.wCode, c.scode, "bad value", 1);
    // Keeps the exception beyond its handler so that the checks run outside the catch; the test
    // then owns it and must Delete it.
    COleDispatchException* caught = nullptr;
    static BYTE parms[] = VTS_I4;
    try {
      page.m_control.InvokeHelper(12, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, parms, 4L);
    } catch (COleDispatchException* e) {
      caught = e;
    } catch (CException* e) {
      // Another kind of exception is freed here and leaves caught null, which the ASSERT below
      // reports before anything is dereferenced.
      e->Delete();
    }
    ASSERT_NE(nullptr, caught);
    EXPECT_EQ(c.wCode, caught->m_wCode);
    EXPECT_EQ(c.expectedError, caught->m_scError);
    EXPECT_STREQ("bad value", caught->m_strDescription);
    EXPECT_STREQ("SimControls", caught->m_strSource);
    char message[64] = "";
    EXPECT_TRUE(caught->GetErrorMessage(message, sizeof message));
    EXPECT_STREQ("bad value", message);
    caught->Delete();
  }
}
