// The control-loop page driven as the host drives it: created as a child of
// a host view, the callback set, then board, axis and index. What the page
// does is read from one timeline of the store's and the hosted control's
// logs, the callback recorder and the page's own windows.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CallbackRecorder.h"
#include "ControlLoop.h"
#include "GroupsTestSupport.h"
#include "HostWindow.h"
#include "sim_controls.h"
#include "sim_init.h"

namespace {

constexpr int kNameEdit = 1318;
constexpr int kControl = 1320;
// The number also stands as plain 249 in the formats of ReadName and WriteName; a change has to
// reach those too.
constexpr long kName = 249;
// Neither 0 nor 1: the host's flag reaches the control unchanged.
constexpr unsigned long kFlag = 7;

// ---- expected timeline entries

std::string PutBoard(long b) { return Format("loop put 10 BoardID(%ld)", b); }
std::string PutAxis(long a) { return Format("loop put 1 AxisNumber(%ld)", a); }
std::string PutIndex(long i) { return Format("loop put 16 IndexNumber(%ld)", i); }
// The mode is the same 2 in every expectation, whatever the axis or index.
const std::string kPutMode = "loop put 15 Mode(2)";
std::string Apply(unsigned long flag) { return Format("loop method 12 Apply(%lu)", flag); }

// The last argument is the buffer size: 255 characters and the terminator. The same 256 ends the
// write below.
std::string ReadName(long b, long a, long i) {
  return Format("store GetStringAttribute(%ld,%ld,%ld,249,256)", b, a, i);
}
std::string WriteName(long b, long a, long i, const char* text) {
  return Format("store SetStringAttribute(%ld,%ld,%ld,249,\"%s\",256)", b, a, i, text);
}
// A read where the store holds no name.
std::string ReadNoName(long b, long a, long i) {
  // A failed call is logged as the same text followed by its result code, so an empty store gives
  // a different entry from a successful read.
  return Failed(ReadName(b, a, i), SIMSTORE_E_NOT_SET);
}

using Sequence = std::vector<std::string>;

// Joins the parts in order, so a test can build an expected timeline from the pieces that Set
// returns.
Sequence Concat(std::initializer_list<Sequence> parts) {
  Sequence all;
  for (const Sequence& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// ---- the page as the host holds it

class ControlLoopPage : public ::testing::Test {
protected:
  // Opening is a function of its own so that a test can drop the page, change the simulation and
  // open again.
  void SetUp() override { Open(); }

  // Brings up the page as far as the host does before it gives coordinates. The control exists
  // only after Create, so its instance is looked up then, and the log is cleared last to leave out
  // the calls of creation.
  void Open() {
    page = std::make_unique<CControlLoop>(CWnd::FromHandle(view.hwnd()));
    ASSERT_TRUE(page->Create(CControlLoop::IDD, CWnd::FromHandle(view.hwnd())));
    page->SetCallbackFunction(reinterpret_cast<void*>(&CallbackRecorder::Callback),
                              recorder.context());
    instance = SimControls_FindInstance(page->m_hWnd, kControl);
    ASSERT_NE(0, instance);
    ClearTimeline();
  }

  // With all three coordinates new, the name is read at the index, the last one. A name stored
  // before this call therefore reaches the cache; one stored after it does not.
  void SetAll(unsigned long b, unsigned long a, unsigned long i) {
    page->SetBoardID(b);
    page->SetAxisNumber(a);
    page->SetIndexNumber(i);
  }

public:
  // Public because the parameter type, its printer and the list of orders use it outside the
  // fixture.
  enum class Coordinate { Board, Axis, Index };

protected:
  static constexpr long kAt[3] = {1, 2, 3};  // board, axis, index

  // Sets one coordinate and returns the control calls it should make.
  Sequence Set(Coordinate c, unsigned long value) {
    // Only the control's calls are returned. Whether a name read follows depends on what was set
    // before, so the caller adds it.
    switch (c) {
      case Coordinate::Board:
        page->SetBoardID(value);
        return {PutBoard(static_cast<long>(value))};
      case Coordinate::Axis:
        page->SetAxisNumber(value);
        return {PutAxis(static_cast<long>(value)), kPutMode};
      case Coordinate::Index:
        page->SetIndexNumber(value);
        return {PutIndex(static_cast<long>(value)), kPutMode};
    }
    return {};
  }

  // Looked up at each call, since a test may have replaced the page and with it the edit.
  HWND Edit() const { return ::GetDlgItem(page->m_hWnd, kNameEdit); }
  // What a user's edit does: the edit's own WM_SETTEXT.
  void Type(const char* text) {
    ::SendMessageA(Edit(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
  }
  // The default count of -1 keeps the operation failing; 1 fails just the next call.
  void FailStore(const char* operation, int count = -1) {
    SimStore_FailCall(operation, -1, -1, -1, -1, E_FAIL, count, 0);
  }

  HostWindow view;
  CallbackRecorder recorder;
  // Declared after the view and the recorder and so destroyed first, while its parent window and
  // callback context still exist.
  std::unique_ptr<CControlLoop> page;
  int instance = 0;
};

// ---- setters

TEST_F(ControlLoopPage, EachSetterPutsItsCoordinateAndModeFollowsAxisAndIndexOnly) {
  // One coordinate alone is not enough for a name read, so the expected lists hold nothing but
  // calls to the control.
  struct Case {
    const char* name;
    void (CControlLoop::*setter)(unsigned long);
    unsigned long value;
    Sequence expected;
  };
  const Case cases[] = {
      {"board", &CControlLoop::SetBoardID, 5, {PutBoard(5)}},
      {"axis", &CControlLoop::SetAxisNumber, 3, {PutAxis(3), kPutMode}},
      {"index", &CControlLoop::SetIndexNumber, 16, {PutIndex(16), kPutMode}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The old page goes first, so that the view holds a single control and no earlier coordinate
    // counts towards the name read.
    page.reset();
    Open();
    (page.get()->*c.setter)(c.value);
    EXPECT_SEQUENCE(c.expected, Timeline());
  }
}

using Coordinate = ControlLoopPage::Coordinate;
using Order = std::array<Coordinate, 3>;

class ControlLoopSetterOrder : public ControlLoopPage,
                               public ::testing::WithParamInterface<Order> {};

// The page must not rely on the order in which the host gives the coordinates, so this runs once
// for each of the six orders.
TEST_P(ControlLoopSetterOrder, NameIsReadAtTheThirdSetterThenAtEveryLaterOne) {
  const Order order = GetParam();
  long at[3] = {kAt[0], kAt[1], kAt[2]};
  Sequence expected;
  // The log is not cleared in this loop, so the expected list grows with it. For axis, index,
  // board it ends as: axis, mode, index, mode, board, read. An early read would show after the
  // first or second setter.
  for (int n = 0; n < 3; ++n) {
    Coordinate c = order[static_cast<size_t>(n)];
    expected = Concat({expected, Set(c, static_cast<unsigned long>(at[static_cast<int>(c)]))});
    if (n == 2) expected.push_back(ReadNoName(1, 2, 3));
    EXPECT_SEQUENCE(expected, Timeline()) << "after setter " << n + 1;
  }
  // Later calls, in the same order with new values: each one reads again
  // with the coordinate it brought.
  for (Coordinate c : order) {
    // A reference, so the new value also enters the read expected below. In the order board, axis,
    // index the reads are (11,2,3), (11,12,3) and (11,12,13).
    long& value = at[static_cast<int>(c)];
    value += 10;
    ClearTimeline();
    Sequence puts = Set(c, static_cast<unsigned long>(value));
    EXPECT_SEQUENCE(Concat({puts, {ReadNoName(at[0], at[1], at[2])}}), Timeline());
  }
}

// Lets the test library print a coordinate as a word; OrderName builds the test names from it.
void PrintTo(Coordinate c, std::ostream* os) {
  *os << (c == Coordinate::Board ? "Board" : c == Coordinate::Axis ? "Axis" : "Index");
}

// Gives names such as BoardAxisIndex. The test library needs them unique and free of spaces and
// punctuation.
std::string OrderName(const ::testing::TestParamInfo<Order>& info) {
  std::string name;
  for (Coordinate c : info.param) name += ::testing::PrintToString(c);
  return name;
}

INSTANTIATE_TEST_SUITE_P(
    AllOrders, ControlLoopSetterOrder,
    ::testing::Values(Order{Coordinate::Board, Coordinate::Axis, Coordinate::Index},
                      Order{Coordinate::Board, Coordinate::Index, Coordinate::Axis},
                      Order{Coordinate::Axis, Coordinate::Board, Coordinate::Index},
                      Order{Coordinate::Axis, Coordinate::Index, Coordinate::Board},
                      Order{Coordinate::Index, Coordinate::Board, Coordinate::Axis},
                      Order{Coordinate::Index, Coordinate::Axis, Coordinate::Board}),
    OrderName);

TEST_F(ControlLoopPage, AFailedPutSkipsTheRestOfItsGroupButTheValueIsStoredAndFlagged) {
  // The failing coordinate is set last, so the name read that follows shows
  // that its value was stored and flagged.
  struct Case {
    const char* name;
    Coordinate failing;
    long dispid;
    bool exception;  // DISP_E_EXCEPTION (a dispatch exception) or a plain failure
    Sequence expected;
  };
  // A failed axis or index put is not followed by the mode put, whereas the board has no mode to
  // skip. The name read comes in all rows, and the setter returns normally, so the exception stays
  // within the page.
  const Case cases[] = {
      {"axis", Coordinate::Axis, 1, false,
       {PutBoard(1), PutIndex(3), kPutMode, Failed(PutAxis(2), E_FAIL), ReadNoName(1, 2, 3)}},
      {"axis, dispatch exception", Coordinate::Axis, 1, true,
       {PutBoard(1), PutIndex(3), kPutMode, Failed(PutAxis(2), DISP_E_EXCEPTION),
        ReadNoName(1, 2, 3)}},
      {"index", Coordinate::Index, 16, false,
       {PutBoard(1), PutAxis(2), kPutMode, Failed(PutIndex(3), E_FAIL), ReadNoName(1, 2, 3)}},
      {"board", Coordinate::Board, 10, false,
       {PutAxis(2), kPutMode, PutIndex(3), kPutMode, Failed(PutBoard(1), E_FAIL),
        ReadNoName(1, 2, 3)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page.reset();
    Open();
    if (c.exception)
      SimControls_FailDispidException(instance, nullptr, c.dispid, 0, E_FAIL, "refused", 1);
    else
      SimControls_FailDispid(instance, nullptr, c.dispid, E_FAIL, 1);
    // The other two are set first, in a fixed order. The lists that Set returns are dropped,
    // because the table already spells out the whole timeline.
    for (Coordinate other : {Coordinate::Board, Coordinate::Axis, Coordinate::Index})
      if (other != c.failing) Set(other, kAt[static_cast<int>(other)]);
    Set(c.failing, kAt[static_cast<int>(c.failing)]);
    EXPECT_SEQUENCE(c.expected, Timeline());
  }
}

TEST_F(ControlLoopPage, AFailedReReadEmptiesTheCacheSoTheNextApplyWritesTheName) {
  // Stored before the setters, so both the cache and the edit hold "Gains A" when the failure is
  // armed.
  SimStore_SetString(1, 2, 3, kName, "Gains A");
  SetAll(1, 2, 3);
  page->SetDisplayedName();
  ASSERT_EQ("Gains A", WindowText(Edit()));

  FailStore("GetStringAttribute", 1);
  // The index is unchanged, but each setter reads again once all three are set. This read fails
  // and empties the cache while the edit keeps its text, so the apply finds a difference and
  // writes.
  page->SetIndexNumber(3);
  ClearTimeline();
  page->OnApplyChanges(kFlag);
  EXPECT_SEQUENCE(
      (Sequence{WriteName(1, 2, 3, "Gains A"), SetCustom(1), Commit(1), Apply(kFlag)}),
      Timeline());
}

// ---- apply

struct ApplyCase {
  const char* name;
  const char* stored;    // the name in the store when the coordinates are set (null: none)
  const char* typed;     // the edit's text at the apply
  unsigned long index;
  const char* failing;   // the store operation that fails, always (null: none)
  Sequence expected;     // the timeline of the first apply
};

// Without it the test library would print the struct's raw bytes.
void PrintTo(const ApplyCase& c, std::ostream* os) { *os << c.name; }

class ControlLoopApply : public ControlLoopPage, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(ControlLoopApply, WritesAChangedNameThenAppliesAndASecondApplyOnlyApplies) {
  const ApplyCase& c = GetParam();
  // The order matters: the name must be stored before the setters that read it into the cache, and
  // the failure is armed after them so that it hits the apply.
  if (c.stored) SimStore_SetString(1, 2, static_cast<long>(c.index), kName, c.stored);
  SetAll(1, 2, c.index);
  Type(c.typed);
  if (c.failing) FailStore(c.failing);
  ClearTimeline();

  page->OnApplyChanges(kFlag);
  EXPECT_SEQUENCE(c.expected, Timeline());

  // The cache took the text, written or not: the same text again goes
  // straight to the control.
  ClearTimeline();
  // A store failure from the table is still armed here, so a second attempt to write would appear
  // in the log as a failed entry.
  page->OnApplyChanges(kFlag);
  EXPECT_SEQUENCE((Sequence{Apply(kFlag)}), Timeline());
}

// The steps run as name, type, commit, apply, and the first that fails ends the chain: a failed
// commit still leaves two writes behind but no apply. Index 0 skips the store entirely, although
// the typed text differs.
const ApplyCase kApplyCases[] = {
    {"ChangedName", "Gains", "Tuned", 3, nullptr,
     {WriteName(1, 2, 3, "Tuned"), SetCustom(1), Commit(1), Apply(kFlag)}},
    {"ComparisonIsByteWise", "ABC", "abc", 3, nullptr,
     {WriteName(1, 2, 3, "abc"), SetCustom(1), Commit(1), Apply(kFlag)}},
    {"NameNeverStored", nullptr, "Tuned", 3, nullptr,
     {WriteName(1, 2, 3, "Tuned"), SetCustom(1), Commit(1), Apply(kFlag)}},
    {"UnchangedName", "Gains", "Gains", 3, nullptr, {Apply(kFlag)}},
    {"IndexZero", nullptr, "Tuned", 0, nullptr, {Apply(kFlag)}},
    {"NameWriteFails", "Gains", "Tuned", 3, "SetStringAttribute",
     {Failed(WriteName(1, 2, 3, "Tuned"), E_FAIL)}},
    {"TypeWriteFails", "Gains", "Tuned", 3, "SetAttribute",
     {WriteName(1, 2, 3, "Tuned"), Failed(SetCustom(1), E_FAIL)}},
    {"CommitFails", "Gains", "Tuned", 3, "Commit",
     {WriteName(1, 2, 3, "Tuned"), SetCustom(1), Failed(Commit(1), E_FAIL)}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ControlLoopApply, ::testing::ValuesIn(kApplyCases),
                         [](const ::testing::TestParamInfo<ApplyCase>& info) {
                           // The row's name becomes the test's name, so it has to be unique and
                           // made of letters and digits.
                           return std::string(info.param.name);
                         });

TEST_F(ControlLoopPage, AnAppliedNameIsCommittedToTheStore) {
  SetAll(1, 2, 3);
  Type("Tuned");
  page->OnApplyChanges(kFlag);
  char stored[256] = {};
  // The committed state is read, not the pending one, so this also shows that the commit covered
  // the write. 5 is the length of "Tuned".
  EXPECT_EQ(5, SimStore_GetStringCommitted(1, 2, 3, kName, stored, sizeof stored));
  EXPECT_EQ(std::string("Tuned"), stored);
  long type = 0;
  // The type belongs to the board, not the axis: it is stored at axis 0 and index 0, with the
  // value 4.
  EXPECT_EQ(1, SimStore_GetIntCommitted(1, 0, 0, 139, &type));
  EXPECT_EQ(4, type);
}

// ---- names and notifications

TEST_F(ControlLoopPage, DisplayedNameFillsTheEditAndTheCacheAndTheHostGetsCodeOne) {
  // The setters run before the name is stored and find none, so the cache is empty and only
  // SetDisplayedName can fill it.
  SetAll(1, 2, 3);
  SimStore_SetString(1, 2, 3, kName, "Loop A");
  ClearTimeline();

  page->SetDisplayedName();
  EXPECT_SEQUENCE((Sequence{ReadName(1, 2, 3)}), Timeline());
  EXPECT_EQ("Loop A", WindowText(Edit()));
  EXPECT_EQ(std::vector<CallbackEvent>{recorder.Text(1, "Loop A")}, recorder.events());

  ClearTimeline();
  // The apply writes no name, which shows that the cache now matches the edit.
  page->OnApplyChanges(kFlag);
  EXPECT_SEQUENCE((Sequence{Apply(kFlag)}), Timeline());
}

TEST_F(ControlLoopPage, AFailedDisplayedNameChangesNothingAndSendsNothing) {
  SimStore_SetString(1, 2, 3, kName, "Loop A");
  SetAll(1, 2, 3);
  // Differs from the stored name, so an edit that was overwritten or emptied would show. The
  // callback this causes is dropped on the next line.
  Type("Mine");
  recorder.clear();
  FailStore("GetStringAttribute");

  page->SetDisplayedName();
  EXPECT_EQ("Mine", WindowText(Edit()));
  EXPECT_EQ(std::vector<CallbackEvent>{}, recorder.events());

  // The cache still holds the name read at the setters.
  Type("Loop A");
  ClearTimeline();
  page->OnApplyChanges(kFlag);
  EXPECT_SEQUENCE((Sequence{Apply(kFlag)}), Timeline());
}

TEST_F(ControlLoopPage, SettingsNameSetsTheEditOnlyWhenTheTextDiffersAndLeavesTheCache) {
  SetAll(1, 2, 3);
  // The steps build on each other. The edit starts empty, so the first one changes nothing, and
  // "NEW" after "New" shows that case counts in the comparison.
  struct Step {
    const char* name;
    std::vector<CallbackEvent> expected;
  };
  const Step steps[] = {
      {"", {}},
      {"New", {recorder.Text(1, "New")}},
      {"New", {}},
      {"NEW", {recorder.Text(1, "NEW")}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string("SetSettingsName(\"") + s.name + "\")");
    recorder.clear();
    // A fresh writable copy, since the page takes a plain char pointer.
    std::string name = s.name;
    page->SetSettingsName(&name[0]);
    EXPECT_EQ(s.expected, recorder.events());
    EXPECT_EQ(s.name, WindowText(Edit()));
  }
  // The cache is still empty: the shown name is written at the apply.
  ClearTimeline();
  page->OnApplyChanges(kFlag);
  EXPECT_SEQUENCE((Sequence{WriteName(1, 2, 3, "NEW"), SetCustom(1), Commit(1), Apply(kFlag)}),
                  Timeline());
}

TEST_F(ControlLoopPage, EveryChangeOfTheNameEditSendsItsTextWithCodeOne) {
  const std::string longText(300, 'n');
  struct Case {
    const char* name;
    std::function<void()> edit;
    std::string expected;
  };
  // The rows share one edit and run in order: the third appends to the text of the second. "Gains
  // 2" has seven characters, so selecting 7 to 7 puts the caret at its end. 300 characters are
  // reported as the first 255.
  const Case cases[] = {
      {"text set", [&] { Type("Gains 2"); }, "Gains 2"},
      // No guard: the same text set again is a change notification too.
      {"same text again", [&] { Type("Gains 2"); }, "Gains 2"},
      {"character typed",
       [&] {
         ::SendMessageA(Edit(), EM_SETSEL, 7, 7);
         ::SendMessageA(Edit(), WM_CHAR, 'x', 1);
       },
       "Gains 2x"},
      {"long text", [&] { Type(longText.c_str()); }, longText.substr(0, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder.clear();
    c.edit();
    EXPECT_EQ(std::vector<CallbackEvent>{recorder.Text(1, c.expected)}, recorder.events());
  }
}

// ---- without a store

TEST_F(ControlLoopPage, WithoutAStoreReadsFailQuietlyAndTheApplyStopsAtTheName) {
  // The first page has to go before the failure is armed, because the store is obtained while a
  // page opens. The reference count of 0 then shows that neither page holds one.
  page.reset();
  SimInit_FailCall("GetConfigurationObject", -1, E_FAIL, -1, 0);
  Open();
  EXPECT_EQ(0, SimStore_RefCount());

  SetAll(1, 2, 3);
  page->SetDisplayedName();
  // The reads leave no entry, as there is no store to log them, but the control still gets its
  // coordinates and mode.
  EXPECT_SEQUENCE((Sequence{PutBoard(1), PutAxis(2), kPutMode, PutIndex(3), kPutMode}),
                  Timeline());
  EXPECT_EQ("", WindowText(Edit()));
  EXPECT_EQ(std::vector<CallbackEvent>{}, recorder.events());

  // The name write fails: no commit, no apply, and the cache takes the text.
  Type("Tuned");
  ClearTimeline();
  page->OnApplyChanges(kFlag);
  EXPECT_SEQUENCE(Sequence{}, Timeline());
  // The log is not cleared after the first apply, so the single entry belongs to the second one.
  // The text now equals the cache, the name step is skipped and the control is reached without a
  // store.
  page->OnApplyChanges(kFlag);
  EXPECT_SEQUENCE((Sequence{Apply(kFlag)}), Timeline());
}

}  // namespace
