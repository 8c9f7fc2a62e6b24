// The init-library stand-in and its store, as the module reaches them: the
// ordinals through GetProcAddress, the store through its vtable.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "sim_init.h"

namespace {

using Config = sim::IMotionConfiguration;
using GetConfigurationObjectFn = HRESULT(__stdcall*)(IUnknown**);
using AccessFn = void(__stdcall*)();
using GetBoardAttributeFn = long(__stdcall*)(unsigned long, unsigned long, unsigned long, long*);

// MAKEINTRESOURCEA carries the number in the pointer's low word, which makes GetProcAddress search
// by ordinal instead of by name. The step through void* allows the cast to any function type F;
// the default F serves callers that just test for null.
template <typename F = void*>
F Ordinal(int n) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("VOMCInit.dll"), MAKEINTRESOURCEA(n))));
}

GetConfigurationObjectFn Ordinal31() { return Ordinal<GetConfigurationObjectFn>(31); }

// Joins source and text of each log entry, as in "init BeginAttributeAccess()", so one vector
// comparison checks content and order together. The loop ends at the first index for which
// SimInit_GetCall returns 0.
std::vector<std::string> LogTexts() {
  std::vector<std::string> texts;
  SimCall c;
  for (int i = 0; SimInit_GetCall(i, &c); ++i)
    texts.push_back(std::string(c.source) + " " + c.text);
  return texts;
}

// Reads the board's list by index until the simulator returns 0, keeping the list's order. The
// 300-byte buffer leaves room beyond the 256 characters that the longest name in these tests has.
std::vector<std::string> SettingsNames(long board) {
  std::vector<std::string> names;
  char name[300];
  for (int i = 0; SimStore_GetSettingsName(board, i, name, sizeof name); ++i) names.push_back(name);
  return names;
}

// Gives each test a freshly reset store, fetched the way a client gets it: ordinal 31 for an
// IUnknown, then QueryInterface for the configuration interface. The tests script the store
// through the SimStore_ functions and exercise it through store_, which holds one reference until
// TearDown.
class StoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    SimInit_Reset();
    ASSERT_NE(nullptr, Ordinal31());
    IUnknown* unknown = nullptr;
    ASSERT_EQ(S_OK, Ordinal31()(&unknown));
    ASSERT_EQ(S_OK, unknown->QueryInterface(sim::kIID_IMotionConfiguration,
                                            reinterpret_cast<void**>(&store_)));
    // QueryInterface took a reference of its own for store_, so the one from ordinal 31 has to be
    // given back here or the count would never return to 0.
    unknown->Release();
    // The QueryInterface above was logged too. Clearing last lets a test count its own calls from
    // index 0.
    SimInit_ClearLog();
  }
  void TearDown() override {
    // GoogleTest runs TearDown even after a fatal failure in SetUp, in which case store_ may still
    // be null.
    if (store_) store_->Release();
  }

  // Reads one integer through the interface. The start value -12345 comes back when the store did
  // not write, so a caller can tell an untouched result from a stored 0. Pass result to see the
  // HRESULT as well; without it a failure shows only as -12345.
  long Int(long board, long axis, long index, long attribute, HRESULT* result = nullptr) {
    long v = -12345;
    HRESULT r = store_->GetAttribute(board, axis, index, attribute, &v);
    if (result) *result = r;
    return v;
  }

  sim::IMotionConfiguration* store_ = nullptr;
};

