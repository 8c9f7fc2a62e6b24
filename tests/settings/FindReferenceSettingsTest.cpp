// The find-sequence page driven as the host drives it: constructed, created
// as a child of a host view, the board set, then edits through the tree's
// selection and menu commands, loads and commits. What it shows is read from
// the tree as indented lines and from the menus it tracks; what it does,
// from the store's and the driver's logs.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ClientPixels.h"
#include "DialogGeometry.h"
#include "FindReferenceSettingsDlg.h"
#include "HostWindow.h"
#include "MenuProbe.h"
#include "Pump.h"
#include "Timeline.h"
#include "TreeReader.h"
#include "sim_driver.h"
#include "sim_init.h"

namespace {

using Lines = std::vector<std::string>;

constexpr int kTreeId = 1410;
// A type is an offset from attribute 194: home 194, index 195, forward 196, reverse 197, center
// 198. Loads, commits and the rows of every value table here follow this order, while the menus
// put Center third.
constexpr long kHome = 0, kIndex = 1, kForward = 2, kReverse = 3, kCenter = 4;

// ---- boards

// Axis count, list length and axis list 1..n, names, and every phase 0.
void SeedBoard(long board, long axes, const std::vector<const char*>& names = {}) {
  // The count goes into both attribute 0 and attribute 247 because the page reads both when a
  // board is set. Tests that need the two to disagree overwrite one of them afterwards.
  SimStore_SetInt(board, 0, 0, 0, axes);
  SimStore_SetInt(board, 0, 0, 247, axes);
  std::vector<long> list;
  for (long a = 1; a <= axes; ++a) list.push_back(a);
  SimStore_SetArray(board, 0, 0, 258, list.data(), static_cast<int>(list.size()));
  for (long a = 1; a <= axes; ++a) {
    // Axes beyond the given names are called "A" plus their number, so SeedBoard(1, 12) yields A1
    // to A12.
    const std::string name =
        static_cast<size_t>(a) <= names.size() ? names[a - 1] : "A" + std::to_string(a);
    SimStore_SetString(board, a, 0, 251, name.c_str());
    // Phase 0 means the find belongs to no phase. Storing it explicitly lets the page's read of
    // every find succeed.
    for (long t = 0; t < 5; ++t) SimStore_SetDouble(board, a, 1, 194 + t, 0);
  }
}

// Changes the store only; an open page sees the number at its next load. The phase is a double so
// that tests can also store fractions, NaN and huge values.
void SetPhase(long board, long axis, long type, double phase) {
  SimStore_SetDouble(board, axis, 1, 194 + type, phase);
}

// Board S: board 1 of class 4000, axes "X" and "Y", home of axis 1 in phase
// 1, index of axis 1 in phase 2, home of axis 2 in phase 1.
void SeedBoardS() {
  SeedBoard(1, 2, {"X", "Y"});
  SetPhase(1, 1, kHome, 1);
  SetPhase(1, 1, kIndex, 2);
  SetPhase(1, 2, kHome, 1);
}

// The value is given as text and must match the log letter by letter: Write(1, 2, kIndex, "0")
// gives "SetAttributeDouble(1,2,1,195,0)".
std::string Write(long board, long axis, long type, const std::string& value) {
  return "SetAttributeDouble(" + std::to_string(board) + "," + std::to_string(axis) + ",1," +
         std::to_string(194 + type) + "," + value + ")";
}

// A whole commit: the doubles by type then axis, 139 = 4, the commit.
Lines CommitLog(long board, const std::vector<std::vector<const char*>>& byType) {
  Lines log;
  // With n axes, the write of type t and axis a lands at index t * n + a - 1. On board S, entry 1
  // is the home of axis 2 and entry 2 the index of axis 1; several tests pick entries by such
  // positions.
  for (size_t t = 0; t < byType.size(); ++t)
    for (size_t a = 0; a < byType[t].size(); ++a)
      log.push_back(Write(board, static_cast<long>(a + 1), static_cast<long>(t), byType[t][a]));
  log.push_back("SetAttribute(" + std::to_string(board) + ",0,0,139,4)");
  log.push_back("Commit(" + std::to_string(board) + ")");
  return log;
}

// The tree ends with one empty phase after the last used one: phases 1 and 2 hold finds, so "Phase
// 3" follows with nothing below it.
const Lines kBoardSTree = {"Phase 1", "  Home Axis 1", "  Home Axis 2", "Phase 2",
                           "  Index Axis 1", "Phase 3"};
// One row per type, one column per axis. The second row, {"2", "0"}, says that the index of axis 1
// is in phase 2 and that of axis 2 in none.
const std::vector<std::vector<const char*>> kBoardSValues = {
    {"1", "1"}, {"2", "0"}, {"0", "0"}, {"0", "0"}, {"0", "0"}};

// The menu as the page shows it for two axes named `x` and `y`.
Lines InsertMenu(const char* removeEntry, bool withHome, const char* x, const char* y) {
  // A null `x` or `y` leaves that axis out of every popup, as for an axis whose name cannot be
  // read.
  Lines menu = {"Insert Phase Before 32999", "Insert Phase After 33000", removeEntry};
  // Without the Home popup a separator line takes its place, so the menu does not simply get one
  // entry shorter.
  if (!withHome) menu.push_back("-");
  // `first` is the command id of axis 1 in that popup; axis 2 has the next id.
  struct Popup {
    const char* title;
    int first;
  };
  // The ids come in blocks of eight, one id per axis from 1 to 8. Center is shown third but owns
  // the last block, 33037 to 33044, so the rows must not be sorted by id.
  const Popup popups[] = {{"Home", 33005},          {"Index", 33013},
                          {"Center", 33037},        {"Forward Limit", 33021},
                          {"Reverse Limit", 33029}};
  for (const Popup& p : popups) {
    if (!withHome && std::string(p.title) == "Home") continue;
    menu.push_back(p.title);
    if (x) menu.push_back(std::string("  ") + x + " " + std::to_string(p.first));
    if (y) menu.push_back(std::string("  ") + y + " " + std::to_string(p.first + 1));
  }
  return menu;
}

// The first control of a DIALOGEX template of the module.
struct TemplateItem {
  // The zero and empty defaults are also what FirstTemplateItem returns when the template is not
  // found or is not a DIALOGEX one, so the test then fails on the id instead of crashing.
  DWORD style = 0;
  DWORD exStyle = 0;
  DWORD id = 0;
  std::string className;
  std::string title;
};

// Reads one variable-length template field and moves `p` behind it, which is why the pointer is
// passed by reference and why calls must follow the field order. Characters are narrowed to one
// byte, enough for ASCII names.
std::string ReadSzOrOrd(const WORD*& p) {
  std::string text;
  // The word 0xFFFF announces an ordinal in the next word instead of text: 0xFFFF followed by 129
  // becomes "#129".
  if (*p == 0xFFFF) {
    text = "#" + std::to_string(p[1]);
    p += 2;
    return text;
  }
  while (*p) text += static_cast<char>(*p++);
  // Steps over the terminator. An empty field is a single zero word, so this line alone consumes
  // it.
  ++p;
  return text;
}

TemplateItem FirstTemplateItem(UINT id) {
  TemplateItem item;
  // GetModuleHandleA finds only a module that is already loaded and takes no reference, so nothing
  // has to be freed here.
  HMODULE module = GetModuleHandleA("VOMotionConfig.dll");
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), reinterpret_cast<LPCSTR>(RT_DIALOG));
  if (!found) return item;
  const WORD* p = static_cast<const WORD*>(LockResource(LoadResource(module, found)));
  // Version 1 and signature 0xFFFF mark the extended template. A plain DIALOG template starts with
  // its style and has other offsets, so everything below would misread it.
  if (!p || p[0] != 1 || p[1] != 0xFFFF) return item;
  // The style sits at byte 12, six words in, behind version, signature, help id and extended
  // style.
  const DWORD style = *reinterpret_cast<const DWORD*>(p + 6);
  p += 13;  // version, signature, help id, ex style, style, count, x, y, cx, cy
  ReadSzOrOrd(p);  // menu
  ReadSzOrOrd(p);  // class
  ReadSzOrOrd(p);  // title
  // The font fields exist only when this style bit is set; skipping them without it would run into
  // the first control.
  if (style & DS_SETFONT) {
    p += 3;  // point size, weight, italic and charset
    ReadSzOrOrd(p);
  }
  // Each control record starts on a DWORD boundary. An address ending in 2 moves up to 4, and one
  // already aligned stays where it is.
  p = reinterpret_cast<const WORD*>((reinterpret_cast<UINT_PTR>(p) + 3) & ~UINT_PTR(3));
  const DWORD* d = reinterpret_cast<const DWORD*>(p);
  // d[0] is the help id, which is not needed here.
  item.exStyle = d[1];
  item.style = d[2];
  // Three DWORDs and four WORDs of position and size come first, so the id is at word 10. It takes
  // two words in an extended template, hence the step of 12 to the class name.
  item.id = *reinterpret_cast<const DWORD*>(p + 10);
  p += 12;
  item.className = ReadSzOrOrd(p);
  item.title = ReadSzOrOrd(p);
  return item;
}

