/*
 * Sends messages to windows and checks which message map entry handles them and what result comes
 * back. Handlers write to a log or a counter, and the tests compare that record with the expected
 * calls, so a handler that runs wrongly, twice or not at all shows up. The first part covers a
 * derived map on top of a base map, with commands, ranges and notifications. The second part
 * covers passing a message on to a subclassed control and reflecting a notification back to the
 * control that sent it. SendMessage returns only after the handler has finished, so the records
 * can be read right away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AfxTestSupport.h"
#include "afxwin.h"

namespace {
const UINT WM_BASE_ONLY = WM_APP + 1;
const UINT WM_OVERRIDDEN = WM_APP + 2;
const UINT WM_OVERLOADED = WM_APP + 3;
const UINT NM_CUSTOM_POSITIVE = 5;

// Base class whose entries the derived map either inherits or overrides. The log is public so that
// tests can read and clear it, and both classes write to it, which preserves the order of calls
// across them.
class CBaseWnd : public CWnd {
 public:
  std::vector<std::string> log;

 protected:
  afx_msg LRESULT OnBaseOnly(WPARAM wParam, LPARAM) {
    log.push_back("base only " + std::to_string(wParam));
    return 11;
  }
  afx_msg LRESULT OnOverridden(WPARAM, LPARAM) {
    log.push_back("base overridden");
    return 12;
  }
  afx_msg void OnTimer(UINT_PTR nIDEvent) { log.push_back("timer " + std::to_string(nIDEvent)); }
  afx_msg void OnBaseCommand() { log.push_back("base command 100"); }
  DECLARE_MESSAGE_MAP()
};

// These entries are reached for messages that the derived map does not list. The test for
// WM_OVERRIDDEN shows that a derived entry for the same message stops the search before this map.
BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
  ON_MESSAGE(WM_BASE_ONLY, OnBaseOnly)
  ON_MESSAGE(WM_OVERRIDDEN, OnOverridden)
  ON_WM_TIMER()
  ON_COMMAND(100, OnBaseCommand)
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
 protected:
  afx_msg LRESULT OnOverridden(WPARAM, LPARAM) {
    log.push_back("derived overridden");
    return 22;
  }
  // Two overloads: the map's static_cast picks the message form.
  void OnOk() { log.push_back("OnOk()"); }
  // Calling the other overload from here leaves two log lines in a fixed order. If the map had
  // picked the form without parameters, only "OnOk()" would appear.
  afx_msg LRESULT OnOk(WPARAM, LPARAM) {
    log.push_back("OnOk(WPARAM, LPARAM)");
    OnOk();
    return 33;
  }
  afx_msg void OnRange(UINT nID) { log.push_back("range " + std::to_string(nID)); }
  afx_msg void OnClicked() { log.push_back("clicked 300"); }
  afx_msg void OnEditChange() { log.push_back("changed 301"); }
  afx_msg void OnKill() { log.push_back("kill focus 301"); }
  // The value stored through pResult becomes the result of SendMessage, which is how the sender
  // sees 77.
  afx_msg void OnCustomNotify(NMHDR* pNMHDR, LRESULT* pResult) {
    log.push_back("custom notify " + std::to_string(pNMHDR->idFrom));
    *pResult = 77;
  }
  afx_msg void OnRightClick(NMHDR*, LRESULT* pResult) {
    log.push_back("right click");
    *pResult = 1;
  }
  DECLARE_MESSAGE_MAP()
};

// Both ends of the command range belong to it, so 200 and 205 are handled and 206 is not. Ids 301
// and 302 appear more than once, and the notification code decides between their entries.
BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
  ON_MESSAGE(WM_OVERRIDDEN, OnOverridden)
  ON_MESSAGE(WM_OVERLOADED, OnOk)
  ON_COMMAND_RANGE(200, 205, OnRange)
  ON_BN_CLICKED(300, OnClicked)
  ON_EN_CHANGE(301, OnEditChange)
  ON_CONTROL(EN_KILLFOCUS, 301, OnKill)
  ON_NOTIFY(NM_CUSTOM_POSITIVE, 302, OnCustomNotify)
  ON_NOTIFY(NM_RCLICK, 302, OnRightClick)
END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test {
 protected:
  // For a child window the menu argument of CreateWindowExA carries the control id, here 302, the
  // id that the ON_NOTIFY entries expect.
  void SetUp() override {
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "map", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                             nullptr));
    // A child that sends the control notifications.
    control = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, wnd.m_hWnd,
                              reinterpret_cast<HMENU>(302), nullptr, nullptr);
  }
  // The window is destroyed while its C++ object is still whole, and its child control goes with
  // it.
  void TearDown() override { wnd.DestroyWindow(); }

  // Packs the id into the low word and the notification code into the high word, as WM_COMMAND
  // requires. A null sender marks a menu or accelerator command; a window handle marks a control
  // notification.
  LRESULT Command(UINT id, UINT code, HWND from) {
    return wnd.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(from));
  }
  // The header can live on the stack because SendMessage does not return before the handler is
  // done with it.
  LRESULT Notify(UINT id, UINT code) {
    NMHDR hdr = {control, id, code};
    return wnd.SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&hdr));
  }

  CDerivedWnd wnd;
  HWND control = nullptr;
};
}  // namespace

TEST_F(MessageMapTest, DerivedMapReachesBaseEntriesAndOverridesThem) {
  EXPECT_EQ(11, wnd.SendMessage(WM_BASE_ONLY, 5));
  // The result 22 and the single log line show that only the derived handler ran; the base one
  // would have returned 12.
  EXPECT_EQ(22, wnd.SendMessage(WM_OVERRIDDEN));
  wnd.SendMessage(WM_TIMER, 9);
  Command(100, 0, nullptr);
  const std::vector<std::string> expected = {"base only 5", "derived overridden", "timer 9",
                                             "base command 100"};
  EXPECT_EQ(expected, wnd.log);
}

TEST_F(MessageMapTest, OnMessagePicksTheMessageOverload) {
  EXPECT_EQ(33, wnd.SendMessage(WM_OVERLOADED));
  const std::vector<std::string> expected = {"OnOk(WPARAM, LPARAM)", "OnOk()"};
  EXPECT_EQ(expected, wnd.log);
}

TEST_F(MessageMapTest, CommandsAndControlNotificationsByIdAndCode) {
  struct Case {
    const char* name;
    UINT id;
    UINT code;
    bool fromControl;
    const char* expected;  // null: no handler runs
  };
  // An accelerator sends code 1 with no control handle and must still count as a plain command.
  // With a control handle the code has to match, so EN_SETFOCUS on 301 reaches no handler.
  const Case cases[] = {
      {"range start", 200, 0, false, "range 200"},
      {"range end", 205, 0, false, "range 205"},
      {"past the range", 206, 0, false, nullptr},
      {"accelerator is a plain command", 203, 1, false, "range 203"},
      {"button click", 300, BN_CLICKED, true, "clicked 300"},
      {"edit change", 301, EN_CHANGE, true, "changed 301"},
      {"ON_CONTROL code", 301, EN_KILLFOCUS, true, "kill focus 301"},
      {"other code of a mapped id", 301, EN_SETFOCUS, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows use the same window, so lines from the previous row have to go first.
    wnd.log.clear();
    Command(c.id, c.code, c.fromControl ? control : nullptr);
    std::vector<std::string> expected;
    if (c.expected) expected.push_back(c.expected);
    EXPECT_EQ(expected, wnd.log);
  }
}

TEST_F(MessageMapTest, NotifyHandlersSetTheResult) {
  EXPECT_EQ(77, Notify(302, NM_CUSTOM_POSITIVE));
  EXPECT_EQ(1, Notify(302, NM_RCLICK));
  // No entry has this code, so the result stays 0 and the log gains no line.
  EXPECT_EQ(0, Notify(302, NM_DBLCLK));
  const std::vector<std::string> expected = {"custom notify 302", "right click"};
  EXPECT_EQ(expected, wnd.log);
}

namespace {
// Default() passes the message on to the subclassed control.
class CWantTabEdit : public CWnd {
 protected:
  // The control's own answer is kept and one flag is added, so its other dialog codes still apply.
  afx_msg UINT OnGetDlgCode() { return static_cast<UINT>(Default()) | DLGC_WANTTAB; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CWantTabEdit, CWnd)
  ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

// A button wrapper that handles its own click (reflection).
class CSelfClickButton : public CButton {
 public:
  int reflected = 0;

 protected:
  afx_msg void OnReflectedClick() { ++reflected; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfClickButton, CButton)
  ON_CONTROL_REFLECT(BN_CLICKED, OnReflectedClick)
END_MESSAGE_MAP()

class CParentWnd : public CWnd {
 public:
  std::vector<UINT> clicked;

 protected:
  afx_msg void OnCommandId(UINT nID) { clicked.push_back(nID); }
  DECLARE_MESSAGE_MAP()
};

// The range includes IDOK, IDCANCEL and 500. If the parent records nothing for 500, the reason is
// that the button consumed the click, not that an entry is absent.
BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
  ON_CONTROL_RANGE(BN_CLICKED, 1, 600, OnCommandId)
END_MESSAGE_MAP()
}  // namespace

TEST(MessageMapDefaultTest, DefaultPassesTheMessageToTheControl) {
  TestWindow parent;
  HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 50, 20, parent.hwnd(), nullptr,
                              nullptr, nullptr);
  // The control's plain answer is taken before subclassing, as the base for both comparisons
  // below.
  UINT original = static_cast<UINT>(SendMessageA(edit, WM_GETDLGCODE, 0, 0));
  CWantTabEdit wrapper;
  ASSERT_TRUE(wrapper.SubclassWindow(edit));
  EXPECT_EQ(original | DLGC_WANTTAB, static_cast<UINT>(SendMessageA(edit, WM_GETDLGCODE, 0, 0)));
  // Gives the control its former window procedure back, so the added flag disappears from the next
  // answer.
  wrapper.UnsubclassWindow();
  EXPECT_EQ(original, static_cast<UINT>(SendMessageA(edit, WM_GETDLGCODE, 0, 0)));
}

// The button handles its own click in each case. For an ordinary id that ends the matter, but for
// IDOK and IDCANCEL the parent's handler has to run too.
TEST(MessageMapReflectionTest, ControlHandlesItsNotificationExceptOkAndCancel) {
  struct Case {
    const char* name;
    int id;
    bool parentSees;
  };
  const Case cases[] = {
      {"ordinary button", 500, false},
      {"IDOK", IDOK, true},
      {"IDCANCEL", IDCANCEL, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CParentWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                nullptr, nullptr));
    CSelfClickButton button;
    ASSERT_TRUE(button.Create("b", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 20), &parent,
                              static_cast<UINT>(c.id)));
    // Sent straight to the parent, in the form a real click would produce, so the test needs no
    // mouse input.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(c.id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(button.m_hWnd));
    EXPECT_EQ(1, button.reflected);
    EXPECT_EQ(c.parentSees ? std::vector<UINT>{static_cast<UINT>(c.id)} : std::vector<UINT>{},
              parent.clicked);
    parent.DestroyWindow();
  }
}