// The four functions must be reachable by number alone. The second loop tries plain and
// stdcall-decorated spellings, since either could slip in through a changed export definition and
// would let a lookup by name succeed.
TEST(InitLibrary, ExportsTheFourOrdinalsWithoutTheirNames) {
  for (int n : {4, 29, 30, 31}) {
    SCOPED_TRACE(n);
    EXPECT_NE(nullptr, Ordinal(n));
  }
  HMODULE dll = GetModuleHandleA("VOMCInit.dll");
  for (const char* name : {"GetConfigurationObject", "GetConfigurationObject@4",
                           "_GetConfigurationObject@4", "BeginAttributeAccess",
                           "GetBoardAttribute", "GetBoardAttribute@16", "EndAttributeAccess"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(nullptr, GetProcAddress(dll, name));
  }
}

// Reads of a board attribute succeed between ordinals 29 and 30 and are refused with
// SIMINIT_E_NOT_OPEN before and after. A refused or failed read must leave the output alone, which
// the preset 77 reveals.
TEST(InitLibrary, BoardAttributeAnswersOnlyInsideTheAccessBracket) {
  SimInit_Reset();
  auto begin = Ordinal<AccessFn>(29);
  auto get = Ordinal<GetBoardAttributeFn>(4);
  auto end = Ordinal<AccessFn>(30);
  SimInit_SetBoardAttribute(2, 284, 0);

  long v = 77;
  EXPECT_EQ(SIMINIT_E_NOT_OPEN, get(1, 0, 284, &v));
  EXPECT_EQ(77, v);

  struct Case {
    unsigned long board;
    long result;
    long value;  // 77: untouched
  };
  // 257 is 0x101, so a lookup by low byte would find board 1 and answer 1 instead of failing.
  const Case cases[] = {
      {1, 0, 1},                    // the reset's real board
      {2, 0, 0},                    // scripted virtual
      {257, SIMINIT_E_NOT_SET, 77},  // the whole 32-bit id, not its low byte
      {3, SIMINIT_E_NOT_SET, 77},
  };
  begin();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.board);
    v = 77;
    EXPECT_EQ(c.result, get(c.board, 0, 284, &v));
    EXPECT_EQ(c.value, v);
  }
  // Scripts one failure with result -5 for board 1. The first read returns -5 and leaves 77 in
  // place; the second finds the rule used up and succeeds.
  SimInit_FailCall("GetBoardAttribute", 1, -5, 1, 0);
  v = 77;
  EXPECT_EQ(-5, get(1, 0, 284, &v));
  EXPECT_EQ(77, v);
  EXPECT_EQ(0, get(1, 0, 284, &v));
  end();
  EXPECT_EQ(0, SimInit_AccessDepth());
  EXPECT_EQ(SIMINIT_E_NOT_OPEN, get(1, 0, 284, &v));

  // Refused and failed reads are logged like successful ones, so the list starts and ends with a
  // read outside the bracket. The scripting calls, such as SimInit_SetBoardAttribute, do not
  // appear.
  const std::vector<std::string> expected = {
      "init GetBoardAttribute(1,0,284)", "init BeginAttributeAccess()",
      "init GetBoardAttribute(1,0,284)", "init GetBoardAttribute(2,0,284)",
      "init GetBoardAttribute(257,0,284)", "init GetBoardAttribute(3,0,284)",
      "init GetBoardAttribute(1,0,284)", "init GetBoardAttribute(1,0,284)",
      "init EndAttributeAccess()",       "init GetBoardAttribute(1,0,284)"};
  EXPECT_EQ(expected, LogTexts());
}

// A failing ordinal 31 must neither write the output pointer nor take a reference, so a caller has
// nothing to release after an error.
TEST(InitLibrary, FailingOrdinal31LeavesTheOutPointerAndTheCountAlone) {
  SimInit_Reset();
  SimInit_FailCall("GetConfigurationObject", -1, E_OUTOFMEMORY, 1, 0);
  // A made-up address that is compared but not dereferenced. Null would not do as the start value,
  // because a store that cleared the pointer would then look the same as one that left it.
  IUnknown* sentinel = reinterpret_cast<IUnknown*>(0x1234);
  IUnknown* unknown = sentinel;
  EXPECT_EQ(E_OUTOFMEMORY, Ordinal31()(&unknown));
  EXPECT_EQ(sentinel, unknown);
  EXPECT_EQ(0, SimStore_RefCount());

  // The rule was for one call only.
  unknown = nullptr;
  ASSERT_EQ(S_OK, Ordinal31()(&unknown));
  ASSERT_NE(nullptr, unknown);
  EXPECT_EQ(1, SimStore_RefCount());
  unknown->Release();
  EXPECT_EQ(0, SimStore_RefCount());
}

