// The settings-group templates as the module carries them: which languages
// each has, the English items, each language's own size and extent and the
// start-up record beside each template, and the page as it opens under
// each thread language.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "DialogTemplate.h"
#include "DialogGeometry.h"
#include "GroupPages.h"
#include "GroupsTestSupport.h"
#include "HostWindow.h"
#include "sim_controls.h"

namespace {

// The languages probed for each template, whether it has them or not. 1033 is the reference the
// others are compared with.
const LANGID kLanguages[] = {1033, 1028, 1041, 1042, 2052, 3076, 4100};
// Must stay above kTemplates, whose rows copy it while the file's constants are initialized from
// top to bottom.
const std::vector<LANGID> kAll(std::begin(kLanguages), std::end(kLanguages));
const std::vector<LANGID> kEnglish = {1033};

// A rectangle in the template's dialog units. Only a size may be left open; x and y are always
// compared.
struct Rect {
  int x, y, cx, cy;  // cx, cy -1: the size is the template's own choice
};

// What one template must hold. The ids of the name edit and the hosted control are not repeated
// here; the tests take them from the GroupPages row named by page.
struct TemplateRow {
  const char* page;  // the GroupPages row
  UINT id;
  // A complete list: a language of kLanguages that is missing here must be missing in the module
  // too.
  std::vector<LANGID> languages;
  // The English size. For other languages the tests only ask that both numbers differ from it.
  int cx, cy;
  Rect control;
  // The last two of the four words in the English start-up record.
  DWORD extentX, extentY;
  const char* controlClass;
  // The id of the static that shows typeText. It varies between templates, while the description
  // is 1292 in each.
  int typeId;
  const char* typeText;
  // A std::string and not a char pointer, because the rows for the find pages build it by
  // concatenation.
  std::string description;
  Rect typeLabel, descriptionLabel, type, descriptionRect;
  // The order counts: the tests pair the first id with y 27 and the other two with frameY[0] and
  // frameY[1].
  int frames[3];     // the lines at y 27, above the control, below it
  int frameY[2];     // the y of the lines above and below the control (-1: just there)
  int frameWidth[3];  // -1: the template's own choice
  // Whether the three lines come after the control in item order, and so also in the order of the
  // child windows.
  bool framesAfterControl;
  // The last member, so that rows can leave it out; only AxisConfiguration sets it, to 9.
  int bottomFrameX = 10;
};

// The most common label and text positions. A row whose template differs spells out its own
// rectangle.
constexpr Rect kTypeLabel = {12, 32, 54, 8};
constexpr Rect kDescriptionLabel = {12, 41, 38, 8};
constexpr Rect kType = {69, 32, -1, -1};
constexpr Rect kDescription = {69, 41, -1, -1};

// In a dialog template the class of an ActiveX control is its class id in braces. ExpectItem
// ignores case, so the case of the hex digits does not matter.
const char kLoop[] = "{FD01D830-FEDF-4D8C-8E13-97BE3B76FA1A}";
const char kAdc[] = "{B07E3E73-7838-4027-8492-F82DBADDED4C}";
const char kBp[] = "{AB575074-E62E-42ED-87E5-1AE8C88C30FB}";
const char kDio[] = "{9DDD6F97-94E4-4B79-86B5-B8479131EC01}";
const char kEncoder[] = "{C3A8334B-703C-4F59-A85A-78410DC0AFC3}";
const char kPwm[] = "{4D6FAD35-6CAC-4C85-83F5-FFEC11681E30}";
const char kStiction[] = "{640F5E4B-3423-42B6-8AFE-97CFC4425808}";
const char kTorque[] = "{F32A9FF4-D227-4BE3-9FF9-DBEB02CD941E}";
// Shared by the five rows Home, Index, ForwardLimit, ReverseLimit and Center, which host the same
// control.
const char kFind[] = "{24494769-D205-4EAB-9A89-20121CAF57B2}";
const char kAxisConfiguration[] = "{BEC79D5B-56C6-4E63-82D9-2F43B570DD87}";
const char kStepper[] = "{BD71229D-BCAE-47C3-8ADF-CA0FCADBC2DE}";
const char kSinusoidal[] = "{5EEDFB38-FEE1-4BAB-9DFC-16C9E6C14C25}";
const char kMotionIO[] = "{22762CCD-A731-4673-A3F4-D0018FA657DC}";
const char kGearing[] = "{18F6375E-F30C-473C-A1EC-D94EC54A9E26}";
const char kIOMapping[] = "{2C422253-8EAF-47BD-8319-B07124F135F4}";
const char kTrajectory[] = "{585C86B3-4FDE-4ECF-81D6-6C67C0CD5AF0}";
const char kMoveConstraints[] = "{AB219922-D7A9-4600-801E-BF454ACB5AFC}";

// The trailing blank belongs to the text, since each find row appends its own ending directly. It
// must be initialized before kTemplates uses it.
const std::string kFinds = "Configures the settings used to find the ";

// Only the English values are listed. The parametrized tests run once per row, so a new row needs
// a GroupPages row of the same name.
const TemplateRow kTemplates[] = {
    {"ControlLoop", 382, kAll, 338, 313, {11, 54, 309, 244}, 12277, 10504, kLoop, 1306,
     "Control Loop Settings",
     "Configures the gains of the control loop running on the motion device", kTypeLabel,
     kDescriptionLabel, {69, 32, 259, 8}, {69, 41, 255, 8}, {1321, 1322, 1323}, {52, 303},
     {314, 314, 314}, false},
    {"ADC", 402, kEnglish, 336, 109, {11, 56, 189, 46}, 7514, 1984, kAdc, 1349, "ADC Settings",
     "Configures the analog inputs (ADCs) on your motion device", kTypeLabel, kDescriptionLabel,
     kType, kDescription, {1372, 1373, 1374}, {-1, -1}, {-1, -1, -1}, false},
    {"BPandHSC", 453, kAll, 335, 142, {10, 54, 307, 82}, 12197, 3519, kBp, 1436,
     "Breakpoint and High-Speed Capture Settings",
     "Configures the trigger inputs and breakpoint outputs", kTypeLabel, kDescriptionLabel, kType,
     kDescription, {1437, 1438, 1439}, {-1, -1}, {-1, -1, -1}, false},
    {"DigitalIO", 396, kAll, 333, 253, {10, 56, 269, 187}, 10689, 8043, kDio, 1349,
     "Digital I/O Settings", "Configures the digital I/O bits on the motion device", kTypeLabel,
     kDescriptionLabel, kType, kDescription, {1355, 1356, 1357}, {-1, -1}, {-1, -1, -1}, false},
    {"Encoder", 400, kAll, 342, 184, {6, 54, 212, 124}, 8414, 5345, kEncoder, 1349,
     "Encoder Settings", "Configures the encoder decoders on the motion device", kTypeLabel,
     kDescriptionLabel, {68, 32, -1, -1}, {68, 41, -1, -1}, {1367, 1368, 1369}, {-1, -1},
     {-1, -1, -1}, false},
    {"PWM", 404, kAll, 337, 126, {10, 58, 273, 54}, 10848, 2328, kPwm, 1377, "PWM Settings",
     "Configures the PWM outputs on your motion device", kTypeLabel, kDescriptionLabel, kType,
     kDescription, {1378, 1379, 1380}, {-1, -1}, {-1, -1, -1}, false},
    {"Stiction", 451, kAll, 342, 254, {10, 56, 319, 187}, 12674, 8043, kStiction, 1433,
     "Static Friction Compensation Settings",
     "Configures the gains of the control loop used for static friction compensation",
     kTypeLabel, kDescriptionLabel, kType, kDescription, {1321, 1322, 1323}, {-1, -1},
     {-1, -1, -1}, false},
    {"Torque", 388, kAll, 346, 199, {13, 54, 194, 138}, 7699, 5927, kTorque, 1306,
     "Torque Settings", "Configures torque offsets and limits for the DACs", kTypeLabel,
     kDescriptionLabel, kType, kDescription, {1333, 1334, 1335}, {-1, -1}, {-1, -1, -1}, false},
    {"Home", 420, {1033, 1028, 1041, 2052, 3076, 4100}, 342, 256, {13, 54, 241, 196}, 9578, 8440,
     kFind, 1349, "Find Reference Settings", kFinds + "home reference position",
     {12, 32, 68, 8}, {12, 41, 68, 8}, {82, 32, 249, 8}, {82, 41, 247, 9}, {1353, 1352, 1354},
     {51, 253}, {231, 231, 230}, false},
    {"Index", 421, kAll, 338, 262, {13, 53, 241, 196}, 9578, 8440, kFind, 1349,
     "Find Reference Settings", kFinds + "index reference position", {12, 32, 53, 8},
     {12, 41, 38, 8}, {68, 32, 260, 8}, {68, 41, 262, 9}, {1353, 1352, 1354}, {51, 251},
     {231, 231, 230}, false},
    {"ForwardLimit", 425, kEnglish, 339, 277, {13, 62, 248, 202}, 9843, 8678, kFind, 1349,
     "Find Reference Settings", kFinds + "forward limit reference position",
     {12, 32, 68, 8}, {12, 41, 68, 8}, {82, 32, 248, 8}, {82, 41, 248, 17}, {1353, 1352, 1354},
     {60, 267}, {231, 231, 230}, true},
    {"ReverseLimit", 427, kEnglish, 339, 266, {13, 55, 251, 202}, 9975, 8678, kFind, 1349,
     "Find Reference Settings", kFinds + "reverse limit reference position",
     {12, 32, 68, 8}, {12, 41, 68, 8}, {82, 32, 144, 8}, {82, 41, 251, 8}, {1353, 1352, 1354},
     {52, 260}, {231, 231, 230}, true},
    {"Center", 429, kEnglish, 345, 275, {13, 62, 249, 202}, 9895, 8678, kFind, 1349,
     "Find Reference Settings", kFinds + "center reference position", {12, 32, 68, 8},
     {12, 41, 68, 8}, {82, 32, 242, 8}, {82, 41, 250, 17}, {1353, 1352, 1354}, {60, 267},
     {231, 231, 230}, true},
    // Two blanks in "depending  on"; the bottom line starts at x 9.
    {"AxisConfiguration", 377, kAll, 351, 185, {10, 55, 338, 125}, 13414, 5371,
     kAxisConfiguration, 1259, "Axis Configuration",
     "Configures the axis depending  on the type of motor and feedback device", kTypeLabel,
     kDescriptionLabel, {69, 32, 187, 8}, {69, 41, 235, 8}, {1301, 1317, 1258}, {52, 181},
     {327, 327, 327}, false, 9},
    {"Stepper", 482, kAll, 338, 168, {13, 54, 257, 105}, 10213, 4524, kStepper, 1259,
     "Stepper Settings", "Configures the settings that are specific to steppers", kTypeLabel,
     kDescriptionLabel, {69, 32, 187, 8}, {69, 41, 207, 8}, {1499, 1500, 1501}, {52, 162},
     {224, 224, 224}, false},
    {"Sinusoidal", 447, kAll, 337, 241, {10, 67, 310, 168}, 12303, 7223, kSinusoidal, 1429,
     "Sinusoidal Commutation Settings",
     "Configures the onboard commutation parameters for the axis. Hall Sensors use digital I/O "
     "lines",
     kTypeLabel, kDescriptionLabel, {70, 32, 187, 8}, {70, 41, 261, 17}, {1426, 1425, 1424},
     {60, 237}, {263, 263, 263}, false},
    {"MotionIO", 379, kAll, 361, 253, {13, 55, 333, 190}, 13229, 8176, kMotionIO, 1306,
     "Motion I/O", "Configures the limit switches, home switches, and inhibits", kTypeLabel,
     kDescriptionLabel, kType, kDescription, {1313, 1314, 1315}, {-1, -1}, {-1, -1, -1}, false},
    {"Gearing", 398, kAll, 378, 161, {10, 55, 225, 73}, 8943, 3149, kGearing, 1361,
     "Gearing Settings", "Configures the axis for electronic gearing", kTypeLabel,
     kDescriptionLabel, {70, 32, -1, -1}, {70, 41, -1, -1}, {1362, 1363, 1364}, {-1, -1},
     {-1, -1, -1}, false},
    {"IOMapping", 485, kEnglish, 387, 271, {4, 55, 383, 207}, 15214, 8890, kIOMapping, 1259,
     "IO Mapping", "Configures the input and output signals for the axis", {12, 32, 68, 8},
     {12, 41, 68, 8}, {82, 32, -1, -1}, {82, 41, -1, -1}, {1543, 1544, 1545}, {-1, -1},
     {-1, -1, -1}, false},
    {"Trajectory", 481, kAll, 354, 281, {13, 57, 223, 217}, 8864, 9340, kTrajectory, 1341,
     "Trajectory Settings", "Configures trajectory parameters for the axis", kTypeLabel,
     kDescriptionLabel, kType, kDescription, {1338, 1339, 1340}, {-1, -1}, {-1, -1, -1}, false},
    {"MoveConstraints", 390, kAll, 356, 126, {10, 56, 344, 54}, 13653, 2328, kMoveConstraints,
     1341, "Move Constraints", "Configures the move constraints for the axis", kTypeLabel,
     kDescriptionLabel, kType, kDescription, {1338, 1339, 1340}, {-1, -1}, {-1, -1, -1}, false},
};

// Keeps failure messages to the resource id; gtest would otherwise print the raw bytes of the
// whole row.
void PrintTo(const TemplateRow& row, std::ostream* os) { *os << row.id; }

// Takes no reference on the DLL and does not load it, so the DLL has to be in the process already.
// With a null handle the resource functions would search the executable instead.
HMODULE Module() { return GetModuleHandleA("VOMotionConfig.dll"); }

std::string Lower(std::string s) {
  // The cast to unsigned char is required, since tolower is undefined for negative values other
  // than EOF.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The item's id, class, text and rectangle against what the row expects.
void ExpectItem(const DialogTemplate& t, int id, const char* cls, const std::string& text,
                const Rect& at) {
  SCOPED_TRACE("item " + std::to_string(id));
  const TemplateItem* item = t.Find(id);
  // In this helper an ASSERT leaves only the helper, so after a missing item the calling test
  // still checks the remaining ones.
  ASSERT_NE(nullptr, item);
  // Windows treats class names without regard to case, so "STATIC" and "Static" count as equal.
  EXPECT_EQ(Lower(cls), Lower(item->cls));
  EXPECT_EQ(text, item->text);
  EXPECT_EQ(at.x, item->x);
  EXPECT_EQ(at.y, item->y);
  // A negative size in the row means that the template may choose it.
  if (at.cx >= 0) {
    EXPECT_EQ(at.cx, item->cx);
  }
  if (at.cy >= 0) {
    EXPECT_EQ(at.cy, item->cy);
  }
}

class GroupTemplate : public ::testing::TestWithParam<TemplateRow> {
protected:
  const TemplateRow& row() const { return GetParam(); }
  // The row's page, created in the view under the thread's language.
  std::unique_ptr<GroupPageUnderTest> Create(LANGID lang) {
    // The guard stays in scope until OpenPage is done, so the template is chosen while lang is the
    // thread's language.
    ThreadLocale locale(lang);
    return OpenPage(GroupPage(row().page), view.hwnd(), nullptr);
  }
  // A fixture member outlives the locals of the test body, so each page is gone before the view
  // that is its parent.
  HostWindow view;
};

// Walks all of kLanguages and not the row's list, so that a language turning up unlisted fails as
// well.
TEST_P(GroupTemplate, EachLanguageIsPresentOrAbsentAsListedWithItsStartupRecord) {
  for (LANGID lang : kLanguages) {
    SCOPED_TRACE(lang);
    const bool listed =
        std::find(row().languages.begin(), row().languages.end(), lang) != row().languages.end();
    DialogTemplate t;
    StartupRecord record;
    // Compares with listed instead of asking for success, which makes a found template wrong for
    // an unlisted language. The start-up record has to be present in exactly the same cases.
    EXPECT_EQ(listed, ReadDialogTemplate(Module(), row().id, lang, &t));
    EXPECT_EQ(listed, ReadStartupRecord(Module(), row().id, lang, &record));
    // Nothing was read for an absent language, so there is nothing more to compare.
    if (!listed) continue;
    // Confirms through Windows' own lookup what the reading helper reported.
    EXPECT_NE(nullptr, FindResourceExA(Module(), RT_DIALOG, MAKEINTRESOURCEA(row().id), lang));
    // The record must belong to the hosted control, or its data would go to another item.
    EXPECT_EQ(GroupPage(row().page).control, record.control);
    EXPECT_EQ(0x376, record.message);
    EXPECT_EQ(16u, record.size);
    // An ASSERT, because the lines below index the four words.
    ASSERT_EQ(4u, record.words.size());
    EXPECT_EQ(0u, record.words[0]);
    EXPECT_EQ(768u, record.words[1]);
    // The row lists extents for English only; the others are checked for being different in a
    // later test.
    if (lang == 1033) {
      EXPECT_EQ(row().extentX, record.words[2]);
      EXPECT_EQ(row().extentY, record.words[3]);
    }
  }
}

TEST_P(GroupTemplate, TheEnglishTemplateHoldsItsItemsInOrder) {
  const GroupPageRow& page = GroupPage(row().page);
  DialogTemplate t;
  ASSERT_TRUE(ReadDialogTemplate(Module(), row().id, 1033, &t));
  EXPECT_EQ(row().cx, t.cx);
  EXPECT_EQ(row().cy, t.cy);
  // WS_POPUP is in the mask but not in the expected value, so the test also demands that it is not
  // set.
  EXPECT_EQ(static_cast<DWORD>(WS_CHILD | WS_VISIBLE), t.style & (WS_CHILD | WS_VISIBLE | WS_POPUP));
  // Seven items checked by ExpectItem and three frame lines make ten, so a template with an extra
  // item fails here.
  ASSERT_EQ(10u, t.items.size());

  ExpectItem(t, 0xFFFF, "Static", "#376", {12, 4, 20, 20});
  ExpectItem(t, page.nameEdit, "Edit", "", {69, 8, 262, 12});
  EXPECT_EQ(static_cast<DWORD>(WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL),
            t.Find(page.nameEdit)->style & (WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL));
  ExpectItem(t, 1297, "Static", "Type of Settings:", row().typeLabel);
  ExpectItem(t, 1298, "Static", "Description:", row().descriptionLabel);
  ExpectItem(t, row().typeId, "Static", row().typeText, row().type);
  ExpectItem(t, 1292, "Static", row().description, row().descriptionRect);
  ExpectItem(t, page.control, row().controlClass, "", row().control);
  EXPECT_EQ(static_cast<DWORD>(WS_TABSTOP), t.Find(page.control)->style & WS_TABSTOP);

  const Rect& c = row().control;
  // Puts the three lines under one index: the first has the same y in every template, the others
  // come from the row, where -1 asks for the range checks below.
  const int y[3] = {27, row().frameY[0], row().frameY[1]};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("frame " + std::to_string(row().frames[i]));
    const TemplateItem* frame = t.Find(row().frames[i]);
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(Lower("Static"), Lower(frame->cls));
    // SS_BLACKFRAME is a value of the type field and not a single bit. Without SS_TYPEMASK another
    // type containing its bits would pass, as SS_ENHMETAFILE (0x0F) contains 0x07.
    EXPECT_EQ(static_cast<DWORD>(SS_BLACKFRAME | SS_SUNKEN),
              frame->style & (SS_BLACKFRAME | SS_SUNKEN | SS_TYPEMASK));
    // Only the bottom line may start at another x.
    EXPECT_EQ(i == 2 ? row().bottomFrameX : 10, frame->x);
    EXPECT_EQ(1, frame->cy);
    if (row().frameWidth[i] >= 0) {
      EXPECT_EQ(row().frameWidth[i], frame->cx);
    }
    if (y[i] >= 0) {
      EXPECT_EQ(y[i], frame->y);
    } else if (i == 1) {
      // At most three units above the control: for ADC, with the control at y 56, the line may be
      // at 53 to 55.
      EXPECT_TRUE(frame->y < c.y && frame->y >= c.y - 3) << frame->y;
    } else {
      // One to five units below the control: the ADC control ends at 56 + 46 = 102, so 103 to 107
      // pass.
      EXPECT_TRUE(frame->y > c.y + c.cy && frame->y <= c.y + c.cy + 5) << frame->y;
    }
  }
  // The control is last unless the frames follow it.
  const int control = t.IndexOf(page.control);
  // Comparing two truth values checks both directions, so the lines must all be on the side the
  // row names.
  for (int frame : row().frames)
    EXPECT_EQ(row().framesAfterControl, t.IndexOf(frame) > control) << frame;
  if (!row().framesAfterControl) {
    // Index 9 is the last of the ten items.
    EXPECT_EQ(9, control);
  }
}

// The order of the child windows decides the tab order. The dialog manager creates ordinary items
// in template order, but an ActiveX control is created by MFC's control container, so its place
// among them needs a check on the live window.
TEST_P(GroupTemplate, InTheChildWindowOrderTheFramesComeBeforeOrAfterTheControlAsInTheTemplate) {
  const GroupPageRow& page = GroupPage(row().page);
  auto opened = Create(1033);
  ASSERT_NE(nullptr, opened);
  const HWND dialog = opened->Window().GetSafeHwnd();
  std::vector<int> order;
  // GW_CHILD gives the topmost child and GW_HWNDNEXT the one below it, so order runs from top to
  // bottom.
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    order.push_back(GetDlgCtrlID(child));
  // An id that is not in the list yields order.size(), which is why the next line can test for the
  // control's presence with a less-than.
  auto at = [&](int id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
  ASSERT_LT(static_cast<size_t>(at(page.control)), order.size());
  for (int frame : row().frames)
    EXPECT_EQ(row().framesAfterControl, at(frame) > at(page.control)) << frame;
}

// Compares the resources first, then opens the page under each language to show that the same
// numbers reach the window and the control.
TEST_P(GroupTemplate, EveryOtherLanguageHasItsOwnSizeAndExtentAndThePageOpensWithThem) {
  DialogTemplate english;
  StartupRecord englishRecord;
  ASSERT_TRUE(ReadDialogTemplate(Module(), row().id, 1033, &english));
  ASSERT_TRUE(ReadStartupRecord(Module(), row().id, 1033, &englishRecord));
  const GroupPageRow& page = GroupPage(row().page);
  // The list contains English too, so the opening part also runs for 1033. For rows with English
  // alone it is the only round.
  for (LANGID lang : row().languages) {
    SCOPED_TRACE(lang);
    DialogTemplate t;
    StartupRecord record;
    ASSERT_TRUE(ReadDialogTemplate(Module(), row().id, lang, &t));
    ASSERT_TRUE(ReadStartupRecord(Module(), row().id, lang, &record));
    // English cannot differ from itself. For any other language all four numbers must differ, not
    // just one of them.
    if (lang != 1033) {
      EXPECT_NE(english.cx, t.cx);
      EXPECT_NE(english.cy, t.cy);
      EXPECT_NE(englishRecord.words[2], record.words[2]);
      EXPECT_NE(englishRecord.words[3], record.words[3]);
    }

    // Declared inside the loop, so each page is closed before the next language's page opens in
    // the same view.
    auto opened = Create(lang);
    ASSERT_NE(nullptr, opened);
    const HWND dialog = opened->Window().GetSafeHwnd();
    RECT shown;
    GetWindowRect(dialog, &shown);
    // GetWindowRect gives screen coordinates; moving the rectangle to the origin leaves only the
    // size to compare.
    OffsetRect(&shown, -shown.left, -shown.top);
    RECT size = {0, 0, t.cx, t.cy};
    // The conversion uses the dialog's own font, so the expected pixels fit the template of this
    // language.
    MapDialogRect(dialog, &size);
    // Compared as text, so that a failure shows all four numbers.
    EXPECT_EQ(RectText(size), RectText(shown));
    SimControlInfo info = {};
    ASSERT_EQ(1, SimControls_GetInfo(ControlInstance(page, *opened), &info));
    // Shows that the record of this language, and not the English one, reached the control.
    EXPECT_EQ(record.words[2], info.startupWords[2]);
    EXPECT_EQ(record.words[3], info.startupWords[3]);
    const TemplateItem* c = t.Find(page.control);
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(RectText(DialogUnits(dialog, c->x, c->y, c->cx, c->cy)),
              RectText(ChildRect(info.hwnd)));
  }
}

// Names each instance after its page, so the ADC row's tests end in "/ADC" instead of a running
// number.
INSTANTIATE_TEST_SUITE_P(Templates, GroupTemplate, ::testing::ValuesIn(kTemplates),
                         [](const ::testing::TestParamInfo<TemplateRow>& info) {
                           return std::string(info.param.page);
                         });

// The table holds only the English description, so the texts of the other languages are checked
// here.
TEST(GroupTemplates, TheDigitalIODescriptionIsShortUnderFourLanguages) {
  const std::string full = "Configures the digital I/O bits on the motion device";
  const std::string shortText = "Configures the digital I/O bits";
  for (LANGID lang : kLanguages) {
    SCOPED_TRACE(lang);
    DialogTemplate t;
    ASSERT_TRUE(ReadDialogTemplate(Module(), 396, lang, &t));
    // The remaining three, 1033, 1041 and 1042, carry the full text.
    const bool isShort = lang == 1028 || lang == 2052 || lang == 3076 || lang == 4100;
    // Stops before the next line would use a null item.
    ASSERT_NE(nullptr, t.Find(1292));
    EXPECT_EQ(isShort ? shortText : full, t.Find(1292)->text);
  }
}

TEST(GroupTemplates, TheMotionIOTypeTextIsLongerUnderTheOtherLanguages) {
  for (LANGID lang : kLanguages) {
    SCOPED_TRACE(lang);
    DialogTemplate t;
    ASSERT_TRUE(ReadDialogTemplate(Module(), 379, lang, &t));
    ASSERT_NE(nullptr, t.Find(1306));
    const std::string expected = lang == 1033 ? "Motion I/O" : "Motion I/O Settings";
    EXPECT_EQ(expected, t.Find(1306)->text);

    // What a page opened under that language shows.
    HostWindow view;
    // Declared outside the inner block so that the page outlives the language guard, and after
    // view so that it is destroyed first.
    std::unique_ptr<GroupPageUnderTest> page;
    {
      ThreadLocale locale(lang);
      page = OpenPage(GroupPage("MotionIO"), view.hwnd(), nullptr);
    }
    ASSERT_NE(nullptr, page);
    // Read after the guard has ended: the text was fixed when the window was created.
    EXPECT_EQ(expected, WindowText(::GetDlgItem(page->Window().GetSafeHwnd(), 1306)));
  }
}

// Checks the styles twice, in the template and on the live window, because creating the page could
// still change them.
TEST(GroupTemplates, TheIOMappingTemplateIsExtendedAndItsWindowClipsSiblingsAndIsAControlParent) {
  DialogTemplate t;
  ASSERT_TRUE(ReadDialogTemplate(Module(), 485, 1033, &t));
  EXPECT_TRUE(t.extended);
  EXPECT_EQ(static_cast<DWORD>(WS_CLIPSIBLINGS), t.style & WS_CLIPSIBLINGS);
  // With this style the dialog manager steps into the page's own controls when it moves the focus
  // within a parent dialog.
  EXPECT_EQ(static_cast<DWORD>(WS_EX_CONTROLPARENT), t.exStyle & WS_EX_CONTROLPARENT);
  // The others are classic templates.
  DialogTemplate other;
  // The Trajectory template stands in for the classic ones here.
  ASSERT_TRUE(ReadDialogTemplate(Module(), 481, 1033, &other));
  EXPECT_FALSE(other.extended);

  HostWindow view;
  auto page = OpenPage(GroupPage("IOMapping"), view.hwnd(), nullptr);
  ASSERT_NE(nullptr, page);
  const HWND hwnd = page->Window().GetSafeHwnd();
  EXPECT_NE(0, GetWindowLongA(hwnd, GWL_STYLE) & WS_CLIPSIBLINGS);
  EXPECT_NE(0, GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
}

// Covers the fallback: the size on screen and the start-up words must both come from the English
// resources.
TEST(GroupTemplates, APageWithoutItsThreadLanguageOpensWithTheEnglishTemplate) {
  struct Case {
    const char* page;
    UINT id;
    LANGID lang;
  };
  // Each case pairs a page with a language that its row in kTemplates does not list.
  for (const Case& c :
       {Case{"Home", 420, 1042}, Case{"ADC", 402, 2052}, Case{"IOMapping", 485, 2052}}) {
    SCOPED_TRACE(c.page);
    DialogTemplate english;
    StartupRecord record;
    // The reference is read explicitly for 1033, not for c.lang, which has no template to read.
    ASSERT_TRUE(ReadDialogTemplate(Module(), c.id, 1033, &english));
    ASSERT_TRUE(ReadStartupRecord(Module(), c.id, 1033, &record));
    HostWindow view;
    const GroupPageRow& row = GroupPage(c.page);
    std::unique_ptr<GroupPageUnderTest> page;
    {
      ThreadLocale locale(c.lang);
      page = OpenPage(row, view.hwnd(), nullptr);
    }
    ASSERT_NE(nullptr, page);
    RECT shown;
    GetWindowRect(page->Window().GetSafeHwnd(), &shown);
    // For Home this is 342 by 256 dialog units, converted below to pixels with the page's font.
    RECT size = {0, 0, english.cx, english.cy};
    MapDialogRect(page->Window().GetSafeHwnd(), &size);
    EXPECT_EQ(size.right, shown.right - shown.left);
    EXPECT_EQ(size.bottom, shown.bottom - shown.top);
    SimControlInfo info = {};
    ASSERT_EQ(1, SimControls_GetInfo(ControlInstance(row, *page), &info));
    // The record must fall back together with the template. For Home under 1042 the control gets
    // the English words 9578 and 8440.
    EXPECT_EQ(record.words[2], info.startupWords[2]);
    EXPECT_EQ(record.words[3], info.startupWords[3]);
  }
}

}  // namespace
