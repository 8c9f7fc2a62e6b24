// Event-sink maps: events of hosted controls reach the handlers of the
// dialog that hosts them, by control id and dispatch id, with converted
// arguments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContainmentResources.h"
#include "ContainmentSupport.h"
#include "HostWindow.h"
#include "afxdisp.h"

namespace {

// Holds a single entry in its own map, so an event that reaches it from the derived page shows
// that the search goes on into the base class map.
class CEventBase : public CDialog {
 public:
  CEventBase() : CDialog(IDD_TWO_CONTROLS) {}
  std::vector<std::string> calls;

 protected:
  afx_msg void OnBaseNone() { calls.push_back("base none"); }
  DECLARE_EVENTSINK_MAP()
};

BEGIN_EVENTSINK_MAP(CEventBase, CDialog)
  ON_EVENT(CEventBase, IDC_FIRST, 3, OnBaseNone, VTS_NONE)
END_EVENTSINK_MAP()

class CEventPage : public CEventBase {
 public:
  // Chooses what OnText throws. The text is recorded first, so a call that throws still shows in
  // the list.
  enum class Throw { Nothing, ClassLibrary, Other };
  Throw throwFromText = Throw::Nothing;
  bool destroyOnLong = false;

 protected:
  afx_msg void OnText(char* pszText) {
    calls.push_back(std::string("text ") + pszText);
    if (throwFromText == Throw::ClassLibrary) AfxThrowOleException(E_FAIL);
    // An int is no class library exception, so a catch for those alone would let it through.
    if (throwFromText == Throw::Other) throw 42;
  }
  afx_msg void OnLong(long nValue) {
    calls.push_back("long " + std::to_string(nValue));
    // Destroys the dialog, and with it the control whose event is still being delivered.
    if (destroyOnLong) DestroyWindow();
  }
  afx_msg void OnTwo(long nValue, BOOL bFlag) {
    calls.push_back("two " + std::to_string(nValue) + " " + std::to_string(bFlag));
  }
  afx_msg void OnLoopText(LPCSTR pszText) { calls.push_back(std::string("loop ") + pszText); }
  DECLARE_EVENTSINK_MAP()
};

// The parameter list must match the handler's signature, because the arguments are pushed by the
// list and not by the compiler. Adjacent names such as VTS_I4 VTS_BOOL join into one list of two.
// Dispatch id 2 occurs twice and is told apart by the control id.
BEGIN_EVENTSINK_MAP(CEventPage, CEventBase)
  ON_EVENT(CEventPage, IDC_FIRST, 2, OnText, VTS_BSTR)
  ON_EVENT(CEventPage, IDC_FIRST, 1, OnLong, VTS_I4)
  ON_EVENT(CEventPage, IDC_FIRST, 4, OnTwo, VTS_I4 VTS_BOOL)
  ON_EVENT(CEventPage, IDC_SECOND, 2, OnLoopText, VTS_BSTR)
END_EVENTSINK_MAP()

class EventSinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(page.Create(IDD_TWO_CONTROLS, CWnd::FromHandle(host.hwnd())));
    // Looked up once, while the window exists. The number can still be asked about after the
    // dialog is destroyed.
    first = HostedInstance(page.m_hWnd, IDC_FIRST);
    second = HostedInstance(page.m_hWnd, IDC_SECOND);
    ASSERT_NE(0, first);
    ASSERT_NE(0, second);
  }
  // Declared before the page, so the page is destroyed first, while its parent window still
  // exists.
  HostWindow host;
  CEventPage page;
  int first = 0;
  int second = 0;
};

}  // namespace