// Follows the count through each step: 1 after ordinal 31, 2 after QueryInterface, 1 after the
// first Release and 0 after the last. A failed QueryInterface must not change it.
TEST(InitLibrary, ReferenceCountFollowsWhatCallersTakeAndRelease) {
  SimInit_Reset();
  IUnknown* unknown = nullptr;
  ASSERT_EQ(S_OK, Ordinal31()(&unknown));
  void* store = nullptr;
  ASSERT_EQ(S_OK, unknown->QueryInterface(sim::kIID_IMotionConfiguration, &store));
  // Both interfaces share one address. That is why unknown can still be called further down after
  // its own reference is released: the reference held through store keeps the same object alive.
  EXPECT_EQ(static_cast<void*>(unknown), store);
  EXPECT_EQ(2, SimStore_RefCount());
  unknown->Release();
  EXPECT_EQ(1, SimStore_RefCount());

  // COM requires QueryInterface to null the output when it fails, unlike ordinal 31 above.
  // Starting from a non-null value proves that the null was written.
  void* other = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(E_NOINTERFACE, unknown->QueryInterface(IID_IDispatch, &other));
  EXPECT_EQ(nullptr, other);
  // The scripted failure hits an interface the store does support, and the output must still be
  // nulled.
  SimStore_FailCall("QueryInterface", -1, -1, -1, -1, E_NOINTERFACE, 1, 0);
  other = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(E_NOINTERFACE, unknown->QueryInterface(sim::kIID_IMotionConfiguration, &other));
  EXPECT_EQ(nullptr, other);
  EXPECT_EQ(1, SimStore_RefCount());

  static_cast<IUnknown*>(store)->Release();
  EXPECT_EQ(0, SimStore_RefCount());
  // The logged text contains the interface id, so the IID_IDispatch request is not counted. The
  // two matches are the first successful query and the scripted failure.
  EXPECT_EQ(2, SimInit_CountCalls("QueryInterface({26BE5B49-2096-4B15-89A1-92444F8B44B0})"));
}

// Writes go to a pending layer that reads through the interface see at once, while the committed
// value changes at Commit. Board 1 goes from 3 to a pending 4 and then a committed 4; board 2
// keeps its committed 3 and pending 5, because Commit works per board.
TEST_F(StoreTest, ReadsSeeThePendingValueAndCommitKeepsIt) {
  SimStore_SetInt(1, 0, 0, 139, 3);
  SimStore_SetInt(2, 0, 0, 139, 3);
  EXPECT_EQ(S_OK, store_->SetAttribute(1, 0, 0, 139, 4));
  EXPECT_EQ(S_OK, store_->SetAttribute(2, 0, 0, 139, 5));

  long committed = 0;
  EXPECT_EQ(4, Int(1, 0, 0, 139));
  ASSERT_EQ(1, SimStore_GetIntCommitted(1, 0, 0, 139, &committed));
  EXPECT_EQ(3, committed);

  EXPECT_EQ(S_OK, store_->Commit(1));
  ASSERT_EQ(1, SimStore_GetIntCommitted(1, 0, 0, 139, &committed));
  EXPECT_EQ(4, committed);
  EXPECT_EQ(0, SimStore_PendingCount(1));
  // Another board's writes stay pending.
  ASSERT_EQ(1, SimStore_GetIntCommitted(2, 0, 0, 139, &committed));
  EXPECT_EQ(3, committed);
  EXPECT_EQ(1, SimStore_PendingCount(2));
  EXPECT_EQ(1, SimStore_CommitCount(1));
}

// A failed Commit must lose nothing: the old text stays committed and the new one stays pending,
// so simply calling Commit again finishes the job.
TEST_F(StoreTest, FailedCommitKeepsCommittedAndPendingValues) {
  SimStore_SetString(1, 0, 1, 249, "old");
  ASSERT_EQ(S_OK, store_->SetStringAttribute(1, 0, 1, 249, "new", 256));
  SimStore_FailCall("Commit", 1, -1, -1, -1, E_FAIL, 1, 0);

  EXPECT_EQ(E_FAIL, store_->Commit(1));
  char text[256];
  // The return value is the text's length without its NUL, 3 for "old".
  EXPECT_EQ(3, SimStore_GetStringCommitted(1, 0, 1, 249, text, sizeof text));
  EXPECT_STREQ("old", text);
  EXPECT_EQ(1, SimStore_PendingCount(1));
  // The commit counter leaves out the failed attempt, so it can be used to count commits that took
  // effect.
  EXPECT_EQ(0, SimStore_CommitCount(1));

  EXPECT_EQ(S_OK, store_->Commit(1));
  EXPECT_EQ(3, SimStore_GetStringCommitted(1, 0, 1, 249, text, sizeof text));
  EXPECT_STREQ("new", text);
}

