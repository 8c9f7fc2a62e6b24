/*
 * Drives CToolTipCtrl on a button inside a test window and asks the native tooltip control what it
 * really stored. FindTool does the asking through messages, so the wrapper's own bookkeeping is
 * not relied on. The remaining tests cover when the tip's window goes: with its owner, with its
 * C++ object, or not at all when there was none.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AfxTestSupport.h"
#include "afxcmn.h"

namespace {
// What TTM_GETTOOLINFO and TTM_GETTEXT report for the tool (hwnd, uId).
struct Tool {
  bool found;
  UINT flags;
  RECT rect;
  std::string text;
};

// A tool is found by the pair (hwnd, id). If there is none, found is false, and text stays empty
// unless the control writes to the zeroed buffer.
Tool FindTool(HWND tip, HWND hwnd, UINT_PTR id) {
  char text[80] = {};
  TTTOOLINFOA info = {};
  info.cbSize = TTTOOLINFOA_V2_SIZE;
  info.hwnd = hwnd;
  info.uId = id;
  Tool tool = {};
  tool.found = SendMessageA(tip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info)) != 0;
  tool.flags = info.uFlags;
  tool.rect = info.rect;
  // Set after the first query, which therefore has no buffer to copy text into; the second query
  // fills this one.
  info.lpszText = text;
  SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
  tool.text = text;
  return tool;
}

class ToolTipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host = std::make_unique<TestWindow>();
    ASSERT_TRUE(button.Create("b", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 20), CWnd::FromHandle(host->hwnd()),
                              100));
    ASSERT_TRUE(tip.Create(&button));
  }

  // Members are destroyed in reverse order: tip, button, then host.
  std::unique_ptr<TestWindow> host;
  CButton button;
  CToolTipCtrl tip;
};
}  // namespace

TEST_F(ToolTipTest, AToolIsTheWindowItselfForIdZeroAndAnAreaOtherwise) {
  char className[32] = {};
  GetClassNameA(tip.m_hWnd, className, sizeof className);
  EXPECT_STREQ(TOOLTIPS_CLASSA, className);
  EXPECT_TRUE(tip.GetStyle() & WS_POPUP);
  EXPECT_EQ(host->hwnd(), GetWindow(tip.m_hWnd, GW_OWNER)) << "owned by the top-level window";

  ASSERT_TRUE(tip.AddTool(&button, "t"));
  const CRect area(1, 2, 11, 12);
  ASSERT_TRUE(tip.AddTool(&button, "five", &area, 5));
  EXPECT_EQ(2, tip.SendMessage(TTM_GETTOOLCOUNT));

  // A whole-window tool is registered under the parent's handle with the button's handle as its
  // id; the area tool below uses the button's handle and id 5.
  Tool self = FindTool(tip.m_hWnd, host->hwnd(), reinterpret_cast<UINT_PTR>(button.m_hWnd));
  ASSERT_TRUE(self.found);
  EXPECT_TRUE(self.flags & TTF_IDISHWND) << self.flags;
  EXPECT_EQ("t", self.text);
  Tool five = FindTool(tip.m_hWnd, button.m_hWnd, 5);
  ASSERT_TRUE(five.found);
  EXPECT_FALSE(five.flags & TTF_IDISHWND) << five.flags;
  EXPECT_EQ(area, CRect(five.rect));
  EXPECT_EQ("five", five.text);

  tip.UpdateTipText("u", &button);
  tip.UpdateTipText("v", &button, 5);
  EXPECT_EQ("u", FindTool(tip.m_hWnd, host->hwnd(), reinterpret_cast<UINT_PTR>(button.m_hWnd)).text);
  EXPECT_EQ("v", FindTool(tip.m_hWnd, button.m_hWnd, 5).text);

  tip.Activate(FALSE);
  tip.Activate(TRUE);
  MSG move = {button.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), GetTickCount(), {5, 5}};
  tip.RelayEvent(&move);
}

TEST_F(ToolTipTest, TheTipOutlivesItsParentAndDiesWithItsOwner) {
  HWND window = tip.m_hWnd;
  // The owner is the top-level host, not the button, so losing the button leaves the tip's window
  // alone.
  button.DestroyWindow();
  EXPECT_TRUE(IsWindow(window));
  host.reset();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(nullptr, tip.m_hWnd) << "cleared at WM_NCDESTROY";
}

TEST_F(ToolTipTest, DeletingTheObjectDestroysItsWindow) {
  auto owned = std::make_unique<CToolTipCtrl>();
  ASSERT_TRUE(owned->Create(&button));
  HWND window = owned->m_hWnd;
  owned.reset();
  EXPECT_FALSE(IsWindow(window));
}

TEST(ToolTipWithoutWindowTest, OperationsFail) {
  CToolTipCtrl tip;
  CWnd none;
  EXPECT_FALSE(tip.AddTool(&none, "t"));
  tip.UpdateTipText("u", &none);
  tip.Activate(TRUE);
}