// The support query and value read of each find of board S, by type then
// axis, from `source`.
Lines ValueReads(long source) {
  Lines reads;
  // Support is asked directly before each value, giving 5 types times 2 axes times 2 calls, 20
  // lines in all. Source 5 is the current value, source 2 the default.
  for (int t = 0; t < 5; ++t)
    for (int a = 1; a <= 2; ++a) {
      const std::string key = "(1," + std::to_string(a) + ",1,";
      reads.push_back("store IsAttributeSupported" + key + std::to_string(194 + t) + ")");
      reads.push_back("store GetDoubleAttributeFromSource" + key + std::to_string(source) + "," +
                      std::to_string(194 + t) + ")");
    }
  return reads;
}

// ---- the page in a host view

class FindSequencePage : public ::testing::Test {
protected:
  void Create() {
    page = std::make_unique<FindReferenceSettingsDlg>(CWnd::FromHandle(view.hwnd()));
    ASSERT_TRUE(page->Create(FindReferenceSettingsDlg::IDD, CWnd::FromHandle(view.hwnd())));
  }
  // The window is created before the board is set, as the host does it. The reverse order has its
  // own test, AWindowCreatedAfterSetBoardIdShowsThatBoard.
  void Open(unsigned long board = 1) {
    Create();
    page->SetBoardID(board);
  }

  // Looked up at each call because a test may destroy the page and open another one, which has a
  // new tree window.
  HWND tree() const { return GetDlgItem(page->GetSafeHwnd(), kTreeId); }
  Lines Tree() const { return TreeTexts(tree()); }

