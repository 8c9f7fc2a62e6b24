// The settings-type page driven as the host drives it: what it reads when
// the board is set, what it shows for each board type and stored settings
// type, what an apply writes, and the name, hover help and host messages.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>
#include <vector>

#include "LogicalSettingsDlg.h"
#include "Pump.h"
#include "SettingsPageFixture.h"

namespace {

constexpr int kLabel = 1258;
constexpr int kOpenLoop = 1275;
constexpr int kClosedLoop = 1276;
constexpr int kServo = 1277;
constexpr int kCustom = 1278;
constexpr int kServoText = 1295;
constexpr int kList = 519;
// The order here fixes the order of ids in the strings that CheckedRadio and EnabledRadios build,
// so expected values such as "1275,1276,1278" depend on it.
const int kRadios[] = {kOpenLoop, kClosedLoop, kServo, kCustom};

const char kTemplateLabel[] = "Brisca 4Q Settings";
const char kTemplateServoText[] = "Configures axes for servo operation using factory defaults.";
const char kServoText33111[] = "Configures axes for servo operation using factory defaults.";
const char kCommutationText[] =
    "Configures axes for onboard or external commutation using factory defaults.";

constexpr long kFailedRead = -1;  // a board or settings type whose read fails

// Board `board` of type `boardType` with settings type `storedType`
// (kFailedRead: the read fails) and the name "Bench".
void SeedBoard(long boardType, long storedType, long board = 1) {
  // The count of -1 makes the read fail on each call, not once, so a page that reads the type
  // again still gets no value.
  if (boardType == kFailedRead)
    SimStore_FailCall("GetAttribute", board, 0, 0, 128, E_FAIL, -1, 0);
  else
    SimStore_SetInt(board, 0, 0, 128, boardType);
  if (storedType == kFailedRead)
    SimStore_FailCall("GetAttribute", board, 0, 0, 139, E_FAIL, -1, 0);
  else
    SimStore_SetInt(board, 0, 0, 139, storedType);
  // The name is stored even when both type reads fail, so a test can still expect "Bench" in the
  // edit.
  SimStore_SetString(board, 0, 0, 138, "Bench");
}

// Ids are joined with commas so that two radios checked at once show up as "1275,1276" instead of
// passing for one. "none" keeps an empty result readable in the expected tables.
std::string CheckedRadio(HWND page) {
  std::string checked;
  for (int id : kRadios)
    if (IsDlgButtonChecked(page, id) == BST_CHECKED) checked += (checked.empty() ? "" : ",") + std::to_string(id);
  return checked.empty() ? "none" : checked;
}

// A successful apply of `name` and `type` on board 1: the name, the type
// (none for 0), the type's defaults (not for custom), the commit and the
// name read back.
Sequence Applied(const char* name, long type) {
  // Applied("N", 1) gives the name write, Set(139,1), LoadDefaults(1), the commit and the name
  // read. Applied("N", 4) leaves out the defaults, and Applied("N", 0) leaves out the type as
  // well.
  Sequence log = {WriteName(name)};
  if (type != 0) log.push_back(Set(139, type));
  if (type != 0 && type != 4) log.push_back(LoadDefaults(type));
  log.push_back(Commit(1));
  log.push_back(ReadName());
  return log;
}

class SettingsTypePage : public SettingsPageTest<CLogicalSettingsDlg> {
protected:
  std::string EnabledRadios() const {
    std::string enabled;
    for (int id : kRadios)
      if (Enabled(id)) enabled += (enabled.empty() ? "" : ",") + std::to_string(id);
    return enabled.empty() ? "none" : enabled;
  }
  std::string CheckedRadios() const { return CheckedRadio(page->GetSafeHwnd()); }
};

// ---- SetBoardID

TEST_F(SettingsTypePage, SetBoardIdReadsTypeAndSettingsTypeAndTheNameTwiceOnKnownBoards) {
  for (long type : {2L, 6L, 8L, 9L, 10L}) {
    SCOPED_TRACE("board type " + std::to_string(type));
    SimInit_Reset();
    SeedBoard(type, 1);
    // Open clears the timeline after creating the page and before setting the board, so neither
    // the seeding nor the creation shows in the sequence compared below.
    Open();
    EXPECT_SEQUENCE((Sequence{Get(128), Get(139), ReadName(), ReadName()}), Timeline());
  }
}

TEST_F(SettingsTypePage, SetBoardIdOnAnUnknownOrUnreadableBoardTypeReadsTheNameOnce) {
  struct Case {
    const char* name;
    long boardType;
    // Neither sequence holds Get(139): without a known board type the page does not ask for the
    // settings type at all, although SeedBoard stored one.
    Sequence expected;
  } cases[] = {
      {"type 7", 7, {Get(128), ReadName()}},
      {"failing read", kFailedRead, {Failed(Get(128)), ReadName()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimInit_Reset();
    SeedBoard(c.boardType, 1);
    Open();
    EXPECT_SEQUENCE(c.expected, Timeline());
    EXPECT_EQ("Bench", Text(kNameEdit));
  }
}

// ---- what each board type shows

TEST_F(SettingsTypePage, EachBoardTypeSetsLabelRadiosListAndServoDescription) {
  struct Case {
    long boardType;
    const char* label;
    const char* enabled;
    bool listShown;
    // Items in the "text=data" form of the fixture; the data is the settings type that the entry
    // stands for, 3 or 5.
    std::vector<std::string> items;
    const char* servoText;
  } cases[] = {
      {2, "2625 Settings", "1275,1276,1277,1278", false, {}, kServoText33111},
      {6, "2615 Settings", "1275,1276,1278", false, {}, kServoText33111},
      {8, "2635 Settings", "1275,1276,1277,1278", true,
       {"External Commutation=3", "Onboard Commutation=5"}, kCommutationText},
      {9, "VO Lumera Settings", "1277,1278", false, {}, kTemplateServoText},
      {10, "2652 Settings", "1275,1276,1278", false, {}, kServoText33111},
      {7, kTemplateLabel, "none", false, {}, kServoText33111},
      {kFailedRead, kTemplateLabel, "none", false, {}, kServoText33111},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("board type " + std::to_string(c.boardType));
    SimInit_Reset();
    SeedBoard(c.boardType, 1);
    Open();
    EXPECT_EQ(c.label, Text(kLabel));
    EXPECT_EQ(c.enabled, EnabledRadios());
    // IsWindowVisible also needs every parent to be visible, so a shown list depends on the page
    // and the host view being shown too.
    EXPECT_EQ(c.listShown, Visible(kList));
    EXPECT_EQ(c.items, Items(kList));
    EXPECT_EQ(c.servoText, Text(kServoText));
    // The stored settings type is 1 here, which checks 1275 on board types that enable that radio;
    // an unknown board must leave all four unchecked.
    if (c.boardType == 7 || c.boardType == kFailedRead) {
      EXPECT_EQ("none", CheckedRadios());
    }
    if (c.boardType == 10) {
      // GetWindowRect gives screen coordinates, so the differences are the control's width and
      // height in pixels. The servo radio is disabled on this board type but keeps its size.
      RECT r;
      GetWindowRect(Item(kServo), &r);
      EXPECT_EQ(74, r.right - r.left);
      EXPECT_EQ(12, r.bottom - r.top);
    }
  }
}

TEST_F(SettingsTypePage, BoardType9KeepsTheServoDescriptionOfTheBoardBefore) {
  // Board 1 puts the commutation text in place. Moving the same page to board 2 changes the label
  // and hides the list but leaves that text, whereas a fresh page on type 9 shows the template's.
  SeedBoard(8, 3, 1);
  SeedBoard(9, 3, 2);
  Open(1);
  page->SetBoardID(2);
  EXPECT_EQ(kCommutationText, Text(kServoText));
  EXPECT_EQ("VO Lumera Settings", Text(kLabel));
  EXPECT_FALSE(Visible(kList));
}

TEST_F(SettingsTypePage, EachStoredTypeChecksItsRadioAndSelectsTheListOnBoardType8) {
  // Types 3 and 5 share the servo radio and differ in the list selection. Types 1, 2 and 4 disable
  // the list but leave its first item selected. A type outside 1 to 5, or a failed read, checks no
  // radio and leaves the list enabled with no selection.
  struct Case {
    long storedType;
    const char* checked;
    bool listEnabled;
    const char* selection;
  } cases[] = {
      {1, "1275", false, "External Commutation"}, {2, "1276", false, "External Commutation"},
      {3, "1277", true, "External Commutation"},  {4, "1278", false, "External Commutation"},
      {5, "1277", true, "Onboard Commutation"},   {0, "none", true, ""},
      {6, "none", true, ""},                      {kFailedRead, "none", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stored type " + std::to_string(c.storedType));
    SimInit_Reset();
    SeedBoard(8, c.storedType);
    Open();
    EXPECT_EQ(c.checked, CheckedRadios());
    EXPECT_EQ(c.listEnabled, Enabled(kList));
    EXPECT_EQ(c.selection, Selection(kList));
  }
}

// ---- apply

TEST_F(SettingsTypePage, ApplyWritesNameAndTypeLoadsTheTypesDefaultsAndCommits) {
  // Every radio carries the class library's binding and the hover hook.
  struct Case {
    int radio;
    long type;
  } cases[] = {{kOpenLoop, 1}, {kClosedLoop, 2}, {kServo, 3}, {kCustom, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE("radio " + std::to_string(c.radio));
    SimInit_Reset();
    // Starting from type 4, the first three clicks change the type and the last picks the stored
    // one again; all four must be written.
    SeedBoard(2, 4);
    Open();
    Type("N");
    Click(c.radio);
    EXPECT_EQ(std::to_string(c.radio), CheckedRadios());
    ClearTimeline();
    page->OnApplyChanges();
    EXPECT_SEQUENCE(Applied("N", c.type), Timeline());
    // The timeline shows the calls made; reading the committed value also proves that the commit
    // carried the new type through.
    long committed = 0;
    EXPECT_TRUE(SimStore_GetIntCommitted(1, 0, 0, 139, &committed));
    EXPECT_EQ(c.type, committed);
  }
}

TEST_F(SettingsTypePage, OnboardCommutationChosenInTheListIsWrittenAsType5) {
  SeedBoard(8, 1);
  Open();
  // Stored type 1 leaves the list disabled, but Choose sends its messages directly and so still
  // gets through. Index 1 is "Onboard Commutation" with data 5, and the selection change alone
  // must move the check to the servo radio.
  Choose(kList, 1);
  EXPECT_EQ("1277", CheckedRadios());
  ClearTimeline();
  page->OnApplyChanges();
  EXPECT_SEQUENCE(Applied("Bench", 5),
                  Timeline());
}

TEST_F(SettingsTypePage, ACleanPageAppliesNothingButTakesTheFocus) {
  SeedBoard(2, 4);
  Open();
  ::SetFocus(view.hwnd());
  ClearTimeline();
  page->OnApplyChanges();
  EXPECT_SEQUENCE(Sequence{}, Timeline());
  // The focus was put on the host view before the apply, so finding it on the page or one of its
  // children shows that the apply moved it, even with nothing to write.
  const HWND focus = ::GetFocus();
  EXPECT_TRUE(focus == page->GetSafeHwnd() || ::IsChild(page->GetSafeHwnd(), focus));
}

TEST_F(SettingsTypePage, WithNoStoredTypeANameEditWritesOnlyTheName) {
  // Type 0 matches no radio, so the page holds no type and the apply must skip both the type write
  // and the default load.
  SeedBoard(2, 0);
  Open();
  Type("N");
  ClearTimeline();
  page->OnApplyChanges();
  EXPECT_SEQUENCE(Applied("N", 0), Timeline());
}

TEST_F(SettingsTypePage, AFailingWriteOrDefaultLoadStopsBeforeTheCommitAndTheNextApplyRetries) {
  struct Case {
    const char* operation;
    // LoadDefaultSettings takes a type and no attribute, so -1 is used to match any.
    long attribute;
    Sequence expected;
    const char* shownAfter;  // the name the store then holds (pending or not)
  } cases[] = {
      {"SetStringAttribute", 138, {Failed(WriteName("N")), ReadName()}, "Bench"},
      {"SetAttribute", 139, {WriteName("N"), Failed(Set(139, 1)), ReadName()}, "N"},
      {"LoadDefaultSettings", -1,
       {WriteName("N"), Set(139, 1), Failed(LoadDefaults(1)), ReadName()}, "N"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    SimInit_Reset();
    SeedBoard(2, 4);
    Open();
    Type("N");
    Click(kOpenLoop);
    // A count of 1 fails the next matching call and no more, which lets the second apply below run
    // to its end.
    FailStore(c.operation, c.attribute, 1);
    ClearTimeline();
    page->OnApplyChanges();
    EXPECT_SEQUENCE(c.expected, Timeline());
    // The stored name came back into the edit; the type stays chosen.
    EXPECT_EQ(c.shownAfter, Text(kNameEdit));
    ClearTimeline();
    page->OnApplyChanges();
    // When the name write failed, the read brought "Bench" back into the edit, so the retry writes
    // "Bench" and not "N". In the other two cases "N" had already reached the store.
    EXPECT_SEQUENCE(Applied(c.shownAfter, 1), Timeline());
  }
}

// ---- an unknown board, an empty list, a failed commit

TEST_F(SettingsTypePage, AnUnknownBoardAfterAKnownOneKeepsNoTypeToWrite) {
  SeedBoard(2, 1, 1);
  SeedBoard(7, 1, 2);
  Open(1);
  EXPECT_EQ("1275", CheckedRadios());
  // Board 2 also has stored type 1, and the page still held type 1 from board 1. Neither may reach
  // the write, so the sequence below has no Set(139).
  page->SetBoardID(2);
  EXPECT_EQ("none", CheckedRadios());
  Type("N");
  ClearTimeline();
  page->OnApplyChanges();
  // Written out in full because Applied describes board 1.
  EXPECT_SEQUENCE((Sequence{WriteName("N", 2), Commit(2), ReadName(2)}), Timeline());
}

TEST_F(SettingsTypePage, ServoWithNoListSelectionSelectsTheFirstItem) {
  SeedBoard(8, 0);
  Open();
  ASSERT_EQ("", Selection(kList));
  // With stored type 0 the list has no selection to take a type from. The click selects item 0,
  // whose data is 3, and that is the type the apply writes.
  Click(kServo);
  EXPECT_EQ("External Commutation", Selection(kList));
  ClearTimeline();
  page->OnApplyChanges();
  EXPECT_SEQUENCE(Applied("Bench", 3),
                  Timeline());
}

TEST_F(SettingsTypePage, AFailedCommitKeepsThePageChanged) {
  SeedBoard(2, 4);
  Open();
  Click(kCustom);
  FailStore("Commit", -1, 1);
  ClearTimeline();
  page->OnApplyChanges();
  EXPECT_SEQUENCE((Sequence{WriteName("Bench"), Set(139, 4), Failed(Commit(1)), ReadName()}),
                  Timeline());
  // The failure was set for one call, so this apply must repeat the whole sequence, name and type
  // included. After its commit succeeds the page is clean, and the third apply writes nothing.
  ClearTimeline();
  page->OnApplyChanges();
  EXPECT_SEQUENCE(Applied("Bench", 4), Timeline());
  ClearTimeline();
  page->OnApplyChanges();
  EXPECT_SEQUENCE(Sequence{}, Timeline());
}

// ---- the name

TEST_F(SettingsTypePage, ANameEditSendsCode1WithTheTextAndTheHostsContext) {
  SeedBoard(2, 4);
  Open();
  recorder.clear();
  Type("N");
  EXPECT_EQ((std::vector<CallbackEvent>{recorder.Text(1, "N")}), recorder.events());
}

TEST_F(SettingsTypePage, WithNoCallbackANameEditSendsNothing) {
  SeedBoard(2, 4);
  // The page is opened without a callback, so the edit's change must be handled with no function
  // to call.
  Open(1, false);
  Type("N");
  EXPECT_TRUE(recorder.events().empty());
}

TEST_F(SettingsTypePage, TheHostsNamesAreWrittenOnlyWhenTheyDifferAndSendNothing) {
  SeedBoard(2, 4);
  Open();
  // "Bench" is the name SeedBoard stored; the helper needs the text already in the edit to check
  // that an equal name is not written again.
  ExpectHostNamesSilent("Bench");
}

// ---- hover help

TEST_F(SettingsTypePage, HoveringEachTypeControlSendsItsTopic) {
  // Board type 8 with type 3 enables all four radios and shows the list enabled, so every control
  // in the table is in use.
  SeedBoard(8, 3);
  Open();
  ExpectTopics({
      {kOpenLoop, "::/contexthelp/IDC_STEPPEROL.html"},
      {kClosedLoop, "::/contexthelp/IDC_STEPPERCL.html"},
      {kServo, "::/contexthelp/IDC_SERVO.html"},
      {kCustom, "::/contexthelp/IDC_CUSTOM.html"},
      {kList, "::/contexthelp/IDC_SERVO.html"},
  });
}

TEST_F(SettingsTypePage, ARequestWithinTheDelayIsSentWhenAnyTimerEndsIt) {
  SeedBoard(8, 3);
  Open();
  // With true, the helper expects the held topic as soon as a WM_TIMER with id 7 arrives, without
  // waiting for the page's own delay.
  ExpectHeldUntilDelayEnds({kOpenLoop, "::/contexthelp/IDC_STEPPEROL.html"},
                           {kList, "::/contexthelp/IDC_SERVO.html"}, true);
}

// ---- the layers on the radios, the window and the host

// The radios carry three layers each (the class library's binding, the
// painter, the hover hook); the apply table clicks each of them.
TEST_F(SettingsTypePage, TheRadiosAndTheNameEditPaintThroughAMemoryDc) {
  SeedBoard(8, 3);
  Open();
  ExpectPainted({kOpenLoop, kClosedLoop, kServo, kCustom, kNameEdit},
                {kList, kLabel, kServoText, 1293});
}

TEST_F(SettingsTypePage, DeletingThePageWhileItsWindowExistsIsClean) {
  SeedBoard(8, 3);
  Open();
  const HWND window = page->GetSafeHwnd();
  // The hover starts the help delay, so the page is deleted while that is still running. The pump
  // at the end then handles whatever messages remain once the object is gone.
  Hover(kServo);
  page.reset();
  EXPECT_FALSE(IsWindow(window));
  PumpPending();
}

TEST_F(SettingsTypePage, ContextMenusStopAtThePageAndHelpReachesTheHost) {
  SeedBoard(2, 4);
  Open();
  ::SendMessageA(page->GetSafeHwnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(page->GetSafeHwnd()),
                 MAKELPARAM(10, 10));
  // By default Windows passes an unhandled WM_CONTEXTMENU on to the parent, so an empty list means
  // the page stopped it. WM_HELP travels the same way and is expected to arrive.
  EXPECT_TRUE(view.contextMenus().empty());
  HELPINFO info = {sizeof info, HELPINFO_WINDOW, kOpenLoop, Item(kOpenLoop), 0, {10, 10}};
  ::SendMessageA(page->GetSafeHwnd(), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(std::vector<int>{kOpenLoop}, view.helpRequests());
}

TEST_F(SettingsTypePage, TheTemplateStandsInEnglishOnlyAndServesEveryLocale) {
  EXPECT_EQ(std::vector<LANGID>{1033}, TemplateLanguages(CLogicalSettingsDlg::IDD));
  // The locale must change before Open, because the template is looked up when the page is
  // created.
  ThreadLocale chinese(2052);
  SeedBoard(2, 4);
  Open();
  EXPECT_EQ("2625 Settings", Text(kLabel));
  EXPECT_EQ("Open Loop Stepper:", Text(kOpenLoop));
}

// ---- no store

TEST_F(SettingsTypePage, WithoutAStoreNothingIsReadOrWrittenAndNothingCrashes) {
  SeedBoard(2, 4);
  // The board is seeded all the same, so empty controls come from the failing configuration object
  // and not from missing data.
  SimInit_FailCall("GetConfigurationObject", -1, E_FAIL, -1, 0);
  Open();
  EXPECT_EQ("none", EnabledRadios());
  EXPECT_EQ(kTemplateLabel, Text(kLabel));
  // The edit gives the applies a change to write; a clean page would write nothing even with a
  // store.
  Type("N");
  page->OnApplyChanges();
  page->OnApplyChanges();
  Sequence store;
  // Other entries may stand in the timeline, so those that begin with "store " are picked out
  // before the comparison.
  for (const std::string& entry : Timeline())
    if (entry.rfind("store ", 0) == 0) store.push_back(entry);
  EXPECT_SEQUENCE(Sequence{}, store);
}

}  // namespace