// A value is found by its kind as well as its key. The double stored at (1,0,0,10) must not
// satisfy an integer, string or array read, nor a double read of the defaults or of another index.
TEST_F(StoreTest, KeyNeverSetFailsEveryReadAndWritesNothing) {
  SimStore_SetDouble(1, 0, 0, 10, 1.0);  // another kind under the same key
  long number = 99;
  double real = 9.5;
  char text[8] = "keep";
  long size = sizeof text;
  long values[2] = {7, 7};
  long count = 99;
  struct Case {
    const char* name;
    HRESULT result;
  };
  // The calls run here, in order, while the table is being initialised; the loop below just
  // compares their results. The outputs are shared between rows, so the checks after the loop show
  // that none of the seven calls wrote anything.
  const Case cases[] = {
      {"GetAttribute", store_->GetAttribute(1, 0, 0, 10, &number)},
      {"GetStringAttribute", store_->GetStringAttribute(1, 0, 0, 10, text, &size)},
      {"GetArrayAttribute", store_->GetArrayAttribute(1, 0, 0, 10, 2, values, &count)},
      {"source 5", store_->GetAttributeFromSource(1, 0, 0, 5, 10, &number)},
      {"source 2", store_->GetAttributeFromSource(1, 0, 0, 2, 10, &number)},
      {"double source 2", store_->GetDoubleAttributeFromSource(1, 0, 0, 2, 10, &real)},
      {"double elsewhere", store_->GetDoubleAttributeFromSource(1, 0, 1, 5, 10, &real)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SIMSTORE_E_NOT_SET, c.result);
  }
  EXPECT_EQ(99, number);
  EXPECT_EQ(9.5, real);
  EXPECT_STREQ("keep", text);
  EXPECT_EQ(static_cast<long>(sizeof text), size);
  EXPECT_EQ(7, values[0]);
  EXPECT_EQ(99, count);
}

// Source 5 includes pending writes, so it gives 11 and not the 10 set at first, while source 2
// gives the separate default 20. Other sources, such as 3, are refused without a write.
TEST_F(StoreTest, SourceTwoReadsTheDefaultsAndSourceFiveTheCurrentValues) {
  SimStore_SetInt(1, 0, 0, 233, 10);
  SimStore_SetDefaultInt(1, 0, 0, 233, 20);
  SimStore_SetDouble(1, 2, 1, 194, 1.5);
  SimStore_SetDefaultDouble(1, 2, 1, 194, -2.25);
  ASSERT_EQ(S_OK, store_->SetAttribute(1, 0, 0, 233, 11));

  long number = 0;
  double real = 0;
  EXPECT_EQ(S_OK, store_->GetAttributeFromSource(1, 0, 0, 5, 233, &number));
  EXPECT_EQ(11, number);
  EXPECT_EQ(S_OK, store_->GetAttributeFromSource(1, 0, 0, 2, 233, &number));
  EXPECT_EQ(20, number);
  EXPECT_EQ(S_OK, store_->GetDoubleAttributeFromSource(1, 2, 1, 5, 194, &real));
  EXPECT_EQ(1.5, real);
  EXPECT_EQ(S_OK, store_->GetDoubleAttributeFromSource(1, 2, 1, 2, 194, &real));
  EXPECT_EQ(-2.25, real);

  number = 0;
  EXPECT_EQ(SIMSTORE_E_BAD_SOURCE, store_->GetAttributeFromSource(1, 0, 0, 3, 233, &number));
  EXPECT_EQ(0, number);
}

// The first argument of SimStore_SetTypeDefaultInt is the type and the second the board. Loading
// type 3 for board 1 must therefore pick 50, not type 2's 60 or board 2's 70. The value lands in
// pending, so the committed 5 stays until a Commit.
TEST_F(StoreTest, LoadDefaultSettingsCopiesThatTypesDefaultsIntoPending) {
  SimStore_SetInt(1, 1, 1, 160, 5);
  SimStore_SetTypeDefaultInt(3, 1, 1, 1, 160, 50);
  SimStore_SetTypeDefaultInt(2, 1, 1, 1, 160, 60);
  SimStore_SetTypeDefaultInt(3, 2, 1, 1, 160, 70);  // another board

  EXPECT_EQ(S_OK, store_->LoadDefaultSettings(1, 3));
  EXPECT_EQ(50, Int(1, 1, 1, 160));
  long committed = 0;
  ASSERT_EQ(1, SimStore_GetIntCommitted(1, 1, 1, 160, &committed));
  EXPECT_EQ(5, committed);
  HRESULT r = S_OK;
  // Board 2 has a default scripted for type 3 but no value of its own, and loading board 1 must
  // not give it one.
  Int(2, 1, 1, 160, &r);
  EXPECT_EQ(SIMSTORE_E_NOT_SET, r);
  EXPECT_EQ(1, SimInit_CountCalls("LoadDefaultSettings(1,3)"));
}