  // `text` is the bare item text, "Home Axis 2", without the two spaces by which Tree() shows the
  // level.
  void Select(const std::string& text) {
    HTREEITEM item = FindTreeItem(tree(), text);
    ASSERT_NE(nullptr, item) << text;
    TreeView_SelectItem(tree(), item);
  }
  void Unselect() { TreeView_SelectItem(tree(), nullptr); }
  // Notification code 0 and no control handle are what a menu choice sends. SendMessage returns
  // only after the page has handled the command, so the tree can be read at once.
  void Command(UINT id) {
    SendMessageA(page->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
  }
  void On(const std::string& item, UINT id) {
    Select(item);
    Command(id);
  }

  // The store calls of one commit, and its result.
  Lines Commit(HRESULT* result = nullptr) {
    // Drops everything logged before, such as the reads of Open, so that the returned lines belong
    // to this commit alone.
    ClearTimeline();
    const HRESULT hr = page->CommitToConfiguration();
    if (result) *result = hr;
    // TimelineOf gives the lines of one source without its prefix, while Timeline() keeps "store "
    // or "driver " in front. Expected lists have to match the one they are compared with.
    return TimelineOf("store");
  }

  // The menu the page tracks while `action` runs, as lines.
  template <class F>
  Lines MenuOf(F&& action) {
    // The probe has to exist before `action` runs, because the menu is opened and dismissed inside
    // it.
    MenuProbe probe;
    action();
    return probe.Outline();
  }

  // A right-click as the tree reports it: the cursor over the point (tree
  // client coordinates), then NM_RCLICK.
  LRESULT RightClick(POINT at) {
    // `at` is a copy, so the conversion to screen coordinates does not reach the caller's point.
    ClientToScreen(tree(), &at);
    SetCursorPos(at.x, at.y);
    // Wine moves the pointer through the X server: wait until it is there.
    PumpUntil([at] {
      POINT now;
      return GetCursorPos(&now) && now.x == at.x && now.y == at.y;
    });
    // NM_RCLICK carries only this header and no position, so the cursor placed above is what tells
    // where the click fell.
    NMHDR header = {tree(), static_cast<UINT_PTR>(kTreeId), static_cast<UINT>(NM_RCLICK)};
    return SendMessageA(page->GetSafeHwnd(), WM_NOTIFY, kTreeId,
                        reinterpret_cast<LPARAM>(&header));
  }
  POINT CenterOf(const std::string& item) {
    RECT rc = {};
    // TRUE asks for the rectangle of the text alone. The middle of the whole row could lie to the
    // right of the label, where there is no item to hit.
    TreeView_GetItemRect(tree(), FindTreeItem(tree(), item), &rc, TRUE);
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  }

  // Declared before `page` so that it is destroyed after it: the parent window outlives its child.
  HostWindow view;
  std::unique_ptr<FindReferenceSettingsDlg> page;
};

// ---- the painter

// What reaches a subclass the test puts on top of the tree.
struct PrintClientSpy {
  // A window procedure has no object of its own, so the spy is reached through the static pointer.
  // It has to be set for as long as this procedure is installed.
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_PRINTCLIENT) {
      ++spy->count;
      spy->dcType = GetObjectType(reinterpret_cast<HDC>(wp));
      spy->flags = lp;
    }
    // Every message goes on to the tree, including the counted one, so the tree still draws and
    // its pixels can be compared.
    return CallWindowProcA(spy->previous, hwnd, msg, wp, lp);
  }
  static PrintClientSpy* spy;
  WNDPROC previous = nullptr;
  int count = 0;
  DWORD dcType = 0;
  LPARAM flags = 0;
};
PrintClientSpy* PrintClientSpy::spy = nullptr;

TEST_F(FindSequencePage, TheTreePaintsThroughAMemoryDcAndLooksTheSame) {
  SeedBoardS();
  Open();
  // Forces a complete paint, so the reference picture does not depend on what has been drawn so
  // far.
  RedrawWindow(tree(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  PumpPending();
  const ClientPixels before = ReadClientArea(tree());

  // The pointer is set before the procedure is installed and cleared after it is removed, since
  // the procedure uses it without a check.
  PrintClientSpy spy;
  PrintClientSpy::spy = &spy;
  spy.previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
      tree(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PrintClientSpy::Proc)));
  InvalidateRect(tree(), nullptr, TRUE);
  // UpdateWindow sends WM_PAINT at once. The whole paint therefore falls between installing the
  // spy and taking it off.
  UpdateWindow(tree());
  SetWindowLongPtrA(tree(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(spy.previous));
  PrintClientSpy::spy = nullptr;

  // One paint asks the tree exactly once to draw its client area, and into a memory DC instead of
  // the window's own.
  EXPECT_EQ(1, spy.count);
  EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), spy.dcType);
  EXPECT_EQ(static_cast<LPARAM>(PRF_CLIENT), spy.flags);
  const ClientPixels after = ReadClientArea(tree());
  EXPECT_TRUE(before == after) << DifferingPixels(before, after) << " pixels differ";
}

// ---- template and images

