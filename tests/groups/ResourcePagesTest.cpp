// The axis-configuration, stepper and sinusoidal-commutation pages beyond the
// shared table: their applies on axis 0 and with two commits (the trajectory
// settings page's too), the cache the stepper and sinusoidal pages fill only
// from SetDisplayedName, the axis-configuration control's events, the two
// calls that let a failed control call out to the host, and containment.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <afxdisp.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AxisConfigurationDlg.h"
#include "CallbackRecorder.h"
#include "GroupPages.h"
#include "GroupsTestSupport.h"
#include "HostWindow.h"
#include "SinusoidalCommutationDlg.h"
#include "StepperSettingsDlg.h"
#include "sim_controls.h"
#include "sim_init.h"

namespace {

using Sequence = std::vector<std::string>;

// Passed to OnApplyChanges and expected again in the control's Apply entry, so a page that passed
// on another value would fail.
constexpr unsigned long kFlag = 7;

// The page of `row` at board 1, `axis` and resource 3 (the trajectory page:
// its fixed index 1), with "N" typed; the timeline cleared.
std::unique_ptr<GroupPageUnderTest> OpenTyped(const GroupPageRow& row, HWND view,
                                              unsigned long axis, unsigned long resource = 3) {
  auto page = OpenPage(row, view, nullptr);
  if (!page) return nullptr;
  page->SetBoardID(1);
  page->SetAxisNumber(axis);
  page->SetThirdCoordinate(resource);
  TypeName(row, *page, "N");
  // Drops what opening, the setters and the typing logged, so an expected sequence starts with the
  // apply's first call.
  ClearTimeline();
  return page;
}

// Fails one call of the operation only: after a failed first Commit the cases below expect the
// second one to succeed.
void FailStore(const char* operation) { SimStore_FailCall(operation, -1, -1, -1, -1, E_FAIL, 1, 0); }
// The first commit succeeds and the second fails: the first matching rule is
// used, and a rule ends when its count is used up.
void FailSecondCommit() {
  // This rule has to be added first; in the other order the E_FAIL rule would take the first
  // commit.
  SimStore_FailCall("Commit", -1, -1, -1, -1, S_OK, 1, 1);
  SimStore_FailCall("Commit", -1, -1, -1, -1, E_FAIL, 1, 0);
}

TEST(ResourcePages, TheApplyOnAxisZeroAndWithTwoCommits) {
  // Where the two pages keep the name on axis 2: the trajectory page in attribute 131 at its fixed
  // index 1, the sinusoidal page in 129 at the resource, 3.
  const std::string traj = WriteName(1, 2, 1, 131, "N");
  const std::string sinus = WriteName(1, 2, 3, 129, "N");
  struct Case {
    const char* name;
    const char* page;
    unsigned long axis, resource;
    std::function<void()> script;
    Sequence store;        // the store's calls
    // False where the type write, the name write or the last commit fails. A failed first commit
    // alone does not stop the page: it still writes the custom type, commits again and applies.
    bool applies;  // the control's Apply follows
  };
  // A failed name write is still followed by its Commit, but then neither the custom type nor the
  // Apply follows. The axis-configuration page at resource 0 calls the store not at all and still
  // applies.
  const Case cases[] = {
      {"axis configuration, axis 0", "AxisConfiguration", 0, 3, nullptr,
       {SetCustom(1), Commit(1)}, true},
      {"stepper, axis 0", "Stepper", 0, 3, nullptr, {SetCustom(1), Commit(1)}, true},
      {"axis configuration, axis 0, the type write fails", "AxisConfiguration", 0, 3,
       [] { FailStore("SetAttribute"); }, {Failed(SetCustom(1), E_FAIL)}, false},
      {"axis configuration, resource 0", "AxisConfiguration", 2, 0, nullptr, {}, true},
      {"sinusoidal, axis 0", "Sinusoidal", 0, 3, nullptr,
       {WriteName(1, 0, 3, 129, "N"), Commit(1), SetCustom(1), Commit(1)}, true},
      {"sinusoidal, axis 2, the name write fails", "Sinusoidal", 2, 3,
       [] { FailStore("SetStringAttribute"); }, {Failed(sinus, E_FAIL), Commit(1)}, false},
      {"sinusoidal, axis 2, the first commit fails", "Sinusoidal", 2, 3,
       [] { FailStore("Commit"); },
       {sinus, Failed(Commit(1), E_FAIL), SetCustom(1), Commit(1)}, true},
      {"sinusoidal, axis 2, only the second commit fails", "Sinusoidal", 2, 3, FailSecondCommit,
       {sinus, Commit(1), SetCustom(1), Failed(Commit(1), E_FAIL)}, false},
      {"trajectory settings, the first commit fails", "Trajectory", 2, 3,
       [] { FailStore("Commit"); }, {traj, Failed(Commit(1), E_FAIL), SetCustom(1), Commit(1)},
       true},
      {"trajectory settings, only the second commit fails", "Trajectory", 2, 3, FailSecondCommit,
       {traj, Commit(1), SetCustom(1), Failed(Commit(1), E_FAIL)}, false},
  };
  HostWindow view;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases run inside one test, so each needs its own reset; otherwise failure rules and
    // stored names could reach the next case.
    SimInit_Reset();
    const GroupPageRow& row = GroupPage(c.page);
    auto page = OpenTyped(row, view.hwnd(), c.axis, c.resource);
    ASSERT_NE(nullptr, page);
    // Runs after the page is open and typed into, so the failure meets a call of the apply and not
    // one made while setting up. A case with nullptr holds an empty function, which tests false.
    if (c.script) c.script();
    page->OnApplyChanges(kFlag);
    Sequence expected = c.store;
    if (c.applies) expected.push_back(ApplyCall(row, kFlag));
    EXPECT_SEQUENCE(expected, Timeline());

    // The cache took the text, or the page writes no name at all.
    ClearTimeline();
    // The scripted failure is used up by now. Even after a failed write or commit the second apply
    // does not try the store again, and the control's Apply, held back the first time, goes
    // through.
    page->OnApplyChanges(kFlag);
    EXPECT_SEQUENCE((Sequence{ApplyCall(row, kFlag)}), Timeline());
  }
}

