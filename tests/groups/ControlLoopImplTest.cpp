// The control-loop control's wrapper on its own: dynamic creation, Create by
// class id, and a failed call reaching its caller as the class library's
// exception, thrown in the class library and passing through the module.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <functional>
#include <string>

#include "ControlLoopImpl.h"
#include "GroupsTestSupport.h"
#include "HostWindow.h"
#include "sim_controls.h"

namespace {

// Hosts the wrapper directly on a plain parent window, without a page in between that could catch
// its exceptions.
class ControlLoopWrapper : public ::testing::Test {
protected:
  void SetUp() override {
    const RECT rc = {10, 10, 310, 210};
    ASSERT_TRUE(impl.Create(nullptr, "", WS_CHILD | WS_VISIBLE, rc, CWnd::FromHandle(view.hwnd()),
                            1320));
    // The instance number ties the wrapper's window to its simulated control; the failures below
    // are armed through it. Zero means that none was found.
    instance = SimControls_FromWindow(impl.m_hWnd);
    ASSERT_NE(0, instance);
    // Calls made during creation are dropped, so a test's timeline starts with its own calls.
    ClearTimeline();
  }
  HostWindow view;
  CControlLoopImpl impl;
  int instance = 0;
};

TEST(ControlLoopImplClass, IsDynamicallyCreatableByItsName) {
  // The lookup by name succeeds only for a class registered with the class library, and
  // CreateObject returns null unless the class supports dynamic creation. The caller owns the new
  // object, hence the delete.
  CRuntimeClass* runtime = CRuntimeClass::FromName("CControlLoopImpl");
  ASSERT_NE(nullptr, runtime);
  EXPECT_EQ(RUNTIME_CLASS(CControlLoopImpl), runtime);
  EXPECT_TRUE(runtime->IsDerivedFrom(RUNTIME_CLASS(CWnd)));
  CObject* object = runtime->CreateObject();
  ASSERT_NE(nullptr, object);
  EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CControlLoopImpl)));
  delete object;
}

TEST_F(ControlLoopWrapper, CreateMakesTheControlLoopControlAsAChildOfTheParent) {
  SimControlInfo info = {};
  ASSERT_EQ(1, SimControls_GetInfo(instance, &info));
  EXPECT_EQ(std::string("loop"), info.key);
  EXPECT_EQ(view.hwnd(), info.parent);
  EXPECT_EQ(1320, info.ctrlId);

  // Each property put is logged with its dispatch id, which shows that the wrapper's setters use
  // 10 and 15.
  impl.SetBoardID(4);
  impl.SetMode(2);
  EXPECT_SEQUENCE((std::vector<std::string>{"loop put 10 BoardID(4)", "loop put 15 Mode(2)"}),
                  Timeline());
}

// The kind of failure decides the exception: a plain failure code becomes a COleException, while
// DISP_E_EXCEPTION (0x80020009) with its error details becomes a COleDispatchException. Puts and
// methods are each tried with both.
TEST_F(ControlLoopWrapper, AFailedCallReachesTheCallerAsTheClassLibrarysException) {
  struct Case {
    const char* name;
    long dispid;
    bool exception;  // DISP_E_EXCEPTION with a description, or a plain failure
    std::function<void()> call;
    CRuntimeClass* thrown;
    std::string entry;
  };
  const Case cases[] = {
      {"axis put", 1, false, [&] { impl.SetAxisNumber(5); }, RUNTIME_CLASS(COleException),
       "loop put 1 AxisNumber(5) -> 0x80004005"},
      {"index put", 16, true, [&] { impl.SetIndexNumber(6); },
       RUNTIME_CLASS(COleDispatchException), "loop put 16 IndexNumber(6) -> 0x80020009"},
      {"apply", 12, true, [&] { impl.Apply(7); }, RUNTIME_CLASS(COleDispatchException),
       "loop method 12 Apply(7) -> 0x80020009"},
      {"refresh", 14, false, [&] { impl.RefreshSettings(); }, RUNTIME_CLASS(COleException),
       "loop method 14 RefreshSettings() -> 0x80004005"},
  };
  // Each row fails a different dispatch id, so a failure armed for one row cannot disturb another.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.exception)
      SimControls_FailDispidException(instance, nullptr, c.dispid, 0, E_FAIL, "refused", 1);
    else
      SimControls_FailDispid(instance, nullptr, c.dispid, E_FAIL, 1);
    ClearTimeline();
    CRuntimeClass* caught = nullptr;
    std::string description;
    SCODE sc = 0;
    try {
      c.call();
    } catch (CException* e) {
      // Everything needed is taken from the exception before Delete frees it. The runtime class is
      // static data, so that pointer stays valid afterwards.
      caught = e->GetRuntimeClass();
      sc = COleException::Process(e);
      if (auto* d = DYNAMIC_DOWNCAST(COleDispatchException, e)) description = d->m_strDescription;
      e->Delete();
    }
    ASSERT_NE(nullptr, caught);
    EXPECT_EQ(std::string(c.thrown->m_lpszClassName), caught->m_lpszClassName);
    // Both kinds must end in E_FAIL: for the dispatch exception this is the code inside the error
    // details, not the 0x80020009 that the log shows.
    EXPECT_EQ(E_FAIL, sc);
    if (c.exception) {
      EXPECT_NE(std::string::npos, description.find("refused")) << description;
    }
    // A single entry shows that the failed call was made once and not retried.
    EXPECT_SEQUENCE((std::vector<std::string>{c.entry}), Timeline());
  }
}

}  // namespace