// Runs create, delete, rename and copy on the list of names and compares the whole list after each
// step, so a refused step is also shown to change nothing. ApplySettings follows separately,
// because it changes the current name and not the list.
TEST_F(StoreTest, NamedSettingsOperations) {
  const char* seeded[] = {"Default", "Fast"};
  ASSERT_EQ(1, SimStore_SetSettingsNames(1, seeded, 2));
  // Key (1,0,0,138) holds the board's current settings name; ApplySettings rewrites it below.
  SimStore_SetString(1, 0, 0, 138, "Default");

  // Each step runs on the list the steps before it left.
  struct Step {
    const char* name;
    HRESULT result;
    // A plain function pointer is enough because the lambdas capture nothing; the store arrives as
    // the argument.
    HRESULT (*call)(Config*);
    std::vector<std::string> after;
  };
  // In EditSettingsList, 1 creates, 2 deletes and 3 is refused. Names compare case-sensitively, so
  // "fast" can be added beside "Fast" and deleting "FAST" finds nothing. New names and copies go
  // to the end, while a rename keeps its position. Order matters: moving or removing a step
  // changes the expected list of those after it.
  const Step steps[] = {
      {"create new", S_OK, [](Config* s) { return s->EditSettingsList(1, 1, "Slow"); },
       {"Default", "Fast", "Slow"}},
      {"create existing", SIMSTORE_E_DUPLICATE_NAME,
       [](Config* s) { return s->EditSettingsList(1, 1, "Fast"); },
       {"Default", "Fast", "Slow"}},
      {"create other case", S_OK,
       [](Config* s) { return s->EditSettingsList(1, 1, "fast"); },
       {"Default", "Fast", "Slow", "fast"}},
      {"delete unknown", SIMSTORE_E_UNKNOWN_NAME,
       [](Config* s) { return s->EditSettingsList(1, 2, "FAST"); },
       {"Default", "Fast", "Slow", "fast"}},
      {"delete", S_OK, [](Config* s) { return s->EditSettingsList(1, 2, "fast"); },
       {"Default", "Fast", "Slow"}},
      {"unknown operation", E_INVALIDARG,
       [](Config* s) { return s->EditSettingsList(1, 3, "X"); },
       {"Default", "Fast", "Slow"}},
      {"rename", S_OK, [](Config* s) { return s->RenameSettings(1, "Fast", "Quick"); },
       {"Default", "Quick", "Slow"}},
      {"rename onto existing", SIMSTORE_E_DUPLICATE_NAME,
       [](Config* s) { return s->RenameSettings(1, "Quick", "Slow"); },
       {"Default", "Quick", "Slow"}},
      {"rename unknown", SIMSTORE_E_UNKNOWN_NAME,
       [](Config* s) { return s->RenameSettings(1, "Fast", "Faster"); },
       {"Default", "Quick", "Slow"}},
      {"copy", S_OK, [](Config* s) { return s->CopySettings(1, "Slow", "Copy of Slow"); },
       {"Default", "Quick", "Slow", "Copy of Slow"}},
      {"copy onto existing", SIMSTORE_E_DUPLICATE_NAME,
       [](Config* s) { return s->CopySettings(1, "Slow", "Quick"); },
       {"Default", "Quick", "Slow", "Copy of Slow"}},
      {"copy unknown", SIMSTORE_E_UNKNOWN_NAME,
       [](Config* s) { return s->CopySettings(1, "slow", "Other"); },
       {"Default", "Quick", "Slow", "Copy of Slow"}},
      {"other board", S_OK, [](Config* s) { return s->EditSettingsList(2, 1, "Slow"); },
       {"Default", "Quick", "Slow", "Copy of Slow"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    EXPECT_EQ(step.result, step.call(store_));
    EXPECT_EQ(step.after, SettingsNames(1));
  }
  // The last step created "Slow" on board 2, although board 1 already had that name: duplicates
  // are judged per board.
  EXPECT_EQ(std::vector<std::string>{"Slow"}, SettingsNames(2));

  // None of it touched the current name; applying does, at once.
  char text[256];
  long size = sizeof text;
  // "Fast" was renamed to "Quick" above, so it is unknown by now and the current name must stay
  // "Default".
  EXPECT_EQ(SIMSTORE_E_UNKNOWN_NAME, store_->ApplySettings(1, "Fast"));
  ASSERT_EQ(S_OK, store_->GetStringAttribute(1, 0, 0, 138, text, &size));
  EXPECT_STREQ("Default", text);
  // Applying writes the committed value directly: 5 is the length of "Quick", and nothing is left
  // pending for a later Commit.
  EXPECT_EQ(S_OK, store_->ApplySettings(1, "Quick"));
  EXPECT_EQ(5, SimStore_GetStringCommitted(1, 0, 0, 138, text, sizeof text));
  EXPECT_STREQ("Quick", text);
  EXPECT_EQ(0, SimStore_PendingCount(1));
}

// With 300 names the store reports 300 but fills 256 buffers, so a caller must not take the count
// as the number of buffers written.
TEST_F(StoreTest, ListSettingsReportsEveryNameButWritesAtMost256) {
  std::vector<std::string> names;
  for (int i = 0; i < 300; ++i) names.push_back("Settings " + std::to_string(i));
  names[1] = std::string(256, 'L');  // fills its buffer, no NUL
  std::vector<const char*> pointers;
  // The pointers borrow from names, so names must not be changed or resized between here and the
  // call that reads them.
  for (const auto& n : names) pointers.push_back(n.c_str());
  ASSERT_EQ(1, SimStore_SetSettingsNames(1, pointers.data(), 300));

  // One buffer more than the store may fill, with a guard byte after each.
  std::vector<std::vector<char>> buffers(257, std::vector<char>(257, '\x7f'));
  std::vector<char*> table;
  for (auto& b : buffers) table.push_back(b.data());
  long count = 0;
  EXPECT_EQ(S_OK, store_->ListSettings(1, 0, 1, table.data(), &count));
  EXPECT_EQ(300, count);
  EXPECT_STREQ("Settings 0", buffers[0].data());
  // This name takes up the full 256 bytes and has no terminator, so it is compared by length; a
  // C-string comparison would read on into the guard byte.
  EXPECT_EQ(std::string(256, 'L'), std::string(buffers[1].data(), 256));
  EXPECT_STREQ("Settings 255", buffers[255].data());
  for (int i = 0; i < 256; ++i) EXPECT_EQ('\x7f', buffers[static_cast<size_t>(i)][256]) << i;
  // The 257th buffer must be untouched from its first byte on, which shows that the limit applies
  // to the number of names and not just to the bytes of each.
  EXPECT_EQ(std::vector<char>(257, '\x7f'), buffers[256]);
  EXPECT_EQ(1, SimInit_CountCalls("ListSettings(1,0,1)"));
}

// Capacity 3 against five stored elements: the first three are copied, the last two slots keep -1,
// and the count still says 5. The call returns S_OK, so a caller notices the cut by comparing
// count with its capacity.
TEST_F(StoreTest, GetArrayAttributeReportsTheRealCountWithoutWritingPastCapacity) {
  const long axes[] = {1, 2, 3, 4, 5};
  ASSERT_EQ(1, SimStore_SetArray(1, 0, 0, 258, axes, 5));
  long values[5] = {-1, -1, -1, -1, -1};
  long count = 0;
  EXPECT_EQ(S_OK, store_->GetArrayAttribute(1, 0, 0, 258, 3, values, &count));
  EXPECT_EQ(5, count);
  const long expected[] = {1, 2, 3, -1, -1};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(expected[i], values[i]) << i;

  // With capacity 0 a null array is accepted, which lets a caller ask for the size first.
  EXPECT_EQ(S_OK, store_->GetArrayAttribute(1, 0, 0, 258, 0, nullptr, &count));
  EXPECT_EQ(5, count);
}

// The size argument is the buffer's capacity going in and the text's length without NUL coming
// out. A text fits if its length plus one is at most the capacity; otherwise the read fails,
// reports the length and leaves the buffer alone.
TEST_F(StoreTest, StringReadsTerminatedOrScriptedToFillTheBuffer) {
  SimStore_SetString(1, 0, 1, 249, "abc");
  SimStore_SetString(1, 0, 2, 249, std::string(255, 'x').c_str());
  SimStore_SetString(1, 0, 3, 249, std::string(256, 'y').c_str());

  struct Case {
    long index;
    long sizeIn;
    HRESULT result;
    long sizeOut;
    std::string text;  // the buffer's first sizeIn bytes
  };
  // "abc" fits in 8 bytes but not in 3, since the NUL needs a fourth. Likewise 255 characters fit
  // in 256 bytes and 256 characters do not.
  const Case cases[] = {
      {1, 8, S_OK, 3, std::string("abc\0\x7f\x7f\x7f\x7f", 8)},
      {1, 3, SIMSTORE_E_BUFFER_TOO_SMALL, 3, std::string(3, '\x7f')},
      {2, 256, S_OK, 255, std::string(255, 'x') + '\0'},
      {3, 256, SIMSTORE_E_BUFFER_TOO_SMALL, 256, std::string(256, '\x7f')},
  };
  for (const auto& c : cases) {
    // Packs index and capacity into one number for the failure message: index 2 with 256 bytes
    // shows as 2256.
    SCOPED_TRACE(c.index * 1000 + c.sizeIn);
    std::vector<char> buffer(300, '\x7f');
    long size = c.sizeIn;
    EXPECT_EQ(c.result, store_->GetStringAttribute(1, 0, c.index, 249, buffer.data(), &size));
    EXPECT_EQ(c.sizeOut, size);
    EXPECT_EQ(c.text, std::string(buffer.data(), static_cast<size_t>(c.sizeIn)));
    EXPECT_EQ('\x7f', buffer[static_cast<size_t>(c.sizeIn)]);
  }

  // In this mode the store pads the text with '#' up to the capacity, writes no NUL and reports
  // the capacity as the size. It lets a test check that a caller copes with an unterminated
  // result. Byte 8 must still be untouched.
  SimStore_SetUnterminated(1, 0, 1, 249, 1);
  std::vector<char> buffer(300, '\x7f');
  long size = 8;
  EXPECT_EQ(S_OK, store_->GetStringAttribute(1, 0, 1, 249, buffer.data(), &size));
  EXPECT_EQ(8, size);
  EXPECT_EQ("abc#####", std::string(buffer.data(), 8));
  EXPECT_EQ('\x7f', buffer[8]);
}

// The last argument is the size of the caller's buffer, and a NUL has to lie within it. 255
// characters in 256 bytes pass; 256 characters in 256 bytes and "abc" in 3 bytes do not.
TEST_F(StoreTest, SetStringAttributeRefusesTextsWithoutNulInTheirBuffer) {
  EXPECT_EQ(S_OK, store_->SetStringAttribute(1, 0, 1, 249, std::string(255, 'a').c_str(), 256));
  EXPECT_EQ(SIMSTORE_E_TOO_LONG,
            store_->SetStringAttribute(1, 0, 2, 249, std::string(256, 'b').c_str(), 256));
  EXPECT_EQ(SIMSTORE_E_TOO_LONG, store_->SetStringAttribute(1, 0, 3, 249, "abc", 3));
  // The two refused writes left nothing pending, so one entry remains.
  EXPECT_EQ(1, SimStore_PendingCount(1));
}

// In a script -1 matches any value. For (1,2,5,233) both the general 0 and the rule naming board 1
// and axis 2 apply, and the narrower one wins with 7; board 2 falls back to 0. Scripted numbers
// are returned unchanged, even a negative one such as -3.
TEST_F(StoreTest, IsAttributeSupportedAnswersTheMostSpecificScript) {
  SimStore_SetSupported(-1, -1, -1, 233, 0);
  SimStore_SetSupported(1, 2, -1, 233, 7);
  SimStore_SetSupported(-1, -1, -1, 194, -3);
  struct Case {
    long board, axis, index, attribute;
    HRESULT answer;
  };
  const Case cases[] = {
      {1, 0, 0, 233, 0},  {1, 2, 5, 233, 7}, {2, 2, 5, 233, 0},
      {1, 1, 1, 194, -3}, {1, 0, 0, 181, 1},  // the default
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.board) + "," + std::to_string(c.axis) + "," +
                 std::to_string(c.attribute));
    EXPECT_EQ(c.answer, store_->IsAttributeSupported(c.board, c.axis, c.index, c.attribute));
  }
  // The default is consulted at each call, so attribute 181, which has no script, now answers 0
  // instead of 1.
  SimStore_SetSupportedDefault(0);
  EXPECT_EQ(0, store_->IsAttributeSupported(1, 0, 0, 181));
}