// Stepper and sinusoidal: no setter reads, so the cache is empty until
// SetDisplayedName fills it.
class UnflaggedPage : public ::testing::TestWithParam<const char*> {
protected:
  // The same place that Open selects: board 1, axis 2, index 3. Without a stored name
  // SetDisplayedName would have nothing to show.
  void SetUp() override { SimStore_SetString(1, 2, 3, 129, "Stored"); }
  // A null recorder opens the page without a host callback; the caller checks the result, which is
  // null when the page could not be opened.
  std::unique_ptr<GroupPageUnderTest> Open(CallbackRecorder* recorder) {
    auto page = OpenPage(row, view.hwnd(), recorder);
    if (!page) return nullptr;
    page->SetBoardID(1);
    page->SetAxisNumber(2);
    page->SetThirdCoordinate(3);
    return page;
  }
  // Can be set here because the framework sets the parameter before it constructs the fixture.
  const GroupPageRow& row = GroupPage(GetParam());
  HostWindow view;
};

TEST_P(UnflaggedPage, AnApplyWritesTheStoredNameUntilSetDisplayedNameFilledTheCache) {
  auto page = Open(nullptr);
  ASSERT_NE(nullptr, page);
  // The typed text equals the stored one on purpose. The write that follows shows that the page
  // compares with its cache, still empty, and not with the store.
  TypeName(row, *page, "Stored");
  ClearTimeline();
  page->OnApplyChanges(kFlag);
  Sequence expected = NameWritten(row, 1, 2, 3, "Stored");
  expected.push_back(ApplyCall(row, kFlag));
  EXPECT_SEQUENCE(expected, Timeline());

  // The second half uses a new page, whose cache has not been touched by the first page's apply.
  CallbackRecorder recorder;
  auto other = Open(&recorder);
  ASSERT_NE(nullptr, other);
  other->SetDisplayedName();
  EXPECT_EQ("Stored", NameShown(row, *other));
  // Showing the name also tells the host, once, with code 1 and the text.
  EXPECT_EQ(std::vector<CallbackEvent>{recorder.Text(1, "Stored")}, recorder.events());
  ClearTimeline();
  other->OnApplyChanges(kFlag);
  // Now the cache holds "Stored", the same text as the edit field, so only the control's Apply is
  // left.
  EXPECT_SEQUENCE((Sequence{ApplyCall(row, kFlag)}), Timeline());
}

