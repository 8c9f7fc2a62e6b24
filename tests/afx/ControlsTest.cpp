/*
 * Runs the progress bar, button, edit and static wrappers against real controls, then against
 * wrappers without a window. The fixture creates a child page under a host window and subclasses
 * four of its controls, so the page must exist before any wrapper is bound. Values set through a
 * wrapper are read back through it or through the plain Windows API, which shows that the state
 * lives in the control.
 */
#include <gtest/gtest.h>

#include <string>

#include "AfxTestSupport.h"
#include "TestResources.h"
#include "afxwin.h"

namespace {
class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(page.Create(IDD_PAGE, CWnd::FromHandle(host.hwnd())));
    ASSERT_TRUE(progress.SubclassDlgItem(IDC_PROGRESS, &page));
    ASSERT_TRUE(button.SubclassDlgItem(IDC_CHECK, &page));
    ASSERT_TRUE(edit.SubclassDlgItem(IDC_EDIT, &page));
    ASSERT_TRUE(icon.SubclassDlgItem(IDC_STATIC_ICON, &page));
  }
  void TearDown() override { page.DestroyWindow(); }

  TestWindow host;
  CDialog page;
  CProgressCtrl progress;
  CButton button;
  CEdit edit;
  CStatic icon;
};
}  // namespace

// SetRange takes signed 16-bit limits, so 32767 is the largest upper limit it can carry. The range
// -5 to 100000 needs SetRange32.
TEST_F(ControlsTest, ProgressRangesOf16And32Bits) {
  struct Case {
    const char* name;
    bool wide;
    int lower;
    int upper;
    int expectedUpper;
  };
  const Case cases[] = {
      {"16-bit", false, 0, 30, 30},
      {"16-bit, top of short", false, 0, 32767, 32767},
      {"32-bit", true, -5, 100000, 100000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.wide)
      progress.SetRange32(c.lower, c.upper);
    else
      progress.SetRange(static_cast<short>(c.lower), static_cast<short>(c.upper));
    // No case expects 1 for either limit, so an output that was left unwritten would be noticed.
    int lower = 1, upper = 1;
    progress.GetRange(lower, upper);
    EXPECT_EQ(c.lower, lower);
    EXPECT_EQ(c.expectedUpper, upper);
  }
}

TEST_F(ControlsTest, ProgressPositionOperationsReturnThePreviousPosition) {
  progress.SetRange(0, 100);
  // Each change answers the position before it: 0, then 20, then 25. The position itself goes 20,
  // 25, 35.
  EXPECT_EQ(0, progress.SetPos(20));
  EXPECT_EQ(20, progress.OffsetPos(5));
  EXPECT_EQ(25, progress.GetPos());
  progress.SetStep(10);
  EXPECT_EQ(25, progress.StepIt());
  EXPECT_EQ(35, progress.GetPos());
}

TEST_F(ControlsTest, ButtonCheckStateAndIcon) {
  button.SetCheck(BST_CHECKED);
  EXPECT_EQ(BST_CHECKED, button.GetCheck());
  EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(page.m_hWnd, IDC_CHECK));
  button.SetCheck(BST_UNCHECKED);
  EXPECT_EQ(BST_UNCHECKED, button.GetCheck());
  button.SetState(TRUE);
  // GetState combines several flags in one value, so the pushed bit is picked out rather than
  // comparing the whole.
  EXPECT_TRUE(button.GetState() & BST_PUSHED);
  button.SetState(FALSE);
  EXPECT_FALSE(button.GetState() & BST_PUSHED);

  HICON question = LoadIconA(nullptr, IDI_QUESTION);
  HICON warning = LoadIconA(nullptr, IDI_WARNING);
  CButton pushButton;
  // BS_ICON makes the button display an icon in place of text.
  ASSERT_TRUE(pushButton.Create("", WS_CHILD | BS_ICON, CRect(0, 0, 40, 40), &page, 2000));
  EXPECT_EQ(nullptr, pushButton.SetIcon(question));
  EXPECT_EQ(question, pushButton.SetIcon(warning));
  EXPECT_EQ(warning, pushButton.GetIcon());
}

TEST_F(ControlsTest, StaticIcon) {
  HICON question = LoadIconA(nullptr, IDI_QUESTION);
  HICON warning = LoadIconA(nullptr, IDI_WARNING);
  icon.SetIcon(question);
  EXPECT_EQ(question, icon.GetIcon());
  EXPECT_EQ(question, icon.SetIcon(warning));
  EXPECT_EQ(warning, icon.GetIcon());
}

TEST_F(ControlsTest, EditSelectionReplaceLimitAndLines) {
  edit.SetWindowText("hello world");
  // The end position is exclusive: 6 to 11 covers "world" in the 11-character text, and ReplaceSel
  // swaps exactly that part.
  edit.SetSel(6, 11);
  int start = -1, end = -1;
  edit.GetSel(start, end);
  EXPECT_EQ(6, start);
  EXPECT_EQ(11, end);
  edit.ReplaceSel("there");
  EXPECT_EQ("hello there", WindowText(edit.m_hWnd));
  // The limit restrains later typing and does not shorten text already present, so the line read
  // below still has 11 characters.
  edit.LimitText(5);
  EXPECT_EQ(5u, edit.GetLimitText());

  char line[32] = {};
  int copied = edit.GetLine(0, line, sizeof line - 1);
  EXPECT_EQ(11, copied);
  EXPECT_EQ("hello there", std::string(line, static_cast<size_t>(copied)));
  char tiny[4] = {};
  // GetLine adds no terminator. A 4-byte buffer is filled entirely with "hell", so the returned
  // count must be used to build the string.
  EXPECT_EQ(4, edit.GetLine(0, tiny, sizeof tiny));
  EXPECT_EQ("hell", std::string(tiny, 4));
}

TEST(ControlsWithoutWindowTest, OperationsAnswerZeroAndDoNothing) {
  CProgressCtrl progress;
  CButton button;
  CEdit edit;
  CStatic icon;
  EXPECT_EQ(0, progress.SetPos(5));
  EXPECT_EQ(0, progress.GetPos());
  progress.SetRange32(0, 10);
  EXPECT_EQ(0, button.GetCheck());
  button.SetCheck(BST_CHECKED);
  EXPECT_EQ(nullptr, icon.GetIcon());
  EXPECT_EQ(0, edit.GetLine(0, nullptr, 0));
  edit.SetSel(0, -1);
  // The starting 7s show that GetSel writes both outputs even without a window.
  int start = 7, end = 7;
  edit.GetSel(start, end);
  EXPECT_EQ(0, start);
  EXPECT_EQ(0, end);
}
