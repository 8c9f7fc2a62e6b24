// Every settings-group page driven as the host drives it, one table row per
// page class (GroupPages.cpp): created in a host view, the callback set, then
// the coordinates. What the page does is read from one timeline of the
// store's and the hosted control's logs, the callback recorder and the
// page's own windows.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CallbackRecorder.h"
#include "GroupPages.h"
#include "GroupsTestSupport.h"
#include "HostWindow.h"
#include "sim_controls.h"
#include "sim_init.h"

namespace {

using Sequence = std::vector<std::string>;

// Neither 0 nor 1: the host's flag reaches the control unchanged.
constexpr unsigned long kFlag = 7;
constexpr long kFindTypeDispid = 17;

enum class Coordinate { Board, Axis, Index };

Sequence Concat(std::initializer_list<Sequence> parts) {
  Sequence all;
  for (const Sequence& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

class GroupPageTest : public ::testing::TestWithParam<GroupPageRow> {
protected:
  void SetUp() override { Open(); }

  const GroupPageRow& row() const { return GetParam(); }

  void Open() {
    page.reset();
    page = OpenPage(row(), view.hwnd(), &recorder);
    ASSERT_NE(nullptr, page);
    instance = ControlInstance(row(), *page);
    ASSERT_NE(0, instance);
    ClearTimeline();
    recorder.clear();
  }

  HWND Hwnd() { return page->Window().GetSafeHwnd(); }
  HWND Edit() { return ::GetDlgItem(Hwnd(), row().nameEdit); }
  void Type(const char* text) { TypeName(row(), *page, text); }
  void FailStore(const char* operation, int count = -1) {
    SimStore_FailCall(operation, -1, -1, -1, -1, E_FAIL, count, 0);
  }

  // ---- what a setter should put to the control
  Sequence BoardCalls(long board) const {
    Sequence calls;
    if (row().findType >= 0)
      calls.push_back(Put(row(), kFindTypeDispid, "FindType", row().findType));
    calls.push_back(Put(row(), row().dispid.board, "BoardID", board));
    return calls;
  }
  Sequence AxisCalls(long axis) const {
    return Concat({{Put(row(), row().dispid.axis, "AxisNumber", axis)}, ModeCalls()});
  }
  Sequence IndexCalls(long index) const {
    Sequence calls;
    if (row().dispid.index != kNoDispid)
      calls.push_back(Put(row(), row().dispid.index, "IndexNumber", index));
    return Concat({calls, ModeCalls()});
  }
  // Mode 2, on a control that has a Mode.
  Sequence ModeCalls() const {
    if (row().dispid.mode == kNoDispid) return {};
    return {Put(row(), row().dispid.mode, "Mode", 2)};
  }
  std::string ApplyCall(unsigned long flag) const { return ::ApplyCall(row(), flag); }
  // The name read a setter makes once the coordinates are complete (none on
  // a page without set flags).
  Sequence SetterRead(long b, long a, long i) const {
    if (row().unflagged) return {};
    return {ReadNoName(b, a, i)};
  }

  // Sets one coordinate; returns the control calls it should make.
  Sequence Set(Coordinate c, long value) {
    switch (c) {
      case Coordinate::Board:
        page->SetBoardID(static_cast<unsigned long>(value));
        return BoardCalls(value);
      case Coordinate::Axis:
        page->SetAxisNumber(static_cast<unsigned long>(value));
        return AxisCalls(value);
      case Coordinate::Index:
        EXPECT_TRUE(page->SetThirdCoordinate(static_cast<unsigned long>(value)));
        return IndexCalls(value);
    }
    return {};
  }
  // The host's orders of the setters the page has.
  std::vector<std::vector<Coordinate>> Orders() const {
    using C = Coordinate;
    if (!row().thirdSetter) return {{C::Board, C::Axis}, {C::Axis, C::Board}};
    return {{C::Board, C::Axis, C::Index}, {C::Board, C::Index, C::Axis},
            {C::Axis, C::Board, C::Index}, {C::Axis, C::Index, C::Board},
            {C::Index, C::Board, C::Axis}, {C::Index, C::Axis, C::Board}};
  }
  // Board 1, axis 2 and index 3 where the page has an index setter.
  void SetAll() {
    page->SetBoardID(1);
    page->SetAxisNumber(2);
    if (row().thirdSetter) page->SetThirdCoordinate(3);
  }
  // The index the page uses after SetAll.
  long Index() const { return row().thirdSetter ? 3 : static_cast<long>(row().presets[2]); }
  std::string ReadNoName(long b, long a, long i) const {
    return Failed(ReadName(b, a, i, row().nameAttribute), SIMSTORE_E_NOT_SET);
  }

  HostWindow view;
  CallbackRecorder recorder;
  std::unique_ptr<GroupPageUnderTest> page;
  int instance = 0;
};

// ---- setters

TEST_P(GroupPageTest, EachSetterPutsItsCoordinateAndTheNameIsReadAtTheLastThenAtEveryLaterOne) {
  for (const std::vector<Coordinate>& order : Orders()) {
    Open();
    long at[3] = {1, 2, Index()};
    std::string trace;
    for (Coordinate c : order) trace += "BAI"[static_cast<int>(c)];
    SCOPED_TRACE("order " + trace);
    Sequence expected;
    for (size_t n = 0; n < order.size(); ++n) {
      expected = Concat({expected, Set(order[n], at[static_cast<int>(order[n])])});
      if (n + 1 == order.size()) expected = Concat({expected, SetterRead(1, 2, Index())});
      EXPECT_SEQUENCE(expected, Timeline()) << "after setter " << n + 1;
    }
    // A later call of any setter reads again, with its new value.
    for (Coordinate c : order) {
      long& value = at[static_cast<int>(c)];
      value += 10;
      ClearTimeline();
      const Sequence puts = Set(c, value);
      EXPECT_SEQUENCE(Concat({puts, SetterRead(at[0], at[1], at[2])}), Timeline());
    }
  }
}

TEST_P(GroupPageTest, AFailingAxisPutSkipsItsModePutButTheAxisIsStoredAndFlagged) {
  SimControls_FailDispid(instance, nullptr, row().dispid.axis, E_FAIL, 1);
  Sequence expected = BoardCalls(1);
  page->SetBoardID(1);
  if (row().thirdSetter) expected = Concat({expected, Set(Coordinate::Index, 3)});
  page->SetAxisNumber(2);
  expected.push_back(Failed(Put(row(), row().dispid.axis, "AxisNumber", 2), E_FAIL));
  expected = Concat({expected, SetterRead(1, 2, Index())});
  EXPECT_SEQUENCE(expected, Timeline());
}

// ---- apply

TEST_P(GroupPageTest, ApplyWritesAChangedNameUnlessAStepFailsAndTheNextApplyOnlyApplies) {
  const long attr = row().nameAttribute;
  const long i = Index();
  struct Case {
    const char* name;
    const char* failing;  // the store operation that fails (null: none)
    Sequence expected;
  };
  const std::string name = WriteName(1, 2, i, attr, "N");
  // The early commit, where the page has one: it always runs, and when it
  // is the one that fails the apply goes on.
  const Sequence early = row().earlyCommit ? Sequence{Commit(1)} : Sequence{};
  const Case written[] = {
      {"all succeed", nullptr, Concat({NameWritten(row(), 1, 2, i, "N"), {ApplyCall(kFlag)}})},
      {"name write fails", "SetStringAttribute", Concat({{Failed(name, E_FAIL)}, early})},
      {"type write fails", "SetAttribute", Concat({{name}, early, {Failed(SetCustom(1), E_FAIL)}})},
      {"commit fails", "Commit",
       row().earlyCommit
           ? Sequence{name, Failed(Commit(1), E_FAIL), SetCustom(1), Commit(1), ApplyCall(kFlag)}
           : Sequence{name, SetCustom(1), Failed(Commit(1), E_FAIL)}},
  };
  // A read-only page never writes: whatever would fail, it only applies.
  const Case readOnly[] = {
      {"all succeed", nullptr, {ApplyCall(kFlag)}},
      {"name write fails", "SetStringAttribute", {ApplyCall(kFlag)}},
      {"commit fails", "Commit", {ApplyCall(kFlag)}},
  };
  const std::vector<Case> cases = row().readOnly
                                      ? std::vector<Case>(std::begin(readOnly), std::end(readOnly))
                                      : std::vector<Case>(std::begin(written), std::end(written));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page.reset();
    SimInit_Reset();  // the store forgets the name the last case wrote
    Open();
    SetAll();
    Type("N");
    if (c.failing) FailStore(c.failing, 1);
    ClearTimeline();
    page->OnApplyChanges(kFlag);
    EXPECT_SEQUENCE(c.expected, Timeline());

    // The cache took the text, written or not.
    ClearTimeline();
    page->OnApplyChanges(kFlag);
    EXPECT_SEQUENCE((Sequence{ApplyCall(kFlag)}), Timeline());
  }
}

// ---- refresh, reset, and the apply of an unchanged name

TEST_P(GroupPageTest, HostCallsReachTheControlAndAFailingCallDoesNotThrow) {
  struct Case {
    const char* name;
    long dispid;
    std::function<void()> call;
    std::string entry;
  };
  const Case cases[] = {
      {"Refresh", row().dispid.refresh, [&] { page->Refresh(); },
       Method(row(), row().dispid.refresh, "RefreshSettings")},
      {"ResetToDefaults", row().dispid.reset, [&] { page->ResetToDefaults(); },
       Method(row(), row().dispid.reset, "ResetSettings")},
      {"OnApplyChanges", row().dispid.apply, [&] { page->OnApplyChanges(kFlag); },
       ApplyCall(kFlag)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearTimeline();
    c.call();
    EXPECT_SEQUENCE((Sequence{c.entry}), Timeline());

    SimControls_FailDispidException(instance, nullptr, c.dispid, 0, E_FAIL, "refused", 1);
    ClearTimeline();
    EXPECT_NO_THROW(c.call());
    EXPECT_SEQUENCE((Sequence{Failed(c.entry, DISP_E_EXCEPTION)}), Timeline());
  }
}

// ---- presets

TEST_P(GroupPageTest, AFreshPageUsesItsPresetsAndWritesNoNameAtIndexZero) {
  const long b = static_cast<long>(row().presets[0]);
  const long a = static_cast<long>(row().presets[1]);
  const long i = static_cast<long>(row().presets[2]);
  page->SetDisplayedName();
  EXPECT_SEQUENCE((Sequence{ReadNoName(b, a, i)}), Timeline());

  Type("N");
  ClearTimeline();
  page->OnApplyChanges(kFlag);
  const Sequence expected = i == 0 || row().readOnly
                                ? Sequence{ApplyCall(kFlag)}
                                : Concat({NameWritten(row(), b, a, i, "N"), {ApplyCall(kFlag)}});
  EXPECT_SEQUENCE(expected, Timeline());
}

// ---- the name edit and the host

TEST_P(GroupPageTest, TypingAndSettingsNameSendCodeOneOnlyWhereThePageWatchesTheEdit) {
  if (row().readOnly) GTEST_SKIP() << "a read-only page reports its cache (BoardAxisPagesTest)";
  SetAll();
  SetTextCounter counter(Edit());
  Type("Shown");
  recorder.clear();
  counter.count = 0;

  ::SendMessageA(Edit(), EM_SETSEL, 5, 5);
  ::SendMessageA(Edit(), WM_CHAR, 'x', 1);
  EXPECT_EQ(row().sendsNameChange ? std::vector<CallbackEvent>{recorder.Text(1, "Shownx")}
                                  : std::vector<CallbackEvent>{},
            recorder.events());

  struct Case {
    const char* name;
    int setTexts;  // WM_SETTEXT the edit gets
    std::vector<CallbackEvent> sent;
  };
  const Case cases[] = {
      {"Shownx", row().comparesName ? 0 : 1, {}},
      {"Other", 1,
       row().sendsNameChange ? std::vector<CallbackEvent>{recorder.Text(1, "Other")}
                             : std::vector<CallbackEvent>{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("SetSettingsName(\"") + c.name + "\")");
    recorder.clear();
    counter.count = 0;
    std::string name = c.name;
    page->SetSettingsName(&name[0]);
    EXPECT_EQ(c.setTexts, counter.count);
    EXPECT_EQ(c.sent, recorder.events());
    EXPECT_EQ(c.name, WindowText(Edit()));
  }
}

TEST_P(GroupPageTest, TheControlsHelpEventSendsItsTopicWithCodeThreeUnlessEmpty) {
  EXPECT_EQ(S_OK, SimControls_FireEvent(instance, 2, "s", "::/x.html"));
  EXPECT_EQ(std::vector<CallbackEvent>{recorder.Text(3, "::/x.html")}, recorder.events());
  recorder.clear();
  SimControls_FireEvent(instance, 2, "s", "");
  EXPECT_EQ(std::vector<CallbackEvent>{}, recorder.events());
}

TEST_P(GroupPageTest, NothingIsSentWithoutACallbackFunction) {
  // A context without a function: a page that called it would crash.
  page->SetCallbackFunction(nullptr, recorder.context());
  SetAll();
  SimStore_SetString(1, 2, Index(), row().nameAttribute, "Stored");

  Type("typed");
  page->SetDisplayedName();
  EXPECT_EQ("Stored", WindowText(Edit()));
  std::string other = "other";
  page->SetSettingsName(&other[0]);
  SimControls_FireEvent(instance, 2, "s", "::/x.html");

  EXPECT_EQ("other", WindowText(Edit()));
  EXPECT_EQ(std::vector<CallbackEvent>{}, recorder.events());
}

TEST_P(GroupPageTest, F1ReachesTheHostViewOnceAndEnterAndEscapeLeaveThePageShown) {
  HELPINFO info = {sizeof info, HELPINFO_WINDOW, row().nameEdit, Edit(), 0, {0, 0}};
  ::SendMessageA(Hwnd(), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(std::vector<int>{row().nameEdit}, view.helpRequests());

  for (int command : {IDOK, IDCANCEL}) {
    SCOPED_TRACE(command == IDOK ? "IDOK" : "IDCANCEL");
    ClearTimeline();
    ::SendMessageA(Hwnd(), WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
    EXPECT_TRUE(::IsWindow(Hwnd()));
    EXPECT_TRUE(::IsWindowVisible(Hwnd()));
    EXPECT_SEQUENCE(Sequence{}, Timeline());
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, GroupPageTest, ::testing::ValuesIn(GroupPages()),
                         [](const ::testing::TestParamInfo<GroupPageRow>& info) {
                           return RowName(info.param);
                         });

}  // namespace
