// The initialization-groups page driven as the host drives it: what it reads
// when the board is set, how the "all groups" switch masks the groups, what
// a commit and an apply write, the interval lists, reset and refresh, the
// name and label, hover help, and its six template languages.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <map>
#include <string>
#include <vector>

#include "DialogGeometry.h"
#include "InitializationPropertiesDlg.h"
#include "Pump.h"
#include "SettingsPageFixture.h"

namespace {

constexpr int kAllGroups = 1404;
constexpr int kAxisConfiguration = 1394;
constexpr int kEncoder = 1400;
constexpr int kMotionIo = 1395;
constexpr int kGearing = 1398;
constexpr int kEnableShutdown = 1407;
constexpr int kRunFindSequence = 1408;
constexpr int kStopPrograms = 1409;
constexpr int kProgramInterval = 1456;
constexpr int kProgramIntervalLabel = 1457;
constexpr int kArcInterval = 1458;
constexpr int kArcIntervalLabel = 1459;
constexpr int kLabel = 1419;

// The ten groups the switch forces on, by box.
const int kGroupBoxes[] = {1395, 1396, 1402, 1397, 1398, 1401, 1399, 1420, 1526, 1525};

// The 16 attributes in the order the page reads them.
const long kLoadOrder[] = {233, 234, 181, 182, 183, 185, 186, 187,
                           184, 188, 190, 189, 192, 203, 286, 287};
// The 14 box attributes in the order a commit writes them.
const long kWriteOrder[] = {181, 182, 183, 185, 186, 187, 184, 188, 190, 189, 192, 203, 286, 287};

// Ties a check box to the attribute it shows. The two numberings do not run in step: box 1402
// belongs to 184 and box 1397 to 185.
struct BoxAttribute {
  int box;
  long attribute;
};
const BoxAttribute kBoxes[] = {
    {1404, 181}, {1395, 182}, {1396, 183}, {1397, 185}, {1398, 186}, {1401, 187}, {1402, 184},
    {1407, 188}, {1408, 190}, {1409, 189}, {1399, 192}, {1420, 203}, {1526, 286}, {1525, 287},
};

// A mix of on and off that tells every box from its neighbours.
std::map<long, long> StoredValues(long allGroups) {
  // 181 is the "all groups" switch and takes the argument. 233 and 234 are no boxes but the
  // selected indexes of the two interval lists.
  return {{181, allGroups}, {182, 1}, {183, 0}, {184, 1}, {185, 0}, {186, 1}, {187, 0},
          {188, 1},         {189, 0}, {190, 1}, {192, 0}, {203, 1}, {286, 0}, {287, 1},
          {233, 1},         {234, 0}};
}

// Source 5 fills the current values; any other source fills the defaults, which a reset reads.
void Seed(const std::map<long, long>& values, long source = 5) {
  for (const auto& [attribute, value] : values) {
    if (source == 5)
      SimStore_SetInt(1, 0, 0, attribute, value);
    else
      SimStore_SetDefaultInt(1, 0, 0, attribute, value);
  }
}

void SeedBoard(long allGroups = 0, long boardType = 8) {
  Seed(StoredValues(allGroups));
  SimStore_SetInt(1, 0, 0, 128, boardType);
  SimStore_SetString(1, 0, 0, 138, "Bench");
}

Sequence LoadLog(long source) {
  Sequence log;
  for (long a : kLoadOrder) log.push_back(FromSource(source, a));
  return log;
}

// A commit of every box with `values`, the intervals at `program` and `arc`.
Sequence CommitLog(const std::map<long, long>& values, long program, long arc) {
  // The intervals are passed separately because they are written before the boxes and can differ
  // from the map, as with -1 for an unsupported list. Entry 0 is therefore always the program
  // interval.
  Sequence log = {Set(233, program), Set(234, arc)};
  // `at` throws when the map lacks an attribute, so `values` must hold all 14 box attributes.
  for (long a : kWriteOrder) log.push_back(Set(a, values.at(a)));
  log.push_back(Set(139, 4));
  log.push_back(Commit(1));
  return log;
}

class InitializationGroupsPage : public SettingsPageTest<InitializationPropertiesDlg> {
protected:
  long StoredValue(long attribute) {
    long v = -1;
    SimStore_GetInt(1, 0, 0, attribute, &v);
    return v;
  }
  void ExpectBoxesShow(const std::map<long, long>& values) {
    for (const BoxAttribute& b : kBoxes)
      EXPECT_EQ(values.at(b.attribute) == 1, Checked(b.box)) << "box " << b.box;
  }
};

// ---- SetBoardID

TEST_F(InitializationGroupsPage, SetBoardIdReadsNameSupportValuesAndNameAgain) {
  SeedBoard();
  Open();
  Sequence supported;
  // All 16 support queries come before the first value is read. The find-sequence page asks for
  // support and value in pairs instead.
  for (long a : kLoadOrder) supported.push_back(Supported(a));
  EXPECT_SEQUENCE(Concat({{ReadName(), Get(128)}, supported, LoadLog(5), {ReadName(), Get(128)}}),
                  Timeline());
}

// ---- load and mask

TEST_F(InitializationGroupsPage, WithTheSwitchOnTheSupportedGroupsAreForcedOnAndDisabled) {
  SeedBoard(1);
  Open();
  for (int box : kGroupBoxes) {
    EXPECT_TRUE(Checked(box)) << box;
    EXPECT_FALSE(Enabled(box)) << box;
  }
  // The switch itself and these three options are not groups: they stay editable, and the options
  // show their own stored values, here on, on and off.
  for (int box : {kAllGroups, kEnableShutdown, kRunFindSequence, kStopPrograms}) EXPECT_TRUE(Enabled(box)) << box;
  EXPECT_TRUE(Checked(kAllGroups));
  EXPECT_TRUE(Checked(kEnableShutdown));
  EXPECT_TRUE(Checked(kRunFindSequence));
  EXPECT_FALSE(Checked(kStopPrograms));
  // These two boxes have no attribute and are checked and disabled whether the switch is on or
  // off.
  for (int box : {kAxisConfiguration, kEncoder}) {
    EXPECT_TRUE(Checked(box)) << box;
    EXPECT_FALSE(Enabled(box)) << box;
  }
  // Off again: the values read from the store, editable.
  Click(kAllGroups);
  // Forcing only covers the stored values. With the switch off, a group stored as 0, such as 183,
  // shows as off again.
  std::map<long, long> shown = StoredValues(0);
  ExpectBoxesShow(shown);
  for (int box : kGroupBoxes) EXPECT_TRUE(Enabled(box)) << box;
}

TEST_F(InitializationGroupsPage, WithTheSwitchOffEveryBoxShowsItsValueAndIsEnabled) {
  SeedBoard(0);
  Open();
  ExpectBoxesShow(StoredValues(0));
  for (const BoxAttribute& b : kBoxes) EXPECT_TRUE(Enabled(b.box)) << b.box;
  for (int box : {kAxisConfiguration, kEncoder}) {
    EXPECT_TRUE(Checked(box)) << box;
    EXPECT_FALSE(Enabled(box)) << box;
  }
}

TEST_F(InitializationGroupsPage, AnUnsupportedGroupIsNeitherForcedNorEnabled) {
  struct Case {
    const char* name;
    // An answer of 0 and a failed query have to be treated alike.
    long answer;
  } cases[] = {{"answer 0", 0}, {"failed query", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimInit_Reset();
    SeedBoard(1);
    // Stored as off, so a box wrongly forced on would show as checked.
    SimStore_SetInt(1, 0, 0, 186, 0);
    SimStore_SetSupported(1, 0, 0, 186, c.answer);
    Open();
    EXPECT_FALSE(Checked(kGearing));
    EXPECT_FALSE(Enabled(kGearing));
    Click(kAllGroups);
    EXPECT_FALSE(Enabled(kGearing));
    ClearTimeline();
    EXPECT_EQ(S_OK, page->CommitToConfiguration());
    // The search text ends before the value, so a write of 186 with any value would be caught.
    for (const std::string& entry : Timeline())
      EXPECT_EQ(std::string::npos, entry.find("SetAttribute(1,0,0,186,")) << entry;
  }
}

TEST_F(InitializationGroupsPage, TheSwitchRestoresTheValueFromBeforeItWentOn) {
  SeedBoard(0);
  Open();
  ASSERT_TRUE(Checked(kGearing));
  // The store holds 1 for this box. After this click the page holds 0, and that edited value, not
  // the stored one, has to come back when the switch goes off.
  Click(kGearing);
  EXPECT_FALSE(Checked(kGearing));
  Click(kAllGroups);
  EXPECT_TRUE(Checked(kGearing));
  EXPECT_FALSE(Enabled(kGearing));
  Click(kAllGroups);
  EXPECT_FALSE(Checked(kGearing));
  EXPECT_TRUE(Enabled(kGearing));
}

// ---- commit and apply

TEST_F(InitializationGroupsPage, CommitWritesIntervalsEverySupportedBoxTheTypeAndCommits) {
  SeedBoard(0);
  Open();
  ClearTimeline();
  EXPECT_EQ(S_OK, page->CommitToConfiguration());
  EXPECT_SEQUENCE(CommitLog(StoredValues(0), 1, 0), Timeline());
}

TEST_F(InitializationGroupsPage, CommitWritesTheForcedValuesWhileMasked) {
  SeedBoard(1);
  Open();
  ClearTimeline();
  EXPECT_EQ(S_OK, page->CommitToConfiguration());
  std::map<long, long> forced = StoredValues(1);
  // The ten group attributes. 188, 189 and 190 are not forced and keep their stored values, so a
  // commit under the mask replaces the groups' individual settings in the store with 1.
  for (long a : {182L, 183L, 184L, 185L, 186L, 187L, 203L, 286L, 287L, 192L}) forced[a] = 1;
  EXPECT_SEQUENCE(CommitLog(forced, 1, 0), Timeline());
}

TEST_F(InitializationGroupsPage, CommitLeavesOutUnsupportedBoxesAndStopsAtAFailedGroupWrite) {
  SeedBoard(0);
  SimStore_SetSupported(1, 0, 0, 287, 0);
  Open();
  ClearTimeline();
  EXPECT_EQ(S_OK, page->CommitToConfiguration());
  Sequence expected = CommitLog(StoredValues(0), 1, 0);
  // 287 is stored as 1, so this is the one line that has to be missing.
  expected.erase(std::find(expected.begin(), expected.end(), Set(287, 1)));
  EXPECT_SEQUENCE(expected, Timeline());

  FailStore("SetAttribute", 182);
  ClearTimeline();
  // The group writes run 181, 182 and so on. After the failure at 182 neither the remaining boxes
  // nor the settings type nor the commit follow.
  EXPECT_EQ(E_FAIL, page->CommitToConfiguration());
  EXPECT_SEQUENCE((Sequence{Set(233, 1), Set(234, 0), Set(181, 0), Failed(Set(182, 1))}), Timeline());
}

TEST_F(InitializationGroupsPage, ApplyWritesTheNameThenCommitsTwice) {
  SeedBoard(0);
  Open();
  Type("N");
  ClearTimeline();
  page->OnApplyChanges();
  // Two commits are expected: CommitLog ends with the one of the value commit, and the page adds
  // its own.
  EXPECT_SEQUENCE(Concat({{WriteName("N")}, CommitLog(StoredValues(0), 1, 0), {Commit(1)}}),
                  Timeline());
  ClearTimeline();
  page->OnApplyChanges();
  // A successful apply clears the changed state, so the second one makes no call at all.
  EXPECT_SEQUENCE(Sequence{}, Timeline());
}

TEST_F(InitializationGroupsPage, ACleanPageAppliesNothingEvenAfterTheHostsName) {
  SeedBoard(0);
  Open();
  ClearTimeline();
  page->OnApplyChanges();
  // The cast is needed because the parameter is a char*; the page may only read through it. A name
  // set by the host does not count as a change, unlike a typed one.
  page->SetSettingsName(const_cast<char*>("Other"));
  page->OnApplyChanges();
  EXPECT_SEQUENCE(Sequence{}, Timeline());
}

TEST_F(InitializationGroupsPage, AFailedNameWriteStopsTheApplyAndTheNextRetries) {
  SeedBoard(0);
  Open();
  Type("N");
  FailStore("SetStringAttribute", 138, 1);
  ClearTimeline();
  page->OnApplyChanges();
  // Nothing follows the failed name, not even a commit. The page stays changed, so the next apply
  // starts again with the name.
  EXPECT_SEQUENCE((Sequence{Failed(WriteName("N"))}), Timeline());
  ClearTimeline();
  page->OnApplyChanges();
  EXPECT_SEQUENCE(Concat({{WriteName("N")}, CommitLog(StoredValues(0), 1, 0), {Commit(1)}}),
                  Timeline());
}

TEST_F(InitializationGroupsPage, AFailedGroupWriteOrCommitKeepsThePageChanged) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*fail)();  // scripts one failure of the next apply
    Sequence failedApply;
  } cases[] = {
      {"group write", [] { FailStore("SetAttribute", 182, 1); },
       {WriteName("N"), Set(233, 1), Set(234, 0), Set(181, 0), Failed(Set(182, 1)), Commit(1)}},
      // CommitValues' own Commit passes, the page's one after it fails.
      {"final commit",
       [] {
         SimStore_FailCall("Commit", -1, -1, -1, -1, S_OK, 1, 1);
         SimStore_FailCall("Commit", -1, -1, -1, -1, E_FAIL, 1, 0);
       },
       Concat({{WriteName("N")}, CommitLog(StoredValues(0), 1, 0), {Failed(Commit(1))}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimInit_Reset();
    SeedBoard(0);
    Open();
    Type("N");
    // Scripted after Open, so the failure falls on the apply and not on the loading.
    c.fail();
    ClearTimeline();
    page->OnApplyChanges();
    // After a failed group write the page's own commit is still sent, which is why the first case
    // ends with one Commit line and no write of 139.
    EXPECT_SEQUENCE(c.failedApply, Timeline());
    ClearTimeline();
    page->OnApplyChanges();
    EXPECT_SEQUENCE(Concat({{WriteName("N")}, CommitLog(StoredValues(0), 1, 0), {Commit(1)}}),
                    Timeline());
  }
}

TEST_F(InitializationGroupsPage, WithNoGroupSupportedARefusedArcIntervalStillWritesTheType) {
  SeedBoard(0);
  // Makes every attribute unsupported, then gives the two intervals back. No box write is left
  // that could decide the result.
  SimStore_SetSupportedDefault(0);
  SimStore_SetSupported(1, 0, 0, 233, 1);
  SimStore_SetSupported(1, 0, 0, 234, 1);
  Open();
  FailStore("SetAttribute", 234);
  ClearTimeline();
  // A refused interval write does not stop the commit or change its result, unlike a refused group
  // write.
  EXPECT_EQ(S_OK, page->CommitToConfiguration());
  EXPECT_SEQUENCE((Sequence{Set(233, 1), Failed(Set(234, 0)), Set(139, 4), Commit(1)}), Timeline());
}

// ---- the interval lists

TEST_F(InitializationGroupsPage, IntervalListsHoldTheirPeriodsAndSelectTheStoredIndex) {
  SeedBoard(0);
  Open();
  // Each line shows the item's text and its data. The data is the number stored in 233 or 234, so
  // a stored 1 selects 257 milliseconds.
  EXPECT_EQ((std::vector<std::string>{"63 milliseconds=0", "257 milliseconds=1"}),
            Items(kProgramInterval));
  EXPECT_EQ((std::vector<std::string>{"10 milliseconds=0", "20 milliseconds=1"}), Items(kArcInterval));
  EXPECT_EQ("257 milliseconds", Selection(kProgramInterval));
  EXPECT_EQ("10 milliseconds", Selection(kArcInterval));

  Choose(kProgramInterval, 0);
  ClearTimeline();
  page->OnApplyChanges();
  Sequence log = Timeline();
  ASSERT_GE(log.size(), 2u);
  // Choosing an interval marks the page as changed, and an apply writes the name first even though
  // nobody edited it.
  EXPECT_EQ(WriteName("Bench"), log[0]);
  EXPECT_EQ(Set(233, 0), log[1]);
}

TEST_F(InitializationGroupsPage, AnUnsupportedIntervalLeavesItsListEmptyAndDisabledAndWritesMinusOne) {
  SeedBoard(0);
  SimStore_SetSupported(1, 0, 0, 233, 0);
  Open();
  EXPECT_TRUE(Items(kProgramInterval).empty());
  EXPECT_FALSE(Enabled(kProgramInterval));
  EXPECT_FALSE(Enabled(kProgramIntervalLabel));
  EXPECT_TRUE(Enabled(kArcInterval));
  EXPECT_TRUE(Enabled(kArcIntervalLabel));
  ClearTimeline();
  EXPECT_EQ(S_OK, page->CommitToConfiguration());
  Sequence expected = CommitLog(StoredValues(0), 1, 0);
  // An unsupported box is left out of the commit, but an unsupported interval is still written.
  // Its empty list has no selection, which a combo box reports as -1.
  expected[0] = Set(233, -1);
  EXPECT_SEQUENCE(expected, Timeline());
}

// ---- reset and refresh

TEST_F(InitializationGroupsPage, ResetReadsTheDefaultsAndTheNextApplyWritesThem) {
  SeedBoard(0);
  std::map<long, long> defaults = StoredValues(0);
  // Every default is the opposite of the current value, 1 - 1 = 0 or 1 - 0 = 1, so each box shows
  // which source was read. 181 stays 0 to keep the mask off, and 234 stays 0 as well.
  for (auto& [attribute, value] : defaults) value = attribute == 181 || attribute == 234 ? 0 : 1 - value;
  Seed(defaults, 2);
  Open();
  ClearTimeline();
  page->ResetToDefaults();
  Sequence log = Timeline();
  Sequence reads;
  // Keeps only the value reads; other calls that a reset may log are not compared here.
  for (const std::string& e : log)
    if (e.find("FromSource") != std::string::npos) reads.push_back(e);
  EXPECT_SEQUENCE(LoadLog(2), reads);
  ExpectBoxesShow(defaults);
  ClearTimeline();
  // The reset counts as a change, so an apply without any edit writes the defaults as current
  // values.
  page->OnApplyChanges();
  EXPECT_SEQUENCE(Concat({{WriteName("Bench")}, CommitLog(defaults, defaults[233], defaults[234]),
                          {Commit(1)}}),
                  Timeline());
}

TEST_F(InitializationGroupsPage, RefreshReadsTheCurrentValuesAndLeavesACleanPageClean) {
  SeedBoard(0);
  Open();
  // Changes the value behind the open page, from 0 to 1; box 1396 shows it after the refresh.
  SimStore_SetInt(1, 0, 0, 183, 1);
  ClearTimeline();
  page->Refresh();
  Sequence reads;
  for (const std::string& e : Timeline())
    if (e.find("FromSource") != std::string::npos) reads.push_back(e);
  EXPECT_SEQUENCE(LoadLog(5), reads);
  EXPECT_TRUE(Checked(1396));
  ClearTimeline();
  page->OnApplyChanges();
  // Unlike a reset, a refresh takes over what the store already holds, so there is nothing to
  // apply.
  EXPECT_SEQUENCE(Sequence{}, Timeline());
}

// ---- name and label

TEST_F(InitializationGroupsPage, ANameEditSendsCode1AndNothingWithoutACallback) {
  SeedBoard(0);
  Open();
  // Drops what opening the page may have sent, leaving only the event of the edit.
  recorder.clear();
  Type("N");
  EXPECT_EQ((std::vector<CallbackEvent>{recorder.Text(1, "N")}), recorder.events());
  page.reset();
  recorder.clear();
  // The second argument opens the page without a callback.
  Open(1, false);
  Type("N");
  EXPECT_TRUE(recorder.events().empty());
}

TEST_F(InitializationGroupsPage, TheHostsNamesAreWrittenOnlyWhenTheyDifferAndSendNothing) {
  SeedBoard(0);
  Open();
  ExpectHostNamesSilent("Bench");
}

TEST_F(InitializationGroupsPage, TheLabelReadsTheBoardTypesLabelOrKeepsItsText) {
  struct Case {
    long boardType;  // -1: the read fails
    const char* label;
  } cases[] = {{2, "2625 Settings"},      {6, "2615 Settings"},  {8, "2635 Settings"},
               {9, "VO Lumera Settings"}, {10, "2652 Settings"}, {7, "2629 Settings"},
               {-1, "2629 Settings"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.boardType);
    SimInit_Reset();
    SeedBoard(0, c.boardType);
    // For the case -1 the read itself fails, so the number seeded above is not seen. Type 7 has no
    // label of its own and gives the same text as the failure.
    if (c.boardType == -1) FailStore("GetAttribute", 128);
    Open();
    EXPECT_EQ(c.label, Text(kLabel));
  }
}

// ---- hover help

TEST_F(InitializationGroupsPage, HoveringEachHookedControlSendsItsTopic) {
  SeedBoard(0);
  Open();
  // An interval list and its label share one topic, so hovering either of them asks for the same
  // help.
  ExpectTopics({
      {1403, "::/contexthelp/IDC_INITGROUPBOX.html"},
      {kEnableShutdown, "::/contexthelp/IDC_ENABLESHUTDOWN.html"},
      {kRunFindSequence, "::/contexthelp/IDC_RUNFINDSEQUENCE.html"},
      {kStopPrograms, "::/contexthelp/IDC_STOPONBOARDPROGRAMS.html"},
      {kProgramInterval, "::/contexthelp/IDC_OBPINTERVALCOMBO.html"},
      {kProgramIntervalLabel, "::/contexthelp/IDC_OBPINTERVALCOMBO.html"},
      {kArcInterval, "::/contexthelp/IDC_ARCPOINTINTERVALCOMBO.html"},
      {kArcIntervalLabel, "::/contexthelp/IDC_ARCPOINTINTERVALCOMBO.html"},
  });
}

TEST_F(InitializationGroupsPage, ARequestWithinTheDelayIsHeldUntilTimer1EndsIt) {
  SeedBoard(0);
  Open();
  ExpectHeldUntilDelayEnds({1403, "::/contexthelp/IDC_INITGROUPBOX.html"},
                           {kArcInterval, "::/contexthelp/IDC_ARCPOINTINTERVALCOMBO.html"}, false);
}

// ---- layers and the window

TEST_F(InitializationGroupsPage, TheBoxesAndTheNameEditPaintThroughAMemoryDc) {
  SeedBoard(0);
  Open();
  ExpectPainted({kAllGroups, kAxisConfiguration, 1395, 1396, 1402, 1397, 1398, 1399, kEncoder, 1401,
                 kEnableShutdown, kRunFindSequence, kStopPrograms, 1420, 1526, 1525, kNameEdit},
                {1403, kProgramInterval, kProgramIntervalLabel, kLabel, 1405});
}

TEST_F(InitializationGroupsPage, HookedOptionsStillClickAndDestroyingThePageIsClean) {
  SeedBoard(0);
  Open();
  // These are the check boxes that also report hovering; a click must still reach them and toggle
  // their state.
  for (int box : {kEnableShutdown, kRunFindSequence, kStopPrograms}) {
    const bool before = Checked(box);
    Click(box);
    EXPECT_NE(before, Checked(box)) << box;
  }
  const HWND window = page->GetSafeHwnd();
  // The page is destroyed directly after a hover, and the messages still waiting are pumped
  // afterwards, so a late one would arrive with the page gone.
  Hover(kStopPrograms);
  page.reset();
  EXPECT_FALSE(IsWindow(window));
  PumpPending();
}

// ---- languages

struct ControlRect {
  // Position and size in dialog units, not pixels.
  int id;
  int x, y, cx, cy;
};
const ControlRect kEnglishRects[] = {
    {1404, 25, 98, 94, 12},   {1394, 25, 115, 72, 10},  {1395, 133, 115, 77, 10},
    {1396, 213, 115, 75, 10}, {1402, 25, 130, 92, 10},  {1397, 133, 130, 75, 10},
    {1398, 213, 130, 68, 10}, {1399, 133, 160, 58, 10}, {1400, 133, 145, 70, 10},
    {1401, 213, 145, 61, 10}, {1420, 213, 160, 53, 10}, {1407, 26, 191, 90, 10},
    {1408, 154, 191, 127, 10}, {1409, 26, 205, 157, 10}, {1403, 15, 71, 297, 104},
    {1405, 34, 84, 235, 8},   {1406, 15, 177, 297, 75}, {1256, 69, 8, 262, 12},
    {1257, 10, 27, 247, 1},   {1297, 12, 32, 54, 8},    {1298, 12, 41, 38, 8},
    {1292, 75, 45, 255, 17},  {1260, 10, 65, 247, 1},   {1265, 10, 257, 247, 1},
    {1419, 76, 32, 187, 8},   {1457, 25, 220, 104, 8},  {1459, 25, 236, 104, 8},
    {1525, 25, 145, 83, 10},  {1526, 25, 160, 104, 10},
};

TEST_F(InitializationGroupsPage, TheTemplateStandsInSixLanguagesWithTheEnglishGeometry) {
  EXPECT_EQ((std::vector<LANGID>{1033, 1028, 1042, 2052, 3076, 4100}),
            TemplateLanguages(InitializationPropertiesDlg::IDD));
  struct Case {
    LANGID lang;
    bool shortLabels;
    const char* ioMapping;
  } cases[] = {{1033, false, "&IO Mapping"},    {1028, true, "Si&gnal Routing"},
               {1042, false, "Si&gnal Routing"}, {2052, true, "Si&gnal Routing"},
               {3076, true, "Si&gnal Routing"},  {4100, true, "Si&gnal Routing"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    SimInit_Reset();
    SeedBoard(0);
    page.reset();
    {
      // The locale has to be in force while the window is created, since that is when the
      // template's language is picked. The block ends it before the measurements.
      ThreadLocale locale(c.lang);
      Open();
    }
    RECT client;
    GetClientRect(page->GetSafeHwnd(), &client);
    const RECT size = DialogUnits(page->GetSafeHwnd(), 0, 0, 335, 262);
    EXPECT_EQ(size.right - size.left, client.right);
    EXPECT_EQ(size.bottom - size.top, client.bottom);
    for (const ControlRect& r : kEnglishRects) {
      // The table is the same for all languages, but the conversion uses the open page's own font,
      // so the expected pixels may differ from one language to the next.
      const RECT expected = ItemPixels(page->GetSafeHwnd(), r.x, r.y, r.cx, r.cy);
      const RECT observed = ChildRect(Item(r.id));
      EXPECT_EQ(RectText(expected), RectText(observed)) << "control " << r.id;
    }
    EXPECT_EQ(c.ioMapping, Text(1420));
    const std::vector<std::string> full = {"&Motion I/O Settings", "&Trajectory Settings",
                                           "Find &Reference Settings", "&Digital I/O Settings",
                                           "Compare && Capt&ure Settings"};
    const std::vector<std::string> shortened = {"&Motion I/O", "&Trajectory", "Find &Reference",
                                                "&Digital I/O", "Compare && Capt&ure"};
    // The short form only drops the word "Settings". Language 1042 keeps the full labels, although
    // its text for 1420 is that of the other non-English templates.
    const std::vector<std::string> shown = {Text(1395), Text(1396), Text(1402), Text(1397),
                                            Text(1526)};
    EXPECT_EQ(c.shortLabels ? shortened : full, shown);
  }
}

// ---- no store

TEST_F(InitializationGroupsPage, WithoutAStoreEveryBoxAndListIsDisabledAndACommitFails) {
  SeedBoard(0);
  // The page gets no store object. Support cannot be asked for, so everything that depends on it
  // is disabled.
  SimInit_FailCall("GetConfigurationObject", -1, E_FAIL, -1, 0);
  Open();
  for (const BoxAttribute& b : kBoxes) EXPECT_FALSE(Enabled(b.box)) << b.box;
  EXPECT_FALSE(Enabled(kProgramInterval));
  EXPECT_FALSE(Enabled(kArcInterval));
  EXPECT_EQ(E_FAIL, page->CommitToConfiguration());
  // No result is checked from here on: these calls only have to return without a store behind
  // them.
  Type("N");
  page->OnApplyChanges();
  page->ResetToDefaults();
  page->Refresh();
}

}  // namespace