TEST_F(FindSequencePage, TemplatePlacesTheTreeWithItsStylesAndSevenImages) {
  Create();
  RECT client;
  GetClientRect(page->GetSafeHwnd(), &client);
  // Converted through the page itself, because the pixel size of a dialog unit depends on the
  // dialog's font.
  const RECT size = DialogUnits(page->GetSafeHwnd(), 0, 0, 276, 237);
  EXPECT_EQ(RectText(size), RectText(client));
  ASSERT_NE(nullptr, tree());
  EXPECT_EQ(RectText(DialogUnits(page->GetSafeHwnd(), 0, 0, 275, 236)), RectText(ChildRect(tree())));
  // The template's own styles: Wine's tree view drops WS_BORDER from a
  // window with a client edge.
  const TemplateItem item = FirstTemplateItem(FindReferenceSettingsDlg::IDD);
  EXPECT_EQ(1410u, item.id);
  EXPECT_EQ("SYSTREEVIEW32", item.className) << "windres upper-cases class names";
  char className[64] = {};
  GetClassNameA(tree(), className, sizeof className);
  EXPECT_EQ(std::string(WC_TREEVIEWA), className);
  EXPECT_EQ("Tree1", item.title);
  const DWORD bits[] = {TVS_HASBUTTONS, TVS_HASLINES, TVS_INFOTIP, WS_BORDER, WS_TABSTOP};
  for (DWORD bit : bits) EXPECT_EQ(bit, item.style & bit) << std::hex << bit;
  EXPECT_EQ(static_cast<DWORD>(WS_EX_CLIENTEDGE), item.exStyle & WS_EX_CLIENTEDGE);
  EXPECT_EQ(static_cast<LONG>(WS_EX_CLIENTEDGE),
            GetWindowLongA(tree(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  HIMAGELIST images = TreeView_GetImageList(tree(), TVSIL_NORMAL);
  ASSERT_NE(nullptr, images);
  EXPECT_EQ(7, ImageList_GetImageCount(images));
  int cx = 0, cy = 0;
  ImageList_GetIconSize(images, &cx, &cy);
  EXPECT_EQ(16, cx);
  EXPECT_EQ(16, cy);
}

// ---- loading

TEST_F(FindSequencePage, SetBoardIdReadsCountsMenuNamesThenEachFindsSupportAndValue) {
  SeedBoardS();
  Create();
  ClearTimeline();
  page->SetBoardID(1);
  // The axis names are read once for each of the five types, so two axes cost ten name reads
  // before the first find is queried.
  Lines expected = {"store GetAttribute(1,0,0,0)", "store GetAttribute(1,0,0,247)",
                    "driver brisca_get_motion_board_info(1,2080)"};
  for (int i = 0; i < 5; ++i) {
    expected.push_back("store GetStringAttribute(1,1,0,251,256)");
    expected.push_back("store GetStringAttribute(1,2,0,251,256)");
  }
  const Lines current = ValueReads(5);
  expected.insert(expected.end(), current.begin(), current.end());
  EXPECT_SEQUENCE(expected, Timeline());
  EXPECT_EQ(kBoardSTree, Tree());

  // Defaults: the same reads from source 2, and nothing else.
  for (long a = 1; a <= 2; ++a)
    for (long t = 0; t < 5; ++t) SimStore_SetDefaultDouble(1, a, 1, 194 + t, 0);
  // The defaults put the index of axis 2 into phase 1, unlike the current values, so the tree
  // shows which source was read.
  SimStore_SetDefaultDouble(1, 1, 1, 194, 1);
  SimStore_SetDefaultDouble(1, 2, 1, 195, 1);
  ClearTimeline();
  page->ResetToDefaults();
  // A reset repeats neither the counts nor the board info nor the names.
  EXPECT_SEQUENCE(ValueReads(2), Timeline());
  EXPECT_EQ((Lines{"Phase 1", "  Home Axis 1", "  Index Axis 2", "Phase 2", "Phase 3"}), Tree());
}

TEST_F(FindSequencePage, TheBoardReachesTheDriverAsItsLowByteAndTheStoreWhole) {
  // 257 is 0x101, so its low byte is 1. With one axis, the last find read is the center of axis 1,
  // attribute 194 + 4 = 198.
  SeedBoard(257, 1);
  Create();
  ClearTimeline();
  page->SetBoardID(257);
  const Lines driver = TimelineOf("driver");
  ASSERT_EQ(1u, driver.size());
  EXPECT_EQ("brisca_get_motion_board_info(1,2080)", driver[0]);
  const Lines store = TimelineOf("store");
  ASSERT_FALSE(store.empty());
  EXPECT_EQ("GetAttribute(257,0,0,0)", store[0]);
  EXPECT_EQ("GetDoubleAttributeFromSource(257,1,1,5,198)", store.back());
}

TEST_F(FindSequencePage, TreeShowsPhasesWithTheirFindsImagesAndData) {
  SeedBoardS();
  Open();
  const std::vector<TreeLine> lines = ReadTree(tree());
  ASSERT_EQ(6u, lines.size());
  // Image 0 is a phase, 1 a home and 2 an index. The item data is the phase number on a phase and
  // the axis number on a find.
  const int images[] = {0, 1, 1, 0, 2, 0};
  const LPARAM data[] = {1, 1, 2, 2, 1, 3};
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i].text);
    EXPECT_EQ(kBoardSTree[i], lines[i].text);
    EXPECT_EQ(images[i], lines[i].image);
    EXPECT_EQ(data[i], lines[i].data);
  }
}

TEST_F(FindSequencePage, PhasesBehindAGapStayHiddenAndAreWrittenBack) {
  SeedBoard(1, 2, {"X", "Y"});
  SetPhase(1, 1, kHome, 1);
  // Phase 2 is empty, so the tree stops there and the home in phase 3 is not shown. The commit
  // still writes 3: a gap that came from the store is left as it was.
  SetPhase(1, 2, kHome, 3);
  Open();
  EXPECT_EQ((Lines{"Phase 1", "  Home Axis 1", "Phase 2"}), Tree());
  HRESULT result = E_UNEXPECTED;
  EXPECT_SEQUENCE(CommitLog(1, {{"1", "3"}, {"0", "0"}, {"0", "0"}, {"0", "0"}, {"0", "0"}}),
                  Commit(&result));
  EXPECT_EQ(S_OK, result);
}

// ---- the commit

TEST_F(FindSequencePage, CommitWritesEveryFindThenTheSettingsTypeThenCommits) {
  SeedBoardS();
  Open();
  HRESULT result = E_UNEXPECTED;
  EXPECT_SEQUENCE(CommitLog(1, kBoardSValues), Commit(&result));
  EXPECT_EQ(S_OK, result);

  // The store fails with 0x8000FFFF but the page answers 0x80004005, so callers get a general
  // failure and not the store's own code.
  SimStore_FailCall("Commit", 1, -1, -1, -1, E_UNEXPECTED, 1, 0);
  Commit(&result);
  EXPECT_EQ(static_cast<HRESULT>(0x80004005), result);
}

TEST_F(FindSequencePage, ApplyCommitsAndDropsTheResult) {
  SeedBoardS();
  Open();
  SimStore_FailCall("Commit", 1, -1, -1, -1, E_UNEXPECTED, 1, 0);
  ClearTimeline();
  page->OnApplyChanges(1);
  Lines expected = CommitLog(1, kBoardSValues);
  // A failed call is logged with its result behind it. Nothing else changes, because the commit is
  // the last call anyway.
  expected.back() += " -> 0x8000FFFF";
  EXPECT_SEQUENCE(expected, TimelineOf("store"));
}

// ---- menus