TEST_F(EventSinkTest, EventsReachTheirHandlersWithConvertedArguments) {
  struct Case {
    const char* name;
    // The lambdas capture nothing and so fit a plain function pointer. Each gets both instances
    // and fires on one.
    long (*fire)(int first, int second);
    const char* expected;  // the handler's record; null: no handler runs
    HRESULT result;
  };
  // An event without an entry is no error: S_OK and no handler. A wrong argument count or a failed
  // conversion returns its code before the handler runs: "12" becomes the long 12, but "x" is a
  // type mismatch. The flag must arrive as 1, not as the -1 that stands for true in a variant.
  const Case cases[] = {
      {"text as ANSI", [](int f, int) { return SimControls_FireEvent(f, 2, "s", "::/x.html"); },
       "text ::/x.html", S_OK},
      {"empty text", [](int f, int) { return SimControls_FireEvent(f, 2, "s", ""); }, "text ", S_OK},
      {"long", [](int f, int) { return SimControls_FireEvent(f, 1, "l", -7L); }, "long -7", S_OK},
      {"long from a text", [](int f, int) { return SimControls_FireEvent(f, 1, "s", "12"); }, "long 12", S_OK},
      {"two arguments", [](int f, int) { return SimControls_FireEvent(f, 4, "lb", 3L, 1); }, "two 3 1", S_OK},
      {"base class entry", [](int f, int) { return SimControls_FireEvent(f, 3, ""); }, "base none", S_OK},
      {"same dispid, other control", [](int, int s) { return SimControls_FireEvent(s, 2, "s", "loop"); },
       "loop loop", S_OK},
      {"no entry", [](int f, int) { return SimControls_FireEvent(f, 9, "l", 1L); }, nullptr, S_OK},
      {"no entry for the other control", [](int, int s) { return SimControls_FireEvent(s, 1, "l", 1L); },
       nullptr, S_OK},
      {"too few arguments", [](int f, int) { return SimControls_FireEvent(f, 1, ""); }, nullptr,
       DISP_E_BADPARAMCOUNT},
      {"too many arguments", [](int f, int) { return SimControls_FireEvent(f, 2, "ss", "a", "b"); }, nullptr,
       DISP_E_BADPARAMCOUNT},
      {"argument that does not convert", [](int f, int) { return SimControls_FireEvent(f, 1, "s", "x"); },
       nullptr, DISP_E_TYPEMISMATCH},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The page is shared by all rows, so the record starts empty for each.
    page.calls.clear();
    EXPECT_EQ(c.result, c.fire(first, second));
    std::vector<std::string> expected;
    if (c.expected) expected.push_back(c.expected);
    EXPECT_EQ(expected, page.calls);
  }
}

TEST_F(EventSinkTest, HandlerExceptionsStopAtTheSink) {
  const CEventPage::Throw kinds[] = {CEventPage::Throw::ClassLibrary, CEventPage::Throw::Other};
  for (CEventPage::Throw kind : kinds) {
    page.throwFromText = kind;
    // The exception must become a result code here, as the caller is a COM control that cannot
    // catch it.
    EXPECT_EQ(DISP_E_EXCEPTION, SimControls_FireEvent(first, 2, "s", "a"));
  }
  page.throwFromText = CEventPage::Throw::Nothing;
  EXPECT_EQ(S_OK, SimControls_FireEvent(first, 2, "s", "b"));
  // "text a" appears twice because both throwing calls were recorded, and "text b" shows that the
  // sink still works afterwards.
  EXPECT_EQ((std::vector<std::string>{"text a", "text a", "text b"}), page.calls);
}

TEST_F(EventSinkTest, HandlerMayDestroyTheDialog) {
  const int before = SimControls_LiveCount();
  page.destroyOnLong = true;
  // The sink must come back with S_OK although its dialog, its site and the firing control were
  // torn down during the call.
  EXPECT_EQ(S_OK, SimControls_FireEvent(first, 1, "l", 5L));
  EXPECT_EQ(nullptr, page.m_hWnd);
  // The template hosts two controls, and both must be released, not only the one that fired.
  EXPECT_EQ(before - 2, SimControls_LiveCount());
  SimControlInfo info{};
  EXPECT_EQ(0, SimControls_GetInfo(first, &info));
}