TEST_P(UnflaggedPage, TheControlsEventsOneThreeAndFourSendNothing) {
  CallbackRecorder recorder;
  auto page = Open(&recorder);
  ASSERT_NE(nullptr, page);
  const int instance = ControlInstance(row, *page);
  // The same three events do reach the host from the axis-configuration page, so a handler added
  // here by analogy would break this test.
  for (long event : {1L, 3L, 4L}) SimControls_FireEvent(instance, event, "l", 3L);
  EXPECT_EQ(std::vector<CallbackEvent>{}, recorder.events());
}

INSTANTIATE_TEST_SUITE_P(Pages, UnflaggedPage, ::testing::Values("Stepper", "Sinusoidal"));

class AxisConfigurationPage : public ::testing::Test {
protected:
  void SetUp() override {
    // The dialog class is used directly, since these tests call members such as GetAxisInfo and
    // Refresh. A failed assertion in SetUp keeps the test body from running.
    ASSERT_TRUE(page.Create(CAxisConfigurationDlg::IDD, CWnd::FromHandle(view.hwnd())));
    instance = SimControls_FindInstance(page.GetSafeHwnd(), 1300);
    // Zero means that no control with this id was found in the page, and the events and failures
    // below need a real instance.
    ASSERT_NE(0, instance);
    ClearTimeline();
  }
  HostWindow view;
  // Declared after the window so that it is destroyed first, while its parent still exists.
  CAxisConfigurationDlg page;
  CallbackRecorder recorder;
  int instance = 0;
};