TEST_F(FindSequencePage, RightClickOnAnItemSelectsItAndShowsTheInsertMenu) {
  SeedBoardS();
  Open();
  // Starts at -1 so that the 0 expected below can only come from the page's answer.
  LRESULT result = -1;
  EXPECT_EQ(InsertMenu("Remove Find 33045", true, "X", "Y"),
            MenuOf([&] { result = RightClick(CenterOf("Home Axis 2")); }));
  EXPECT_EQ(0, result);
  EXPECT_EQ("Home Axis 2", SelectedTreeText(tree()));

  EXPECT_EQ(InsertMenu("Remove Phase 33046", true, "X", "Y"),
            MenuOf([&] { RightClick(CenterOf("Phase 2")); }));
  EXPECT_EQ("Phase 2", SelectedTreeText(tree()));
  EXPECT_EQ(kBoardSTree, Tree()) << "a cancelled menu changes nothing";

  // Below the last item.
  Select("Home Axis 2");
  RECT last = {};
  TreeView_GetItemRect(tree(), FindTreeItem(tree(), "Phase 3"), &last, TRUE);
  MenuProbe probe;
  // The point is 30 pixels under the last item. No menu opens and the earlier selection stays.
  EXPECT_EQ(0, RightClick({last.left + 2, last.bottom + 30}));
  EXPECT_EQ(0, probe.shown());
  EXPECT_EQ("Home Axis 2", SelectedTreeText(tree()));
}