// Covers the two ways a rule can behave: failing a set number of times without doing the work, or
// returning its result without end while the work still happens.
TEST_F(StoreTest, FailRulesMatchTheirKeyAndRunOut) {
  SimStore_SetInt(1, 0, 0, 128, 9);
  SimStore_SetInt(1, 0, 0, 139, 3);
  // The trailing 2, 0 means two failures with the call left undone. The read of 139 does not match
  // the key and so uses up neither of them.
  SimStore_FailCall("GetAttribute", 1, 0, 0, 128, E_FAIL, 2, 0);
  // Here -1 in the key matches any call, -1 as the count never runs out, and the final 1 lets the
  // write go through.
  SimStore_FailCall("SetAttribute", -1, -1, -1, -1, S_FALSE, -1, 1);

  HRESULT r = S_OK;
  EXPECT_EQ(3, Int(1, 0, 0, 139, &r));
  EXPECT_EQ(S_OK, r);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(-12345, Int(1, 0, 0, 128, &r));
    EXPECT_EQ(E_FAIL, r);
  }
  EXPECT_EQ(9, Int(1, 0, 0, 128, &r));
  EXPECT_EQ(S_OK, r);

  // Always, and still writing.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(S_FALSE, store_->SetAttribute(1, 0, 0, 139, 4 + i));
  // The three writes stored 4, 5 and 6 despite returning S_FALSE, so the last one is read back.
  EXPECT_EQ(6, Int(1, 0, 0, 139));
}