TEST_F(AxisConfigurationPage, TheControlsEventsReachTheHostWithTheirCodes) {
  page.SetCallbackFunction(reinterpret_cast<void*>(&CallbackRecorder::Callback),
                           recorder.context());
  struct Case {
    const char* name;
    std::function<void()> fire;
    std::vector<CallbackEvent> sent;
  };
  // The host's code is the event number plus one. Only events 2 and 3 pass their argument on:
  // event 3 with 3 arrives as code 4 with 3, while the 9 of event 1 and the 5 of event 4 are
  // dropped. An empty topic sends nothing.
  const Case cases[] = {
      {"event 1 with 9", [&] { SimControls_FireEvent(instance, 1, "l", 9L); },
       {recorder.Null(2)}},
      {"event 3 with 3", [&] { SimControls_FireEvent(instance, 3, "l", 3L); },
       {recorder.Number(4, 3)}},
      {"event 4 with 5", [&] { SimControls_FireEvent(instance, 4, "l", 5L); },
       {recorder.Null(5)}},
      {"event 2 with a topic", [&] { SimControls_FireEvent(instance, 2, "s", "::/x.html"); },
       {recorder.Text(3, "::/x.html")}},
      {"event 2 with an empty topic", [&] { SimControls_FireEvent(instance, 2, "s", ""); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder.clear();
    c.fire();
    EXPECT_EQ(c.sent, recorder.events());
  }

  // Without a function nothing is sent, whatever the context.
  page.SetCallbackFunction(nullptr, recorder.context());
  recorder.clear();
  for (long event : {1L, 3L, 4L}) SimControls_FireEvent(instance, event, "l", 3L);
  SimControls_FireEvent(instance, 2, "s", "::/x.html");
  EXPECT_EQ(std::vector<CallbackEvent>{}, recorder.events());
}

// What a call let out of the module: "dispatch", "ole", "none" or "other".
template <class F>
std::string Thrown(F&& call) {
  try {
    call();
  } catch (COleDispatchException* e) {
    // MFC throws these as pointers to heap objects, so whoever catches one has to call Delete or
    // it leaks.
    e->Delete();
    return "dispatch";
  } catch (COleException* e) {
    e->Delete();
    return "ole";
  } catch (...) {
    return "other";
  }
  return "none";
}

TEST_F(AxisConfigurationPage, GetAxisInfoReadsTheControlAndLetsAFailureOut) {
  SimControls_SetPropertyLong(instance, nullptr, 3, 0x1234);
  unsigned long info = 0;
  EXPECT_EQ("none", Thrown([&] { page.GetAxisInfo(&info); }));
  EXPECT_EQ(0x1234u, info);
  // One call makes exactly one property read; nothing is cached or asked twice.
  EXPECT_SEQUENCE((Sequence{"axiscfg get 3 AxisInfo()"}), Timeline());

  // MFC turns DISP_E_EXCEPTION into a COleDispatchException and other failure codes into a
  // COleException, so both kinds are tried.
  for (HRESULT hr : {DISP_E_EXCEPTION, E_FAIL}) {
    SCOPED_TRACE(hr);
    info = 77;
    SimControls_FailDispid(instance, nullptr, 3, hr, 1);
    EXPECT_EQ(hr == E_FAIL ? "ole" : "dispatch", Thrown([&] { page.GetAxisInfo(&info); }));
    // The caller's variable keeps its 77, because the exception leaves before anything is
    // assigned.
    EXPECT_EQ(77u, info);
  }
}

TEST_F(AxisConfigurationPage, TheSameFailureOnAGuardedCallIsDropped) {
  // 14 is the call made by SetBoardID and 18 the one made by Refresh. Both swallow the exception
  // that GetAxisInfo lets through.
  for (long dispid : {14L, 18L}) {
    SCOPED_TRACE(dispid);
    SimControls_FailDispid(instance, nullptr, dispid, DISP_E_EXCEPTION, 1);
    EXPECT_EQ("none", Thrown([&] {
                if (dispid == 14)
                  page.SetBoardID(1);
                else
                  page.Refresh();
              }));
  }
}

TEST(StepperPage, TheFeedbackTypeGoesToTheControlAndAFailureOut) {
  HostWindow view;
  CStepperSettingsDlg page;
  ASSERT_TRUE(page.Create(CStepperSettingsDlg::IDD, CWnd::FromHandle(view.hwnd())));
  const int instance = SimControls_FindInstance(page.GetSafeHwnd(), 1513);
  ASSERT_NE(0, instance);
  ClearTimeline();
  EXPECT_EQ("none", Thrown([&] { page.FeedbackTypeChagnedUpdate(7); }));
  // The value reaches the control unchanged, as a single property write.
  EXPECT_SEQUENCE((Sequence{"stepper put 11 FeedbackType(7)"}), Timeline());
  for (HRESULT hr : {DISP_E_EXCEPTION, E_FAIL}) {
    SCOPED_TRACE(hr);
    SimControls_FailDispid(instance, nullptr, 11, hr, 1);
    // The page does not catch the failure, so its host has to be ready for both exception types.
    EXPECT_EQ(hr == E_FAIL ? "ole" : "dispatch",
              Thrown([&] { page.FeedbackTypeChagnedUpdate(7); }));
  }
}

// The axis-configuration and stepper pages enable containment themselves;
// the sinusoidal page relies on its host.
class Containment : public ::testing::Test {
protected:
  // Containment is a state of the whole process and was enabled at start-up, so it is switched off
  // for each test here and switched on again afterwards for the tests that follow.
  void SetUp() override { AfxTestDisableControlContainer(); }
  void TearDown() override { AfxEnableControlContainer(); }
  template <class Page>
  bool CreatesItsControl(int control) {
    Page page;
    // False covers both a dialog that could not be created and, below, one created without its
    // control.
    if (!page.Create(Page::IDD, CWnd::FromHandle(view.hwnd()))) return false;
    return SimControls_FindInstance(page.GetSafeHwnd(), control) != 0;
  }
  HostWindow view;
};

TEST_F(Containment, TheAxisConfigurationAndStepperPagesEnableItThemselves) {
  EXPECT_TRUE(CreatesItsControl<CAxisConfigurationDlg>(1300));
  // Creating the first page has just enabled containment for the process; without this line the
  // stepper page would pass even if it enabled nothing.
  AfxTestDisableControlContainer();
  EXPECT_TRUE(CreatesItsControl<CStepperSettingsDlg>(1513));
}

TEST_F(Containment, TheSinusoidalPageIsNotCreatedUntilItsHostEnablesIt) {
  {
    // The block destroys the failed page before containment is enabled, and the next check starts
    // with a new one.
    CSinusoidalCommutationDlg page;
    EXPECT_FALSE(page.Create(CSinusoidalCommutationDlg::IDD, CWnd::FromHandle(view.hwnd())));
  }
  AfxEnableControlContainer();
  EXPECT_TRUE(CreatesItsControl<CSinusoidalCommutationDlg>(1423));
}

}  // namespace