TEST_F(FindSequencePage, TheControllerClassDecidesTheHomePopup) {
  struct Case {
    const char* name;
    unsigned long controllerClass;  // 0: the read fails
    bool withHome;
  };
  const Case cases[] = {{"class 4000", 4000, true},
                        {"class 3000", 3000, true},
                        {"failed read", 0, true},
                        {"class 1000", 1000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both simulations are reset because each case changes what the driver answers about the
    // board; otherwise one case would leave its class to the next.
    SimDriver_Reset();
    SimInit_Reset();
    SeedBoardS();
    if (c.controllerClass)
      SimDriver_SetBoardInfo(1, 2080, c.controllerClass);
    else
      SimDriver_ClearBoardInfo(1, 2080);
    Open();
    EXPECT_EQ(InsertMenu("Remove Find 33045", c.withHome, "X", "Y"),
              MenuOf([&] { RightClick(CenterOf("Home Axis 1")); }));
    // The old page goes before the next round resets the store and driver it was opened on.
    page.reset();
  }
}

TEST_F(FindSequencePage, AnAxisWhoseNameCannotBeReadHasNoItems) {
  SeedBoardS();
  SimStore_Clear(1, 1, 0, 251);
  Open();
  // Y keeps its id, 33006 under Home, although it is now the first item: ids follow the axis
  // number and not the position in the popup.
  EXPECT_EQ(InsertMenu("Remove Phase 33046", true, nullptr, "Y"),
            MenuOf([&] { RightClick(CenterOf("Phase 1")); }));
}

TEST_F(FindSequencePage, AddReferenceOpensTheMenuAtTheSelectionOrTheFirstItem) {
  SeedBoardS();
  Open();
  Unselect();
  // With nothing selected, the page first selects the top item, so the menu offers to remove a
  // phase.
  EXPECT_EQ(InsertMenu("Remove Phase 33046", true, "X", "Y"),
            MenuOf([&] { page->AddReference(); }));
  EXPECT_EQ("Phase 1", SelectedTreeText(tree()));
  Select("Index Axis 1");
  EXPECT_EQ(InsertMenu("Remove Find 33045", true, "X", "Y"),
            MenuOf([&] { page->AddReference(); }));
  EXPECT_EQ("Index Axis 1", SelectedTreeText(tree()));
}

// ---- command ids

TEST_F(FindSequencePage, CommandIdsOfAxesAboveEightComeFromTheHighRanges) {
  SeedBoard(1, 12);
  Open();
  const Lines menu = MenuOf([&] { page->AddReference(); });
  Lines home;
  // Collects the indented lines behind "Home" up to the next line that is not indented; rfind("
  // ", 0) == 0 tests for that prefix.
  for (size_t i = 0; i < menu.size(); ++i)
    if (menu[i] == "Home")
      for (size_t j = i + 1; j < menu.size() && menu[j].rfind("  ", 0) == 0; ++j)
        home.push_back(menu[j]);
  Lines expected;
  // Axis 8 has id 33012, the last of its block. Axis 9 continues at 34058 and axis 12 at 34061.
  for (int a = 1; a <= 12; ++a)
    expected.push_back("  A" + std::to_string(a) + " " +
                       std::to_string(a <= 8 ? 33004 + a : 34049 + a));
  EXPECT_EQ(expected, home);

  On("Phase 1", 34109);
  EXPECT_EQ((Lines{"Phase 1", "  Forward Limit Axis 10", "Phase 2"}), Tree());
  // Home is added after the forward limit but listed above it: within a phase the finds stand in
  // type order, not in the order they were added.
  On("Phase 1", 34058);
  EXPECT_EQ((Lines{"Phase 1", "  Home Axis 9", "  Forward Limit Axis 10", "Phase 2"}), Tree());
  const Lines writes = Commit();
  EXPECT_NE(writes.end(), std::find(writes.begin(), writes.end(), Write(1, 10, kForward, "1")));
  EXPECT_NE(writes.end(), std::find(writes.begin(), writes.end(), Write(1, 9, kHome, "1")));

  // An axis above the board's count: its command changes nothing.
  On("Phase 1", 34073);
  EXPECT_EQ((Lines{"Phase 1", "  Home Axis 9", "  Forward Limit Axis 10", "Phase 2"}), Tree());
}

TEST_F(FindSequencePage, ItemsOfAxesAboveTwentyFourAreGrayed) {
  SeedBoard(1, 30);
  Open();
  MenuProbe probe;
  page->AddReference();
  ASSERT_EQ(1, probe.shown());
  int popups = 0;
  for (const ProbedMenuItem& popup : probe.menus().back()) {
    if (!popup.popup) continue;
    ++popups;
    SCOPED_TRACE(popup.text);
    ASSERT_EQ(30u, popup.items.size());
    // `a` counts from 0: index 23 is axis 24 and still enabled, index 24 is axis 25 and the first
    // grayed one. Grayed axes are still listed.
    for (size_t a = 0; a < popup.items.size(); ++a)
      EXPECT_EQ(a + 1 > 24, popup.items[a].grayed) << "axis " << a + 1;
  }
  EXPECT_EQ(5, popups);
}

// ---- edits

TEST_F(FindSequencePage, EditsChangeTheTreeAndNeverTheStore) {
  struct Case {
    const char* name;
    bool indexUnsupportedOnAxis2;
    const char* item;
    UINT command;
    Lines tree;
  };
  const Lines unchanged = kBoardSTree;
  // Adding a find takes it out of its former phase and replaces the axis's other find in the
  // target phase: the index of axis 1 leaves phase 2 and drives out the home of axis 1. In the
  // second case the home goes too, although the unsupported index does not appear. Removing a
  // phase moves later finds down by one, inserting moves them up. Inserting behind phase 2 or 3
  // shows nothing new, as no find follows.
  const Case cases[] = {
      {"index of axis 1 into phase 1", false, "Phase 1", 33013,
       {"Phase 1", "  Home Axis 2", "  Index Axis 1", "Phase 2", "Phase 3"}},
      {"unsupported index of axis 2", true, "Phase 1", 33014,
       {"Phase 1", "  Home Axis 1", "Phase 2", "  Index Axis 1", "Phase 3"}},
      {"remove find", false, "Home Axis 2", 33045,
       {"Phase 1", "  Home Axis 1", "Phase 2", "  Index Axis 1", "Phase 3"}},
      {"remove phase 1", false, "Phase 1", 33046, {"Phase 1", "  Index Axis 1", "Phase 2"}},
      {"insert phase after 1", false, "Phase 1", 33000,
       {"Phase 1", "  Home Axis 1", "  Home Axis 2", "Phase 2", "Phase 3", "  Index Axis 1",
        "Phase 4"}},
      {"insert phase after 2", false, "Phase 2", 33000, unchanged},
      {"insert phase after 3", false, "Phase 3", 33000, unchanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimInit_Reset();
    SeedBoardS();
    // Has to be set before Open, since the page asks for support while loading and not when the
    // command arrives.
    if (c.indexUnsupportedOnAxis2) SimStore_SetSupported(1, 2, 1, 195, 0);
    Open();
    ClearTimeline();
    On(c.item, c.command);
    EXPECT_EQ(c.tree, Tree());
    EXPECT_SEQUENCE(Lines{}, TimelineOf("store"));
    page.reset();
  }
}

TEST_F(FindSequencePage, ACommitThatClosesHolesRebuildsTheTree) {
  SeedBoard(1, 3);
  SetPhase(1, 1, kHome, 1);
  SetPhase(1, 2, kHome, 2);
  SetPhase(1, 3, kHome, 3);
  Open();
  // Inserting before phase 2 moves the homes of axes 2 and 3 to phases 3 and 4 and leaves phase 2
  // empty.
  On("Phase 2", 32999);
  EXPECT_EQ((Lines{"Phase 1", "  Home Axis 1", "Phase 2", "Phase 3", "  Home Axis 2", "Phase 4",
                   "  Home Axis 3", "Phase 5"}),
            Tree());
  const Lines writes = Commit();
  ASSERT_GE(writes.size(), 3u);
  // The commit closes that hole, so phases 1, 3, 4 are written as 1, 2, 3. The first three writes
  // are the homes of the three axes.
  EXPECT_EQ((Lines{Write(1, 1, kHome, "1"), Write(1, 2, kHome, "2"), Write(1, 3, kHome, "3")}),
            Lines(writes.begin(), writes.begin() + 3));
  EXPECT_EQ((Lines{"Phase 1", "  Home Axis 1", "Phase 2", "  Home Axis 2", "Phase 3",
                   "  Home Axis 3", "Phase 4"}),
            Tree());
  // The command works on the new numbers: phase 3 is now the home of axis 3, which was in phase 4
  // before the commit.
  On("Phase 3", 33046);
  EXPECT_EQ((Lines{"Phase 1", "  Home Axis 1", "Phase 2", "  Home Axis 2", "Phase 3"}), Tree());
}

TEST_F(FindSequencePage, ACommitWithNothingToCloseKeepsTheTreeAndItsSelection) {
  SeedBoardS();
  Open();
  Select("Home Axis 2");
  HTREEITEM before = TreeView_GetSelection(tree());
  Commit();
  EXPECT_EQ(kBoardSTree, Tree());
  // The item handle is compared as well as the text, to show that the selection is still on the
  // same item.
  EXPECT_EQ(before, TreeView_GetSelection(tree()));
}

// ---- a second board

TEST_F(FindSequencePage, AnotherBoardShowsOnlyWhatItLoaded) {
  SeedBoardS();
  // Class 1000 is the one without a Home popup, so the menu also tells whether the board info was
  // read anew.
  SimDriver_SetBoard(2, 2, 1000, "Board 2");
  SeedBoard(2, 2, {"U", "V"});
  Open(1);
  page->SetBoardID(2);
  EXPECT_EQ((Lines{"Phase 1"}), Tree());
  EXPECT_EQ(InsertMenu("Remove Phase 33046", false, "U", "V"),
            MenuOf([&] { page->AddReference(); }));

  page->SetBoardID(1);
  EXPECT_EQ(kBoardSTree, Tree());
  EXPECT_EQ(InsertMenu("Remove Phase 33046", true, "X", "Y"),
            MenuOf([&] { page->AddReference(); }));
}

TEST_F(FindSequencePage, AnAbsentBoardWhoseCountCannotBeReadHasNoAxes) {
  SeedBoardS();
  // Only attribute 0 is stored for board 3. The read of 247 fails, and the count of board 1 must
  // not be carried over: the popups stay empty and the commit writes no find.
  SimStore_SetInt(3, 0, 0, 0, 2);
  Open(1);
  page->SetBoardID(3);
  EXPECT_EQ((Lines{"Phase 1"}), Tree());
  const Lines empty = {"Insert Phase Before 32999", "Insert Phase After 33000",
                       "Remove Phase 33046", "Home", "Index", "Center", "Forward Limit",
                       "Reverse Limit"};
  EXPECT_EQ(empty, MenuOf([&] { page->AddReference(); }));
  EXPECT_SEQUENCE((Lines{"SetAttribute(3,0,0,139,4)", "Commit(3)"}), Commit());
}

TEST_F(FindSequencePage, TheSameBoardAgainKeepsItsCountWhenTheReadFails) {
  SeedBoardS();
  Open(1);
  // The same failure as on an absent board, but for the board already shown. Here the known count
  // of 2 stays in use, as the ten writes of the commit prove.
  SimStore_FailCall("GetAttribute", 1, 0, 0, 247, E_FAIL, 1, 0);
  page->SetBoardID(1);
  EXPECT_EQ(kBoardSTree, Tree());
  EXPECT_SEQUENCE(CommitLog(1, kBoardSValues), Commit());
}

TEST_F(FindSequencePage, AnotherBoardStartsFromPhaseCountZero) {
  SeedBoardS();
  SeedBoard(2, 2);
  SimDriver_SetBoard(2, 2, 1000, "Board 2");
  SetPhase(2, 1, kHome, 1);
  Open(1);
  On("Phase 1", 33000);  // phase count 3
  page->SetBoardID(2);
  EXPECT_EQ((Lines{"Phase 1", "  Home Axis 1", "Phase 2"}), Tree());
}

// ---- axes changed

class AxesChanged : public FindSequencePage {
protected:
  void SetUp() override {
    SeedBoard(1, 3);
    SetPhase(1, 1, kHome, 1);
    SetPhase(1, 3, kHome, 2);
    SetPhase(1, 2, kIndex, 3);
    Open();
    // The store changes behind the open page: axis 3 leaves the list and the list length drops to
    // 2. Attribute 247 keeps its 3, so commits still write three axes.
    const long list[] = {1, 2};
    SimStore_SetArray(1, 0, 0, 258, list, 2);
    SimStore_SetInt(1, 0, 0, 0, 2);
  }
  const Lines before = {"Phase 1", "  Home Axis 1", "Phase 2", "  Home Axis 3", "Phase 3",
                        "  Index Axis 2", "Phase 4"};
};

TEST_F(AxesChanged, AnAxisThatLeftTheListLosesItsFindsAndThePhasesCloseUp) {
  ASSERT_EQ(before, Tree());
  ClearTimeline();
  page->RefreshOnAxesChanged();
  Lines log = TimelineOf("store");
  // Only the last two calls are compared: the list length first, then the list read with that
  // length.
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ((Lines{"GetAttribute(1,0,0,0)", "GetArrayAttribute(1,0,0,258,2)"}),
            Lines(log.end() - 2, log.end()));
  // The home of axis 3 was alone in phase 2. Once it is gone, the index of axis 2 moves from phase
  // 3 to 2.
  EXPECT_EQ((Lines{"Phase 1", "  Home Axis 1", "Phase 2", "  Index Axis 2", "Phase 3"}), Tree());
  EXPECT_SEQUENCE(CommitLog(1, {{"1", "0", "0"}, {"0", "2", "0"}, {"0", "0", "0"},
                                {"0", "0", "0"}, {"0", "0", "0"}}),
                  Commit());
}

TEST_F(AxesChanged, AListThatCannotBeReadKeepsTheSequence) {
  // Each of the two reads fails once in turn. The second round can start from the same sequence
  // because the first one kept it.
  for (const char* failing : {"GetAttribute", "GetArrayAttribute"}) {
    SCOPED_TRACE(failing);
    SimStore_FailCall(failing, 1, 0, 0, -1, E_FAIL, 1, 0);
    page->RefreshOnAxesChanged();
    EXPECT_EQ(before, Tree());
    EXPECT_SEQUENCE(CommitLog(1, {{"1", "0", "2"}, {"0", "3", "0"}, {"0", "0", "0"},
                                  {"0", "0", "0"}, {"0", "0", "0"}}),
                    Commit());
  }
}

// ---- commands without a target, numbers the page cannot hold

TEST_F(FindSequencePage, CommandsWithoutASelectionChangeNothing) {
  SeedBoardS();
  Open();
  for (UINT id : {32999u, 33000u, 33046u, 33045u, 33005u}) {
    SCOPED_TRACE(id);
    Unselect();
    Command(id);
    EXPECT_EQ(kBoardSTree, Tree());
  }
  // The commit shows that the model is unchanged too, not only the tree.
  EXPECT_SEQUENCE(CommitLog(1, kBoardSValues), Commit());
}

TEST_F(FindSequencePage, RemoveFindTakesTheSelectedFindItself) {
  SeedBoardS();
  // Home and index of axis 1 now share phase 1. Axis and phase alone no longer tell them apart, so
  // the removal has to go by type as well.
  SetPhase(1, 1, kIndex, 1);
  SetPhase(1, 2, kHome, 0);
  Open();
  ASSERT_EQ((Lines{"Phase 1", "  Home Axis 1", "  Index Axis 1", "Phase 2"}), Tree());
  On("Index Axis 1", 33045);
  EXPECT_EQ((Lines{"Phase 1", "  Home Axis 1", "Phase 2"}), Tree());
  const Lines writes = Commit();
  ASSERT_GE(writes.size(), 3u);
  EXPECT_EQ(Write(1, 1, kHome, "1"), writes[0]);
  EXPECT_EQ(Write(1, 1, kIndex, "0"), writes[2]);
}

TEST_F(FindSequencePage, StoredNumbersOutsideThePhaseRangeReadAsZero) {
  SeedBoardS();
  SetPhase(1, 1, kHome, 1.9);
  SetPhase(1, 1, kIndex, std::numeric_limits<double>::quiet_NaN());
  SetPhase(1, 2, kHome, -1);
  SetPhase(1, 2, kIndex, 1e12);
  Open();
  // 1.9 is cut to phase 1, while NaN, -1 and 1e12 each become 0, no phase. The commit then writes
  // these corrected numbers back.
  EXPECT_EQ((Lines{"Phase 1", "  Home Axis 1", "Phase 2"}), Tree());
  EXPECT_SEQUENCE(CommitLog(1, {{"1", "0"}, {"0", "0"}, {"0", "0"}, {"0", "0"}, {"0", "0"}}),
                  Commit());
}

TEST_F(FindSequencePage, AnAxisCountAbove255CountsAs255) {
  SeedBoardS();
  SimStore_SetInt(1, 0, 0, 247, 100000);
  SimDriver_ClearBoardInfo(1, 2080);
  Open();
  Lines supportQueries;
  for (const std::string& e : TimelineOf("store"))
    if (e.rfind("IsAttributeSupported(", 0) == 0) supportQueries.push_back(e);
  // The count is limited and not cut to a byte, which would turn 100000 into 160. Five types on
  // 255 axes make 1275 queries.
  ASSERT_EQ(5u * 255u, supportQueries.size());
  EXPECT_EQ("IsAttributeSupported(1,255,1,198)", supportQueries.back());
}

// ---- what the commit reports and writes

TEST_F(FindSequencePage, AFailedWriteOfASupportedFindFailsTheCommitAfterAllWrites) {
  struct Case {
    const char* name;
    long homeSupportOnAxis2;
    HRESULT result;
  };
  const Case cases[] = {{"supported", 1, static_cast<HRESULT>(0x80004005)},
                        {"answered 0", 0, S_OK}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimInit_Reset();
    SeedBoardS();
    SimStore_SetSupported(1, 2, 1, 194, c.homeSupportOnAxis2);
    Open();
    SimStore_FailCall("SetAttributeDouble", 1, 2, 1, 194, E_FAIL, -1, 0);
    HRESULT result = E_UNEXPECTED;
    // A find answered as unsupported is loaded as phase 0 and still written, as "0". Its failed
    // write does not count, whereas that of a supported find fails the commit, though only after
    // all other calls were made.
    Lines expected = CommitLog(1, {{"1", c.homeSupportOnAxis2 ? "1" : "0"}, {"2", "0"},
                                   {"0", "0"}, {"0", "0"}, {"0", "0"}});
    expected[1] += " -> 0x80004005";
    EXPECT_SEQUENCE(expected, Commit(&result));
    EXPECT_EQ(c.result, result);
    page.reset();
  }
}

TEST_F(FindSequencePage, WhatThePageNeverReadIsNotWritten) {
  struct Case {
    const char* name;
    bool negativeAnswer;
  };
  for (const Case& c : {Case{"negative support answer", true}, Case{"failed first read", false}}) {
    SCOPED_TRACE(c.name);
    SimInit_Reset();
    SeedBoardS();
    if (c.negativeAnswer)
      SimStore_SetSupported(1, 2, 1, 194, E_FAIL);
    else
      SimStore_FailCall("GetDoubleAttributeFromSource", 1, 2, 1, 194, E_FAIL, 1, 0);
    Open();
    Lines expected = CommitLog(1, kBoardSValues);
    // Entry 1 is the home of axis 2. Unlike a support answer of 0, a failed query or read leaves
    // the find out of the commit, so the stored 1 survives instead of being overwritten by 0.
    expected.erase(expected.begin() + 1);
    EXPECT_SEQUENCE(expected, Commit());
    double stored = 0;
    ASSERT_TRUE(SimStore_GetDouble(1, 2, 1, 194, &stored));
    EXPECT_EQ(1.0, stored);
    page.reset();
  }
}

// ---- the model outlives the window

TEST_F(FindSequencePage, AfterTheWindowIsGoneTheHostsCallsWorkOnTheModel) {
  SeedBoardS();
  Open();
  // Destroys only the window; the page object and its phases stay, and the calls below have no
  // tree to work on.
  page->DestroyWindow();
  page->Refresh();
  page->ResetToDefaults();
  page->RefreshOnAxesChanged();
  page->AddReference();
  // Loads the current values again after the reset to defaults, so the commit is expected to write
  // board S.
  page->Refresh();
  HRESULT result = E_UNEXPECTED;
  EXPECT_SEQUENCE(CommitLog(1, kBoardSValues), Commit(&result));
  EXPECT_EQ(S_OK, result);
}

TEST_F(FindSequencePage, AWindowCreatedAfterSetBoardIdShowsThatBoard) {
  SeedBoardS();
  page = std::make_unique<FindReferenceSettingsDlg>(CWnd::FromHandle(view.hwnd()));
  // No window exists yet, so the board is loaded into the model and the tree is filled from it at
  // creation.
  page->SetBoardID(1);
  ASSERT_TRUE(page->Create(FindReferenceSettingsDlg::IDD, CWnd::FromHandle(view.hwnd())));
  EXPECT_EQ(kBoardSTree, Tree());
  EXPECT_EQ(InsertMenu("Remove Phase 33046", true, "X", "Y"),
            MenuOf([&] { page->AddReference(); }));
}

// ---- refresh

TEST_F(FindSequencePage, RefreshRebuildsTheTreeOnlyWhenAPhaseChanged) {
  SeedBoardS();
  Open();
  // The selection is the witness: it has to survive a refresh that finds the same phases.
  Select("Home Axis 2");
  page->Refresh();
  EXPECT_EQ(kBoardSTree, Tree());
  EXPECT_EQ("Home Axis 2", SelectedTreeText(tree()));

  SetPhase(1, 2, kHome, 2);
  page->Refresh();
  // The home of axis 2 moves to phase 2 and stands above the index there, in type order.
  EXPECT_EQ((Lines{"Phase 1", "  Home Axis 1", "Phase 2", "  Home Axis 2", "  Index Axis 1",
                   "Phase 3"}),
            Tree());
}

TEST_F(FindSequencePage, WithoutAStoreTheTreeIsOnePhaseAndTheCommitFails) {
  SimInit_FailCall("GetConfigurationObject", -1, E_FAIL, -1, 0);
  Open();
  EXPECT_EQ((Lines{"Phase 1"}), Tree());
  EXPECT_EQ(static_cast<HRESULT>(0x80004005), page->CommitToConfiguration());
}

}  // namespace