// The calls below ignore their results on purpose, since the log has to supply them. It must
// record failures as well as successes, in call order.
TEST_F(StoreTest, LogRecordsEachCallWithItsArgumentsAndResult) {
  char text[256];
  long size = 256;
  long count = 0;
  double real = 0;
  store_->SetStringAttribute(1, 0, 1, 249, "abc", 256);
  store_->GetStringAttribute(1, 0, 1, 249, text, &size);
  store_->GetStringAttribute(1, 0, 1, 249, text, nullptr);
  store_->SetAttribute(1, 0, 0, 139, 4);
  store_->SetAttributeDouble(1, 2, 0, 194, 0.1);
  store_->GetDoubleAttributeFromSource(1, 2, 0, 2, 194, &real);
  store_->GetArrayAttribute(1, 0, 0, 258, 8, nullptr, &count);
  store_->ApplySettings(1, nullptr);
  store_->Commit(1);
  store_->Reserved3();

  struct Entry {
    const char* text;
    long result;
  };
  // Sizes are logged as passed in: the read of "abc" shows 256, not the 3 it returns. Strings are
  // quoted, null pointers given for a size or a name print as null, and output buffers are left
  // out.
  static const Entry expected[] = {
      {"SetStringAttribute(1,0,1,249,\"abc\",256)", S_OK},
      {"GetStringAttribute(1,0,1,249,256)", S_OK},
      {"GetStringAttribute(1,0,1,249,null)", E_POINTER},
      {"SetAttribute(1,0,0,139,4)", S_OK},
      {"SetAttributeDouble(1,2,0,194,0.1)", S_OK},
      {"GetDoubleAttributeFromSource(1,2,0,2,194)", SIMSTORE_E_NOT_SET},
      {"GetArrayAttribute(1,0,0,258,8)", SIMSTORE_E_NOT_SET},
      {"ApplySettings(1,null)", E_POINTER},
      {"Commit(1)", S_OK},
      {"Reserved3()", E_NOTIMPL},
  };
  // Fatal on purpose: with more entries than expected, the loop below would index past the end of
  // the table.
  ASSERT_EQ(static_cast<int>(std::size(expected)), SimInit_CallCount());
  for (int i = 0; i < SimInit_CallCount(); ++i) {
    SimCall c;
    ASSERT_EQ(1, SimInit_GetCall(i, &c));
    SCOPED_TRACE(i);
    EXPECT_STREQ("store", c.source);
    EXPECT_STREQ(expected[i].text, c.text);
    EXPECT_EQ(expected[i].result, c.result);
    EXPECT_EQ(GetCurrentThreadId(), c.thread);
  }
}

}  // namespace
