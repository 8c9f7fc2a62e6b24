// The named-settings dialog, run modally as the host runs it (board 257: the
// driver sees byte 1, the store the whole id), driven from inside its own
// loop by a modal script; boxes it opens are answered by a dialog watcher.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <commctrl.h>

#include <cstring>

#include <functional>
#include <string>
#include <vector>

#include "ChangeSettings.h"
#include "DialogWatcher.h"
#include "HostWindow.h"
#include "MenuProbe.h"
#include "ModalScript.h"
#include "Pump.h"
#include "RealInput.h"
#include "vo/window/PopupButton.h"
#include "Timeline.h"
#include "sim_driver.h"
#include "sim_init.h"

namespace {

constexpr long kBoard = 257;
constexpr int kList = 1288;
constexpr const char* kCaption = "Initialization Settings";
constexpr const char* kAppName = "Named settings test";
constexpr const char* kErrorCaption = "VO-Motion Configuration Error";
constexpr const char* kApplyFailed =
    "The settings selected could not be successfully applied to the device due to the following "
    "error code:";

using Step = ModalScript::Step;

std::string Text(HWND hwnd) {
  char text[1024] = {};
  ::GetWindowTextA(hwnd, text, sizeof text);
  return text;
}

HWND List(HWND dialog) { return ::GetDlgItem(dialog, kList); }

std::vector<std::string> Rows(HWND dialog) {
  std::vector<std::string> rows;
  const HWND list = List(dialog);
  const int count = ListView_GetItemCount(list);
  for (int i = 0; i < count; ++i) {
    char text[512] = {};
    ListView_GetItemText(list, i, 0, text, sizeof text);
    rows.push_back(text);
  }
  return rows;
}

int Mark(HWND dialog) { return ListView_GetSelectionMark(List(dialog)); }

std::vector<int> Selected(HWND dialog) {
  std::vector<int> selected;
  const HWND list = List(dialog);
  for (int i = 0; i < ListView_GetItemCount(list); ++i)
    if (ListView_GetItemState(list, i, LVIS_SELECTED)) selected.push_back(i);
  return selected;
}

int RowImage(HWND dialog, int row) {
  LVITEMA item = {};
  item.mask = LVIF_IMAGE;
  item.iItem = row;
  ::SendMessageA(List(dialog), LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  return item.iImage;
}

void Command(HWND dialog, int id) {
  ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

// A user's click at a list point (client coordinates), then pumping until
// `done` holds (by default: the list has let the mouse go). The list view
// finishes a click in a drag-detection loop of its own, so the click's
// effects come only once it has been pumped.
void PostListClick(HWND dialog, POINT at, bool right = false, bool dbl = false,
                   std::function<bool()> done = nullptr) {
  const HWND list = List(dialog);
  const LPARAM where = MAKELPARAM(at.x, at.y);
  const UINT down = right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
  const UINT up = right ? WM_RBUTTONUP : WM_LBUTTONUP;
  const WPARAM held = right ? MK_RBUTTON : MK_LBUTTON;
  ::PostMessageA(list, down, held, where);
  ::PostMessageA(list, up, 0, where);
  if (dbl) {
    ::PostMessageA(list, right ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK, held, where);
    ::PostMessageA(list, up, 0, where);
  }
  if (!done) done = [list] { return ::GetCapture() != list && !::GetQueueStatus(QS_POSTMESSAGE); };
  EXPECT_TRUE(PumpUntil(done, 3000)) << "the click did not take effect";
}

POINT RowPoint(HWND dialog, int row) {
  RECT rect = {};
  rect.left = LVIR_LABEL;
  ::SendMessageA(List(dialog), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
  return {rect.left + 4, (rect.top + rect.bottom) / 2};
}

POINT EmptyPoint(HWND dialog) {
  RECT client = {};
  ::GetClientRect(List(dialog), &client);
  return {client.right / 2, client.bottom - 4};
}

int RowOf(HWND dialog, const std::string& text) {
  const std::vector<std::string> rows = Rows(dialog);
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i] == text) return static_cast<int>(i);
  return -1;
}

// Makes `text`'s row the mark as a click on it does.
Step ClickRow(const std::string& text) {
  return [text](HWND dialog) {
    const int row = RowOf(dialog, text);
    ASSERT_NE(-1, row) << text;
    PostListClick(dialog, RowPoint(dialog, row), false, false,
                  [dialog, row] { return Mark(dialog) == row && Selected(dialog) == std::vector<int>{row}; });
  };
}

// The key with Ctrl held, through the dialog's loop.
Step PostCtrlKey(char key, HWND* target = nullptr) {
  return [key, target](HWND dialog) {
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    HWND to = target && *target ? *target : List(dialog);
    ::PostMessageA(to, WM_KEYDOWN, key, 1);
  };
}

Step ReleaseCtrl() {
  return [](HWND) {
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
  };
}

// Label editing as a user does it: the open edit's text, then Enter or Esc
// through the dialog's loop.
Step TypeIntoLabel(const std::string& text, UINT endKey = VK_RETURN) {
  return [text, endKey](HWND dialog) {
    const HWND edit = ListView_GetEditControl(List(dialog));
    ASSERT_NE(nullptr, edit) << "no label edit open";
    ::SetWindowTextA(edit, text.c_str());
    ::PostMessageA(edit, WM_KEYDOWN, endKey, 1);
  };
}

// The text of the tool tip whose tool is `button` (TTF_IDISHWND), from any
// tool-tip window of this thread.
struct ToolTipSearch {
  HWND button;
  std::string text;
};

BOOL CALLBACK ReadToolTip(HWND window, LPARAM lp) {
  char cls[64] = {};
  ::GetClassNameA(window, cls, sizeof cls);
  if (std::strcmp(cls, TOOLTIPS_CLASSA) != 0) return TRUE;
  auto* search = reinterpret_cast<ToolTipSearch*>(lp);
  char text[256] = {};
  TTTOOLINFOA info = {};
  info.cbSize = TTTOOLINFOA_V2_SIZE;
  info.hwnd = ::GetParent(search->button);
  info.uId = reinterpret_cast<UINT_PTR>(search->button);
  info.lpszText = text;
  ::SendMessageA(window, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
  if (text[0]) search->text = text;
  return TRUE;
}

std::string ToolTipOf(HWND button) {
  ToolTipSearch search{button, std::string()};
  ::EnumThreadWindows(::GetCurrentThreadId(), ReadToolTip, reinterpret_cast<LPARAM>(&search));
  return search.text;
}

// A user's click on a popup button: the real pointer pressed and released
// inside it, then pumping until `done` holds.
void ClickButton(HWND dialog, int id, const std::function<bool()>& done) {
  const HWND button = ::GetDlgItem(dialog, id);
  ASSERT_NE(nullptr, button);
  RECT rect;
  ::GetClientRect(button, &rect);
  MoveCursorTo(ScreenPoint(button, rect.right / 2, rect.bottom / 2));
  PumpUntil([button] {
    POINT at;
    ::GetCursorPos(&at);
    return ::WindowFromPoint(at) == button;
  });
  PressLeftButton();
  ReleaseLeftButton();
  EXPECT_TRUE(PumpUntil(done)) << "the click on button " << id << " did not take effect";
}

// Timeline entries of the store and the driver.
std::string Store(const std::string& text) { return "store " + text; }

std::string Driver(const std::string& text) { return "driver " + text; }

class ChangeSettingsTest : public ::testing::Test {
protected:
  ChangeSettingsTest()
      : app_(kAppName), watcher_([this](HWND hwnd, const SeenDialog& seen) {
          if (seen.caption == kCaption) return 0;
          if (answer) return answer(hwnd, seen);
          for (int id : {IDOK, IDYES, IDCANCEL})
            if (::GetDlgItem(hwnd, id)) return id;
          return IDCANCEL;
        }) {
    mainWnd_.Attach(HostWindow::frame());
    app_.m_pMainWnd = &mainWnd_;
  }
  ~ChangeSettingsTest() override {
    app_.m_pMainWnd = nullptr;
    mainWnd_.Detach();
  }

  void SetUp() override { Seed(8, {"A", "B", "C"}, "B"); }

  static void Seed(long type, const std::vector<std::string>& names, const char* current) {
    if (type >= 0) SimStore_SetInt(kBoard, 0, 0, 128, type);
    std::vector<const char*> list;
    for (const std::string& name : names) list.push_back(name.c_str());
    SimStore_SetSettingsNames(kBoard, list.data(), static_cast<int>(list.size()));
    SimStore_SetString(kBoard, 0, 0, 138, current);
  }

  // Runs the dialog with the steps inside its loop, ending it with
  // `command` afterwards (0: a step ends it). DoModal's result.
  INT_PTR Run(std::vector<Step> steps, int command = 1264) {
    CChangeSettings dialog(CWnd::FromHandle(host_.hwnd()));
    dialog.SetBoardID(kBoard);
    ClearTimeline();
    ModalScript script(std::move(steps), command, kCaption);
    script.StopWhen([] { return ::testing::Test::HasFatalFailure(); }, 20000);
    const INT_PTR result = dialog.DoModal();
    EXPECT_NE(nullptr, script.dialog());
    EXPECT_FALSE(script.stopped()) << "the script's fail-safe ended the dialog";
    EXPECT_EQ(0, AfxGetWaitCursorCount());
    EXPECT_EQ(0, SimInit_CountCalls("Commit("));
    return result;
  }

  // The boxes the dialog opened (not itself).
  std::vector<SeenDialog> Boxes() const {
    std::vector<SeenDialog> boxes;
    for (const SeenDialog& seen : watcher_.seen())
      if (seen.caption != kCaption) boxes.push_back(seen);
    return boxes;
  }

  std::function<int(HWND, const SeenDialog&)> answer;
  HostWindow host_;

private:
  CWinApp app_;
  CWnd mainWnd_;
  DialogWatcher watcher_;
};

// ---- resources

TEST(ChangeSettingsResources, StandUnderEnglishOnly) {
  const HMODULE module = ::GetModuleHandleA("VOMotionConfig.dll");
  ASSERT_NE(nullptr, module);
  const struct {
    LPCSTR type;
    WORD id;
  } resources[] = {{MAKEINTRESOURCEA(5), 360}, {MAKEINTRESOURCEA(5), 373},
                   {MAKEINTRESOURCEA(4), 366}, {MAKEINTRESOURCEA(4), 367},
                   {MAKEINTRESOURCEA(9), 368}};
  for (const auto& r : resources) {
    SCOPED_TRACE(r.id);
    EXPECT_NE(nullptr, ::FindResourceExA(module, r.type, MAKEINTRESOURCEA(r.id), 1033));
    for (WORD language : {1028, 1031, 1041, 2052})
      EXPECT_EQ(nullptr, ::FindResourceExA(module, r.type, MAKEINTRESOURCEA(r.id), language))
          << language;
  }
}

TEST_F(ChangeSettingsTest, ControlsCarryTheirTextsAndStyles) {
  std::vector<std::string> statics;
  LONG listStyle = 0;
  LONG changeStyle = 0, keepStyle = 0;
  std::string change, keep, caption;
  bool typeReadOnly = false;
  Run({[&](HWND dialog) {
    caption = Text(dialog);
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      char cls[32] = {};
      ::GetClassNameA(child, cls, sizeof cls);
      if (std::strcmp(cls, "Static") == 0 && ::IsWindowVisible(child)) statics.push_back(Text(child));
    }
    listStyle = ::GetWindowLongA(List(dialog), GWL_STYLE);
    changeStyle = ::GetWindowLongA(::GetDlgItem(dialog, 1286), GWL_STYLE);
    keepStyle = ::GetWindowLongA(::GetDlgItem(dialog, 1264), GWL_STYLE);
    change = Text(::GetDlgItem(dialog, 1286));
    keep = Text(::GetDlgItem(dialog, 1264));
    typeReadOnly = (::GetWindowLongA(::GetDlgItem(dialog, 1258), GWL_STYLE) & ES_READONLY) != 0;
  }});
  EXPECT_EQ("Initialization Settings", caption);
  EXPECT_EQ((std::vector<std::string>{
                "Select the Initialization Settings you want to apply to the Motion Device:",
                "Settings &type:", "Options:"}),
            statics);
  const LONG listStyles = LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                          LVS_EDITLABELS | LVS_SHAREIMAGELISTS;
  EXPECT_EQ(listStyles, listStyle & listStyles);
  EXPECT_EQ("&Change", change);
  EXPECT_EQ("&Do not Change", keep);
  EXPECT_EQ(BS_PUSHBUTTON, changeStyle & BS_TYPEMASK);
  EXPECT_EQ(BS_PUSHBUTTON, keepStyle & BS_TYPEMASK);
  EXPECT_TRUE(typeReadOnly);
}

// ---- opening

TEST_F(ChangeSettingsTest, OpensWithTheStoresRowsAndTheCurrentOneSelected) {
  std::vector<std::string> rows, log;
  std::vector<int> selected;
  int mark = 0, columnWidth = 0, listWidth = 0, columns = 0;
  std::vector<int> images;
  std::string type, column;
  Run({[&](HWND dialog) {
    log = Timeline();
    rows = Rows(dialog);
    selected = Selected(dialog);
    mark = Mark(dialog);
    for (int i = 0; i < 3; ++i) images.push_back(RowImage(dialog, i));
    type = Text(::GetDlgItem(dialog, 1258));
    RECT rect;
    ::GetWindowRect(List(dialog), &rect);
    listWidth = rect.right - rect.left;
    columnWidth = ListView_GetColumnWidth(List(dialog), 0);
    char title[128] = {};
    LVCOLUMNA col = {};
    col.mask = LVCF_TEXT;
    col.pszText = title;
    col.cchTextMax = sizeof title;
    while (::SendMessageA(List(dialog), LVM_GETCOLUMNA, columns, reinterpret_cast<LPARAM>(&col)))
      ++columns;
    column = title;
  }});
  EXPECT_SEQUENCE((std::vector<std::string>{Store("GetAttribute(257,0,0,128)"),
                                            Store("ListSettings(257,0,1)"),
                                            Store("GetStringAttribute(257,0,0,138,256)")}),
                  log);
  EXPECT_EQ((std::vector<std::string>{"C", "B", "A"}), rows);
  EXPECT_EQ((std::vector<int>{3, 3, 3}), images);
  EXPECT_EQ((std::vector<int>{1}), selected);
  EXPECT_EQ(-1, mark);
  EXPECT_EQ(1, columns);
  EXPECT_EQ("Initialization Settings", column);
  EXPECT_EQ(listWidth - 50, columnWidth);
  EXPECT_EQ("2635 Settings", type);
}

TEST_F(ChangeSettingsTest, TypeFieldShowsTheBoardTypesLabel) {
  const struct {
    long type;
    const char* label;
  } cases[] = {{2, "2625 Settings"}, {6, "2615 Settings"}, {9, "VO Lumera Settings"},
               {10, "2652 Settings"}, {7, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    SimStore_SetInt(kBoard, 0, 0, 128, c.type);
    std::string type;
    size_t rows = 0;
    Run({[&](HWND dialog) {
      type = Text(::GetDlgItem(dialog, 1258));
      rows = Rows(dialog).size();
    }});
    EXPECT_EQ(c.label, type);
    EXPECT_EQ(3u, rows);
  }
}

TEST_F(ChangeSettingsTest, FailingReadsEndTheFilling) {
  const struct {
    const char* name;
    const char* operation;
    long attribute;
    std::vector<std::string> log;
    const char* type;
  } cases[] = {
      {"board type", "GetAttribute", 128, {Store("GetAttribute(257,0,0,128) -> 0x80004005")}, ""},
      {"list", "ListSettings", -1,
       {Store("GetAttribute(257,0,0,128)"), Store("ListSettings(257,0,1) -> 0x80004005")},
       "2635 Settings"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimStore_FailCall(c.operation, kBoard, -1, -1, c.attribute, E_FAIL, -1, 0);
    std::vector<std::string> log;
    std::string type;
    size_t rows = 1;
    int columns = 0;
    Run({[&](HWND dialog) {
      log = Timeline();
      type = Text(::GetDlgItem(dialog, 1258));
      rows = Rows(dialog).size();
      LVCOLUMNA col = {};
      col.mask = LVCF_WIDTH;
      while (::SendMessageA(List(dialog), LVM_GETCOLUMNA, columns, reinterpret_cast<LPARAM>(&col)))
        ++columns;
    }});
    EXPECT_SEQUENCE(c.log, log);
    EXPECT_EQ(c.type, type);
    EXPECT_EQ(0u, rows);
    EXPECT_EQ(0, columns);
    SimInit_Reset();
    SetUp();
  }
}

TEST_F(ChangeSettingsTest, ListHoldsAtMost256NamesOfAtMost255Characters) {
  std::vector<std::string> names;
  for (int i = 0; i < 300; ++i) names.push_back("N" + std::to_string(i));
  names[0] = std::string(300, 'x');
  Seed(8, names, "N1");
  std::vector<std::string> rows;
  Run({[&](HWND dialog) { rows = Rows(dialog); }});
  ASSERT_EQ(256u, rows.size());
  EXPECT_EQ(std::string(255, 'x'), rows.back());
  EXPECT_EQ("N255", rows.front());
}

// ---- apply

TEST_F(ChangeSettingsTest, ChangeAppliesOnlyTheMarkedRow) {
  EXPECT_EQ(1, Run({}, 1286));
  EXPECT_EQ(0, SimInit_CountCalls("ApplySettings("));

  EXPECT_EQ(1, Run({ClickRow("A"), [](HWND) { ClearTimeline(); }}, 1286));
  EXPECT_SEQUENCE((std::vector<std::string>{"ApplySettings(257,\"A\")"}), TimelineOf("store"));

  const INT_PTR doubled = Run({ClickRow("A"), [](HWND dialog) {
                                 const POINT at = RowPoint(dialog, RowOf(dialog, "A"));
                                 PostListClick(dialog, at, false, true, [] {
                                   return SimInit_CountCalls("ApplySettings(") > 0;
                                 });
                               }},
                              0);
  EXPECT_EQ(1, doubled);
  EXPECT_EQ(1, SimInit_CountCalls("ApplySettings(257,\"A\")"));
}

TEST_F(ChangeSettingsTest, FailedApplyShowsTheErrorAndStillEndsWithOne) {
  SimDriver_SetErrorDescription(-78014, "Axis not ready");
  SimDriver_SetErrorDescription(-78000, "Board busy");
  const struct {
    long code;
    std::string text;
    std::vector<std::string> driver;
  } cases[] = {
      {-78003, std::string(kApplyFailed) + "-78003", {}},
      {-78013, std::string(kApplyFailed) + "-78013", {}},
      {-78001, std::string(kApplyFailed) + "-78001", {}},
      {-78014, "Axis not ready",
       {"brisca_get_error_description(0,-78014,0,0,null,0)",
        "brisca_get_error_description(0,-78014,0,0,buf,15)"}},
      {-78000, "Board busy",
       {"brisca_get_error_description(0,-78000,0,0,null,0)",
        "brisca_get_error_description(0,-78000,0,0,buf,11)"}},
      {-70500, std::string(kApplyFailed) + "-70500", {"brisca_get_error_description(0,-70500,0,0,null,0) -> 0x"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    SimStore_FailCall("ApplySettings", kBoard, -1, -1, -1, c.code, 1, 0);
    const size_t before = Boxes().size();
    EXPECT_EQ(1, Run({ClickRow("A")}, 1286));
    const std::vector<SeenDialog> boxes = Boxes();
    ASSERT_EQ(before + 1, boxes.size());
    const SeenDialog& box = boxes.back();
    EXPECT_EQ(kErrorCaption, box.caption);
    EXPECT_EQ("error", box.icon);
    EXPECT_EQ((std::vector<int>{IDOK}), box.buttons);
    EXPECT_EQ(c.text, box.text);
    std::vector<std::string> driver = TimelineOf("driver");
    if (c.code == -70500) {
      ASSERT_EQ(1u, driver.size());
      EXPECT_EQ(0u, driver[0].find("brisca_get_error_description(0,-70500,0,0,null,0) -> 0x"));
    } else {
      EXPECT_SEQUENCE(c.driver, driver);
    }
  }
}

// ---- Lumera target

class LumeraTest : public ChangeSettingsTest {
protected:
  void SetUp() override {
    Seed(9, {"A", "B"}, "B");
    SimStore_SetInt(kBoard, 0, 0, 0, 2);
    const long axes[] = {261, 2};
    SimStore_SetArray(kBoard, 0, 0, 258, axes, 2);
    SimStore_SetInt(kBoard, 261, 0, 289, 3001);
    SimStore_SetInt(kBoard, 2, 0, 289, 3002);
    SimStore_SetInt(kBoard, 261, 0, 293, 7);
    SimStore_SetInt(kBoard, 2, 0, 293, 8);
    SimStore_SetString(kBoard, 261, 0, 251, "X");
    SimStore_SetString(kBoard, 2, 0, 251, "Y");
    SimDriver_SetCsr(1, 0x21);
  }
  std::vector<std::string> Apply() {
    EXPECT_EQ(1, Run({ClickRow("A"), [](HWND) { ClearTimeline(); }}, 1286));
    return Timeline();
  }
};

TEST_F(LumeraTest, ApplyRegistersTheTargetsAxesAgain) {
  EXPECT_SEQUENCE((std::vector<std::string>{
                      Driver("brisca_read_csr_rtn(1)"), Store("ApplySettings(257,\"A\")"),
                      Driver("brisca_remove_all_lumera_axes(1)"), Store("GetAttribute(257,0,0,0)"),
                      Store("GetArrayAttribute(257,0,0,258,2)"),
                      Store("GetAttribute(257,261,0,289)"), Store("GetAttribute(257,261,0,293)"),
                      Store("GetStringAttribute(257,261,0,251,256)"),
                      Store("GetAttribute(257,2,0,289)"), Store("GetAttribute(257,2,0,293)"),
                      Store("GetStringAttribute(257,2,0,251,256)"),
                      Driver("brisca_add_lumera_device(1,[{5,3001,7,\"X\"},{2,3002,8,\"Y\"}],2)")}),
                  Apply());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(LumeraTest, WithoutThePowerUpResetBitTheUserIsAsked) {
  for (bool failRead : {false, true}) {
    for (int reply : {IDNO, IDYES}) {
      SCOPED_TRACE(std::string(failRead ? "read fails" : "0x01") + (reply == IDYES ? ", Yes" : ", No"));
      SimDriver_SetCsr(1, 0x01);
      if (failRead) SimDriver_FailCall("brisca_read_csr_rtn", 1, -78005, 1, 0);
      answer = [reply](HWND, const SeenDialog&) { return reply; };
      const size_t before = Boxes().size();
      const std::vector<std::string> log = Apply();
      const std::vector<SeenDialog> boxes = Boxes();
      ASSERT_EQ(before + 1, boxes.size());
      EXPECT_EQ(
          "To change settings the LM device needs to be in the power-up reset state.  Would you like "
          "to reset the controller now?",
          boxes.back().text);
      EXPECT_EQ(kAppName, boxes.back().caption);
      EXPECT_EQ("question", boxes.back().icon);
      EXPECT_EQ((std::vector<int>{IDYES, IDNO}), boxes.back().buttons);
      ASSERT_LE(1u, log.size());
      EXPECT_EQ(0u, log[0].find(Driver("brisca_read_csr_rtn(1)")));
      if (reply == IDNO) {
        EXPECT_EQ(1u, log.size());
      } else {
        ASSERT_LE(3u, log.size());
        EXPECT_EQ(Driver("brisca_reset_2629(1)"), log[1]);
        EXPECT_EQ(Store("ApplySettings(257,\"A\")"), log[2]);
      }
    }
  }
}

TEST_F(LumeraTest, FailedRemoveShowsTheErrorAndAddsNothing) {
  SimDriver_FailCall("brisca_remove_all_lumera_axes", 1, -78005, 1, 0);
  const std::vector<std::string> log = Apply();
  ASSERT_EQ(1u, Boxes().size());
  EXPECT_EQ(std::string(kApplyFailed) + "-78005", Boxes()[0].text);
  for (const std::string& entry : log) {
    EXPECT_EQ(std::string::npos, entry.find("GetAttribute(257,0,0,0)"));
    EXPECT_EQ(std::string::npos, entry.find("brisca_add_lumera_device"));
  }
}

TEST_F(LumeraTest, FailedOrOversizedAxisReadsGiveDefinedRecords) {
  const struct {
    const char* name;
    std::function<void()> script;
    std::vector<std::string> expected;  // entries that must stand, in order
  } cases[] = {
      {"attribute 0 failing",
       [] { SimStore_FailCall("GetAttribute", kBoard, 0, 0, 0, E_FAIL, -1, 0); },
       {Store("GetArrayAttribute(257,0,0,258,0)"), Driver("brisca_add_lumera_device(1,[],0)")}},
      {"258 failing",
       [] { SimStore_FailCall("GetArrayAttribute", kBoard, 0, 0, 258, E_FAIL, -1, 0); },
       {Store("GetArrayAttribute(257,0,0,258,2) -> 0x80004005"),
        Driver("brisca_add_lumera_device(1,[],0)")}},
      {"attribute 0 at 100000", [] { SimStore_SetInt(kBoard, 0, 0, 0, 100000); },
       {Store("GetArrayAttribute(257,0,0,258,256)"),
        Driver("brisca_add_lumera_device(1,[{5,3001,7,\"X\"},{2,3002,8,\"Y\"}],2)")}},
      {"289 and 251 failing for axis 261",
       [] {
         SimStore_FailCall("GetAttribute", kBoard, 261, 0, 289, E_FAIL, -1, 0);
         SimStore_FailCall("GetStringAttribute", kBoard, 261, 0, 251, E_FAIL, -1, 0);
       },
       {Driver("brisca_add_lumera_device(1,[{5,0,7,\"\"},{2,3002,8,\"Y\"}],2)")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimInit_Reset();
    SetUp();
    c.script();
    const std::vector<std::string> log = Apply();
    size_t at = 0;
    for (const std::string& entry : log)
      if (at < c.expected.size() && entry.find(c.expected[at]) == 0) ++at;
    EXPECT_EQ(c.expected.size(), at) << ::testing::PrintToString(log);
  }
}

// ---- create and rename

TEST_F(ChangeSettingsTest, CreateAddsAUniqueRowInEdit) {
  Seed(8, {"A", "My New Settings ..."}, "A");
  std::vector<std::string> first, second;
  int mark = -2;
  bool editing = false;
  Run({[&](HWND dialog) {
         ClearTimeline();
         Command(dialog, 32975);
         first = TimelineOf("store");
         editing = ListView_GetEditControl(List(dialog)) != nullptr;
         mark = Mark(dialog);
         ClearTimeline();
         Command(dialog, 32975);
         second = TimelineOf("store");
       },
       TypeIntoLabel("", VK_ESCAPE)});
  EXPECT_SEQUENCE((std::vector<std::string>{"EditSettingsList(257,1,\"My New Settings ... 1\")"}),
                  first);
  EXPECT_TRUE(editing);
  EXPECT_EQ(0, mark);
  EXPECT_SEQUENCE((std::vector<std::string>{"EditSettingsList(257,1,\"My New Settings ... 2\")"}),
                  second);
}

TEST_F(ChangeSettingsTest, TypingIntoTheNewRowRenamesIt) {
  std::vector<std::string> rows;
  Run({[](HWND dialog) { Command(dialog, 32975); }, [](HWND) { ClearTimeline(); },
       TypeIntoLabel("Fast"), [&](HWND dialog) { rows = Rows(dialog); }});
  EXPECT_SEQUENCE(
      (std::vector<std::string>{"RenameSettings(257,\"My New Settings ...\",\"Fast\")"}),
      TimelineOf("store"));
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ("Fast", rows[0]);
}

TEST_F(ChangeSettingsTest, FailedCreateRemovesItsRowSilently) {
  SimStore_FailCall("EditSettingsList", kBoard, -1, -1, -1, E_FAIL, -1, 0);
  size_t rows = 0;
  Run({[&](HWND dialog) {
    Command(dialog, 32975);
    rows = Rows(dialog).size();
  }});
  EXPECT_EQ(3u, rows);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ChangeSettingsTest, RenameChecksTheNewName) {
  const struct {
    const char* name;
    std::string text;
    bool failStore;
    const char* row;      // row 0's text afterwards
    int renames;          // RenameSettings calls
    bool box;
  } cases[] = {
      {"another row's name", "B", false, "A", 0, true},
      {"empty", "", false, "A", 0, false},
      {"the same", "A", false, "A", 0, false},
      {"store fails", "Z", true, "A", 1, false},
      {"a new name", "Z", false, "Z", 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimInit_Reset();
    Seed(8, {"B", "A"}, "B");  // rows A, B
    if (c.failStore) SimStore_FailCall("RenameSettings", kBoard, -1, -1, -1, E_FAIL, 1, 0);
    const size_t before = Boxes().size();
    std::string row;
    bool ownerDisabled = false;
    Run({ClickRow("A"), [](HWND dialog) { Command(dialog, 32973); }, TypeIntoLabel(c.text),
         [&](HWND dialog) { row = Rows(dialog)[0]; }});
    EXPECT_EQ(c.row, row);
    EXPECT_EQ(c.renames, SimInit_CountCalls("RenameSettings("));
    const std::vector<SeenDialog> boxes = Boxes();
    ASSERT_EQ(before + (c.box ? 1 : 0), boxes.size());
    if (c.box) {
      ownerDisabled = boxes.back().ownerDisabled;
      EXPECT_EQ("Cannot rename the settings: A settings with the name you specified already exists.",
                boxes.back().text);
      EXPECT_EQ(kErrorCaption, boxes.back().caption);
      EXPECT_EQ("error", boxes.back().icon);
      EXPECT_TRUE(ownerDisabled);
    }
  }
}

TEST_F(ChangeSettingsTest, RenameNeedsAMarkAndLimitsTheEdit) {
  bool openedWithoutMark = true;
  LRESULT limit = 0;
  LRESULT accepted = 1;
  Run({[&](HWND dialog) {
         Command(dialog, 32973);
         openedWithoutMark = ListView_GetEditControl(List(dialog)) != nullptr;
       },
       ClickRow("A"), [](HWND dialog) { Command(dialog, 32973); },
       [&](HWND dialog) {
         const HWND edit = ListView_GetEditControl(List(dialog));
         ASSERT_NE(nullptr, edit);
         limit = ::SendMessageA(edit, EM_GETLIMITTEXT, 0, 0);
         // A synthesized end with a name the store could not read back.
         std::string longName(256, 'n');
         NMLVDISPINFOA info = {};
         info.hdr.hwndFrom = List(dialog);
         info.hdr.idFrom = kList;
         info.hdr.code = LVN_ENDLABELEDITA;
         info.item.iItem = Mark(dialog);
         info.item.pszText = &longName[0];
         accepted = ::SendMessageA(dialog, WM_NOTIFY, kList, reinterpret_cast<LPARAM>(&info));
       },
       TypeIntoLabel("", VK_ESCAPE)});
  EXPECT_FALSE(openedWithoutMark);
  EXPECT_EQ(255, limit);
  EXPECT_EQ(0, accepted);
  EXPECT_EQ(0, SimInit_CountCalls("RenameSettings("));
}

// ---- copy and paste

TEST_F(ChangeSettingsTest, PasteMakesAUniqueCopyAtTheTop) {
  const std::string longName(255, 'L');
  const struct {
    const char* name;
    std::vector<std::string> names;
    std::string copied;
    std::vector<std::string> copies;  // the new names of successive pastes
  } cases[] = {
      {"counter replaces the trailing number", {"N 5"}, "N 5", {"Copy of N 5", "Copy of N 1"}},
      {"counter grows past taken names", {"X", "Copy of X", "Copy of X 1", "Copy of X 2"}, "X",
       {"Copy of X 3"}},
      {"case counts", {"x", "copy of x"}, "x", {"Copy of x"}},
      {"a trailing blank", {"N ", "Copy of N "}, "N ", {"Copy of N 1"}},
      {"a 255-character name",
       {longName},
       longName,
       {"Copy of " + longName.substr(0, 247), "Copy of " + longName.substr(0, 245) + " 1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimInit_Reset();
    Seed(8, c.names, c.names[0].c_str());
    std::vector<std::string> tops;
    std::vector<int> marks;
    std::vector<Step> steps = {ClickRow(c.copied), [](HWND dialog) { Command(dialog, 32977); }};
    for (size_t i = 0; i < c.copies.size(); ++i)
      steps.push_back([&](HWND dialog) {
        Command(dialog, 32978);
        tops.push_back(Rows(dialog)[0]);
        marks.push_back(Mark(dialog));
      });
    Run(steps);
    std::vector<std::string> expected, entries;
    for (const std::string& copy : c.copies) {
      expected.push_back("CopySettings(257,\"" + c.copied + "\",\"" + copy + "\")");
      EXPECT_GE(255u, copy.size());
    }
    for (const std::string& entry : TimelineOf("store"))
      if (entry.compare(0, 13, "CopySettings(") == 0) entries.push_back(entry);
    EXPECT_SEQUENCE(expected, entries);
    EXPECT_EQ(c.copies, tops);
    EXPECT_EQ(std::vector<int>(c.copies.size(), 0), marks);
  }
}

TEST_F(ChangeSettingsTest, FailedPasteAddsNothing) {
  SimStore_FailCall("CopySettings", kBoard, -1, -1, -1, E_FAIL, -1, 0);
  size_t rows = 0;
  Run({ClickRow("A"), [&](HWND dialog) {
         Command(dialog, 32977);
         Command(dialog, 32978);
         rows = Rows(dialog).size();
       }});
  EXPECT_EQ(3u, rows);
  EXPECT_EQ(1, SimInit_CountCalls("CopySettings("));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ChangeSettingsTest, AcceleratorsCopyAndPaste) {
  Run({PostCtrlKey('V'), ReleaseCtrl(),
       [](HWND) { EXPECT_EQ(0, SimInit_CountCalls("CopySettings(")); },
       ClickRow("A"), PostCtrlKey('C'), ReleaseCtrl(), PostCtrlKey('V'), ReleaseCtrl()});
  EXPECT_EQ(1, SimInit_CountCalls("CopySettings(257,\"A\",\"Copy of A\")"));
  EXPECT_EQ(1, SimInit_CountCalls("CopySettings("));
}

TEST_F(ChangeSettingsTest, NoAcceleratorsWhileALabelIsEdited) {
  static HWND edit = nullptr;
  for (bool copiedBefore : {false, true}) {
    SCOPED_TRACE(copiedBefore ? "copied before" : "nothing copied");
    MenuProbe probe;
    std::vector<std::string> rowsWhileEditing;
    bool stillEditing = false;
    Run({ClickRow("A"),
         [copiedBefore](HWND dialog) {
           if (copiedBefore) Command(dialog, 32977);
           Command(dialog, 32973);
           edit = ListView_GetEditControl(List(dialog));
         },
         PostCtrlKey('C', &edit), ReleaseCtrl(), PostCtrlKey('V', &edit), ReleaseCtrl(),
         [&](HWND dialog) {
           stillEditing = ListView_GetEditControl(List(dialog)) != nullptr;
           rowsWhileEditing = Rows(dialog);
         },
         TypeIntoLabel("", VK_ESCAPE),
         [](HWND dialog) { PostListClick(dialog, RowPoint(dialog, 0), true); }});
    EXPECT_TRUE(stillEditing);
    EXPECT_EQ(0, SimInit_CountCalls("CopySettings("));
    EXPECT_EQ(0, SimInit_CountCalls("RenameSettings("));
    EXPECT_EQ((std::vector<std::string>{"C", "B", "A"}), rowsWhileEditing);
    ASSERT_EQ(1, probe.shown());
    ASSERT_EQ(5u, probe.menus()[0].size());
    EXPECT_EQ(!copiedBefore, probe.menus()[0][3].grayed);
  }
}

// ---- delete

TEST_F(ChangeSettingsTest, DeleteAsksAndRemovesTheMarkedRow) {
  const struct {
    const char* name;
    int reply;  // to the confirmation
    bool failStore;
    std::vector<std::string> rows;
  } cases[] = {
      {"Yes", 1264, false, {"C", "A"}},
      {"No", 1265, false, {"C", "B", "A"}},
      {"Esc", IDCANCEL, false, {"C", "B", "A"}},
      {"store fails", 1264, true, {"C", "B", "A"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimInit_Reset();
    SetUp();
    if (c.failStore) SimStore_FailCall("EditSettingsList", kBoard, -1, -1, -1, -78005, 1, 0);
    bool yes = false, no = false, icon = false;
    std::string text;
    answer = [&](HWND hwnd, const SeenDialog& seen) {
      if (seen.caption == "Confirm Settings Delete") {
        yes = Text(::GetDlgItem(hwnd, 1264)) == "&Yes";
        no = Text(::GetDlgItem(hwnd, 1265)) == "&No";
        for (HWND child = ::GetWindow(hwnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
          if ((::GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            icon = ::SendMessageA(child, STM_GETICON, 0, 0) != 0;
          else if (::GetDlgCtrlID(child) == -1 || ::GetDlgCtrlID(child) == 0xFFFF)
            text = Text(child);
        }
        return c.reply;
      }
      return IDOK;
    };
    const size_t before = Boxes().size();
    std::vector<std::string> rows;
    int mark = 0;
    Run({ClickRow("B"), [&](HWND dialog) {
           Command(dialog, 32974);
           rows = Rows(dialog);
           mark = Mark(dialog);
         }});
    const std::vector<SeenDialog> boxes = Boxes();
    ASSERT_LE(before + 1, boxes.size());
    const SeenDialog& confirm = boxes[before];
    EXPECT_EQ("Confirm Settings Delete", confirm.caption);
    EXPECT_TRUE(confirm.ownerDisabled);
    EXPECT_TRUE(yes && no && icon);
    EXPECT_EQ("Are you sure you want to delete the settings selected ? ", text);
    EXPECT_EQ(c.rows, rows);
    const bool asked = c.reply == 1264;
    EXPECT_EQ(asked ? 1 : 0, SimInit_CountCalls("EditSettingsList(257,2,\"B\")"));
    if (c.failStore) {
      ASSERT_EQ(before + 2, boxes.size());
      EXPECT_EQ(std::string(kApplyFailed) + "-78005", boxes.back().text);
    } else if (asked) {
      EXPECT_EQ(-1, mark);
    }
  }
}

TEST_F(ChangeSettingsTest, ChangeAfterADeleteAppliesNothing) {
  answer = [](HWND, const SeenDialog& seen) {
    return seen.caption == "Confirm Settings Delete" ? 1264 : IDOK;
  };
  EXPECT_EQ(1, Run({ClickRow("B"), [](HWND dialog) { Command(dialog, 32974); }}, 1286));
  EXPECT_EQ(0, SimInit_CountCalls("ApplySettings("));
}

TEST_F(ChangeSettingsTest, DelKeyReachesTheSameConfirmation) {
  const std::vector<std::pair<const char*, Step>> ways = {
      {"Del in the list",
       [](HWND dialog) {
         NMLVKEYDOWN key = {};
         key.hdr.hwndFrom = List(dialog);
         key.hdr.idFrom = kList;
         key.hdr.code = LVN_KEYDOWN;
         key.wVKey = VK_DELETE;
         ::SendMessageA(dialog, WM_NOTIFY, kList, reinterpret_cast<LPARAM>(&key));
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.first);
    int confirmations = 0;
    answer = [&](HWND, const SeenDialog& seen) {
      if (seen.caption == "Confirm Settings Delete") ++confirmations;
      return 1265;
    };
    Run({way.second, ClickRow("B"), way.second});
    EXPECT_EQ(1, confirmations);
  }
}

TEST_F(ChangeSettingsTest, ConfirmationThatCannotBeCreatedIsReported) {
  Run({ClickRow("B"), [](HWND dialog) {
         AfxTestFailNextDialogCreate();
         Command(dialog, 32974);
       }});
  ASSERT_EQ(1u, Boxes().size());
  EXPECT_EQ("Dialog box could not be created!", Boxes()[0].text);
  EXPECT_EQ((std::vector<int>{IDOK}), Boxes()[0].buttons);
  EXPECT_EQ(0, SimInit_CountCalls("EditSettingsList("));
}

TEST_F(ChangeSettingsTest, ClickOnTheEmptyAreaClearsTheMark) {
  for (bool right : {false, true}) {
    SCOPED_TRACE(right ? "right-click" : "click");
    int confirmations = 0;
    answer = [&](HWND, const SeenDialog& seen) {
      if (seen.caption == "Confirm Settings Delete") ++confirmations;
      return 1265;
    };
    MenuProbe probe;
    std::vector<int> selected{0};
    int mark = 0;
    bool open = false;
    const INT_PTR result = Run(
        {ClickRow("B"), [right](HWND dialog) { PostListClick(dialog, EmptyPoint(dialog), right); },
         [&](HWND dialog) {
           selected = Selected(dialog);
           mark = Mark(dialog);
           Command(dialog, 32974);
           Command(dialog, 32977);
           Command(dialog, 32978);
         },
         [](HWND dialog) { PostListClick(dialog, EmptyPoint(dialog), false, true); },
         [&](HWND dialog) { open = ::IsWindowVisible(dialog) != FALSE; }},
        1286);
    EXPECT_EQ(1, result);
    EXPECT_TRUE(selected.empty());
    EXPECT_EQ(-1, mark);
    EXPECT_TRUE(open);
    EXPECT_EQ(0, confirmations);
    EXPECT_EQ(0, SimInit_CountCalls("ApplySettings("));
    EXPECT_EQ(0, SimInit_CountCalls("CopySettings("));
  }
}

// ---- menus

TEST_F(ChangeSettingsTest, ContextMenusOnARowAndBelowTheRows) {
  MenuProbe probe;
  Run({[](HWND dialog) { PostListClick(dialog, RowPoint(dialog, 1), true); },
       [](HWND dialog) { PostListClick(dialog, EmptyPoint(dialog), true); }, ClickRow("A"),
       [](HWND dialog) { Command(dialog, 32977); },
       [](HWND dialog) { PostListClick(dialog, RowPoint(dialog, 1), true); },
       [](HWND dialog) { PostListClick(dialog, EmptyPoint(dialog), true); }});
  ASSERT_EQ(4, probe.shown());
  const auto& row = probe.menus()[0];
  ASSERT_EQ(5u, row.size());
  const std::string blanks(26, ' ');
  EXPECT_EQ("    &Rename", row[0].text);
  EXPECT_EQ(32973u, row[0].id);
  EXPECT_TRUE(row[1].separator);
  EXPECT_EQ("    &Copy " + blanks + "Ctrl+C", row[2].text);
  EXPECT_EQ(32977u, row[2].id);
  EXPECT_EQ("    &Paste" + blanks + "Ctrl+V", row[3].text);
  EXPECT_EQ(32978u, row[3].id);
  EXPECT_TRUE(row[3].grayed);
  EXPECT_EQ("    &Delete" + std::string(30, ' ') + "Del", row[4].text);
  EXPECT_EQ(32974u, row[4].id);
  EXPECT_EQ(nullptr, row[0].checkedBitmap);
  for (int i : {2, 3, 4}) {
    EXPECT_NE(nullptr, row[i].checkedBitmap) << i;
    EXPECT_NE(nullptr, row[i].uncheckedBitmap) << i;
  }
  const auto& below = probe.menus()[1];
  ASSERT_EQ(3u, below.size());
  EXPECT_EQ("  Create &New Settings", below[0].text);
  EXPECT_EQ(32975u, below[0].id);
  EXPECT_TRUE(below[1].separator);
  EXPECT_EQ("  &Paste" + std::string(27, ' ') + "Ctrl+V", below[2].text);
  EXPECT_EQ(32978u, below[2].id);
  EXPECT_TRUE(below[2].grayed);
  EXPECT_NE(nullptr, below[0].checkedBitmap);
  EXPECT_NE(nullptr, below[2].checkedBitmap);
  EXPECT_FALSE(probe.menus()[2][3].grayed);
  EXPECT_FALSE(probe.menus()[3][2].grayed);
}

// ---- the popup buttons

TEST_F(ChangeSettingsTest, PopupButtonsSitOnTheirPlaceholdersWithTheirTips) {
  struct Placed {
    RECT button{}, place{};
    std::string tip;
  } deleteButton, createButton;
  Run({[&](HWND dialog) {
    const auto read = [dialog](int id, int place, Placed& out) {
      const HWND button = ::GetDlgItem(dialog, id);
      ASSERT_NE(nullptr, button) << id;
      ::GetWindowRect(button, &out.button);
      ::GetWindowRect(::GetDlgItem(dialog, place), &out.place);
      out.tip = ToolTipOf(button);
    };
    read(1, 1283, deleteButton);
    read(2, 1292, createButton);
  }});
  EXPECT_TRUE(::EqualRect(&deleteButton.place, &deleteButton.button));
  EXPECT_TRUE(::EqualRect(&createButton.place, &createButton.button));
  EXPECT_EQ("Delete Initialization Settings", deleteButton.tip);
  EXPECT_EQ("Create New Settings ...", createButton.tip);
}

TEST_F(ChangeSettingsTest, ClicksOnThePopupButtonsDeleteAndCreate) {
  int confirmations = 0;
  bool ownerDisabled = false;
  answer = [&](HWND, const SeenDialog& seen) {
    if (seen.caption == "Confirm Settings Delete") {
      ++confirmations;
      ownerDisabled = seen.ownerDisabled;
    }
    return 1264;
  };
  std::vector<std::string> rows;
  Run({ClickRow("B"),
       [&](HWND dialog) {
         ClickButton(dialog, 1, [] { return SimInit_CountCalls("EditSettingsList(257,2,\"B\")") == 1; });
       },
       [&](HWND dialog) {
         ClickButton(dialog, 2, [] { return SimInit_CountCalls("EditSettingsList(257,1,") == 1; });
       },
       TypeIntoLabel("", VK_ESCAPE), [&](HWND dialog) { rows = Rows(dialog); }});
  EXPECT_EQ(1, confirmations);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_EQ((std::vector<std::string>{"My New Settings ...", "C", "A"}), rows);
}

TEST_F(ChangeSettingsTest, DeleteButtonNotificationWithoutAMarkOpensNothing) {
  int confirmations = 0;
  answer = [&](HWND, const SeenDialog& seen) {
    if (seen.caption == "Confirm Settings Delete") ++confirmations;
    return 1265;
  };
  const Step notify = [](HWND dialog) {
    NMHDR hdr = {};
    hdr.hwndFrom = ::GetDlgItem(dialog, 1);
    hdr.idFrom = 1;
    hdr.code = PUBN_CLICKED;
    ::SendMessageA(dialog, WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&hdr));
  };
  Run({notify, [&](HWND) { EXPECT_EQ(0, confirmations); }, ClickRow("B"), notify});
  EXPECT_EQ(1, confirmations);
}

// ---- closing and lifetime

TEST_F(ChangeSettingsTest, ClosingCodes) {
  EXPECT_EQ(0, Run({}, 1264));
  EXPECT_EQ(0, Run({[](HWND dialog) {
                 ::SetFocus(List(dialog));
                 ::PostMessageA(List(dialog), WM_KEYDOWN, VK_ESCAPE, 1);
               }},
               0));
  EXPECT_EQ(1, Run({[](HWND dialog) {
                 ::SetFocus(List(dialog));
                 ::PostMessageA(List(dialog), WM_KEYDOWN, VK_RETURN, 1);
               }},
               0));
  EXPECT_EQ(0, SimInit_CountCalls("ApplySettings("));
}

TEST_F(ChangeSettingsTest, ReleasesTheStoreItTook) {
  const long before = SimStore_RefCount();
  {
    CChangeSettings dialog(CWnd::FromHandle(host_.hwnd()));
    EXPECT_EQ(before + 1, SimStore_RefCount());
  }
  EXPECT_EQ(before, SimStore_RefCount());
  Run({});
  EXPECT_EQ(before, SimStore_RefCount());
}

TEST_F(ChangeSettingsTest, WithoutAStoreNothingCrashes) {
  SimInit_FailCall("GetConfigurationObject", -1, E_POINTER, -1, 0);
  size_t rows = 1, afterCreate = 1;
  std::string type = "x";
  EXPECT_EQ(1, Run({[&](HWND dialog) {
                      rows = Rows(dialog).size();
                      type = Text(::GetDlgItem(dialog, 1258));
                      Command(dialog, 32975);
                      afterCreate = Rows(dialog).size();
                    }},
                   1286));
  EXPECT_EQ(0u, rows);
  EXPECT_EQ("", type);
  EXPECT_EQ(0u, afterCreate);
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
