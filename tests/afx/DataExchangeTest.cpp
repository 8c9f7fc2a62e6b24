/*
 * Moves values between a page's members and its controls in both directions. Creating the page
 * loads the members into the controls once; later UpdateData(FALSE) loads them again and
 * UpdateData(TRUE) saves the controls back. Both directions pass through the page's single
 * DoDataExchange, where the kind member chooses which variable shares the number field. A number
 * that cannot be read opens a message box and makes UpdateData return FALSE, so a
 * MessageBoxAnswerer has to be in place first.
 */
#include <gtest/gtest.h>

#include <string>

#include "AfxTestSupport.h"
#include "TestResources.h"
#include "afxwin.h"

namespace {
class CExchangePage : public CDialog {
 public:
  CExchangePage() : CDialog(IDD_PAGE) {}
  CEdit m_edit;
  CButton m_check;
  CString m_text = "initial";
  int m_number = 12;
  int m_checked = BST_CHECKED;
  int m_radio = 1;
  int editChanges = 0;
  // What the number field is exchanged as.
  enum Kind { kInt, kUint, kDouble } kind = kInt;
  UINT m_unsigned = 0;
  double m_double = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    // The first exchange binds the two wrappers; later exchanges meet them already bound. The same
    // calls serve loading and saving, with the direction carried in pDX.
    DDX_Control(pDX, IDC_EDIT, m_edit);
    DDX_Control(pDX, IDC_CHECK, m_check);
    DDX_Text(pDX, IDC_EDIT, m_text);
    DDX_Check(pDX, IDC_CHECK, m_checked);
    // The value is the zero-based position within the group that starts at IDC_RADIO1, so the
    // initial 1 checks IDC_RADIO2.
    DDX_Radio(pDX, IDC_RADIO1, m_radio);
    switch (kind) {
      case kInt:
        DDX_Text(pDX, IDC_NUMBER, m_number);
        break;
      case kUint:
        DDX_Text(pDX, IDC_NUMBER, m_unsigned);
        break;
      case kDouble:
        DDX_Text(pDX, IDC_NUMBER, m_double);
        break;
    }
  }
  afx_msg void OnEditChange() { ++editChanges; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CExchangePage, CDialog)
  ON_EN_CHANGE(IDC_EDIT, OnEditChange)
END_MESSAGE_MAP()

class DataExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(page.Create(IDD_PAGE, CWnd::FromHandle(host.hwnd()))); }
  void TearDown() override { page.DestroyWindow(); }
  std::string ItemText(int id) { return WindowText(::GetDlgItem(page.m_hWnd, id)); }

  TestWindow host;
  CExchangePage page;
};
}  // namespace

TEST_F(DataExchangeTest, InitDialogLoadsTheMembersAndBindsTheControls) {
  EXPECT_EQ("initial", ItemText(IDC_EDIT));
  EXPECT_EQ("12", ItemText(IDC_NUMBER));
  EXPECT_EQ(BST_CHECKED, page.m_check.GetCheck());
  EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(page.m_hWnd, IDC_RADIO2));
  EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(page.m_hWnd, IDC_RADIO1));
  EXPECT_EQ(&page.m_edit, CWnd::FromHandlePermanent(::GetDlgItem(page.m_hWnd, IDC_EDIT)));
  EXPECT_EQ(&page.m_check, CWnd::FromHandlePermanent(::GetDlgItem(page.m_hWnd, IDC_CHECK)));
}

TEST_F(DataExchangeTest, SaveReadsTheControls) {
  page.m_edit.SetWindowText("typed");
  // Blanks around the number are accepted: " -42 " is read as -42.
  page.SetDlgItemText(IDC_NUMBER, " -42 ");
  page.m_check.SetCheck(BST_UNCHECKED);
  page.CheckRadioButton(IDC_RADIO1, IDC_RADIO3, IDC_RADIO3);
  EXPECT_TRUE(page.UpdateData(TRUE));
  EXPECT_EQ(CString("typed"), page.m_text);
  EXPECT_EQ(-42, page.m_number);
  EXPECT_EQ(BST_UNCHECKED, page.m_checked);
  EXPECT_EQ(2, page.m_radio);
}

TEST_F(DataExchangeTest, LoadingAnUnchangedTextRaisesNoChangeNotification) {
  // The count is compared with its value here because loading "initial" during creation may
  // already have raised it.
  const int before = page.editChanges;
  EXPECT_TRUE(page.UpdateData(FALSE));
  // A text equal to what the control shows is not written again, so EN_CHANGE is not raised. A
  // different text raises it exactly once.
  EXPECT_EQ(before, page.editChanges);
  page.m_text = "other";
  EXPECT_TRUE(page.UpdateData(FALSE));
  EXPECT_EQ(before + 1, page.editChanges);
  EXPECT_EQ("other", ItemText(IDC_EDIT));
}

// The limits are those of 32-bit types: 99999999999 exceeds the int maximum 2147483647, while
// 4000000000 is too large for int but fits in unsigned, whose maximum is 4294967295.
TEST_F(DataExchangeTest, InvalidNumbersAreRefusedWithAMessage) {
  struct Case {
    const char* name;
    CExchangePage::Kind kind;
    const char* text;
    bool valid;
    const char* message;
  };
  const Case cases[] = {
      {"int", CExchangePage::kInt, "17", true, nullptr},
      {"int with letters", CExchangePage::kInt, "12x", false, "Please enter an integer."},
      {"empty int", CExchangePage::kInt, "", false, "Please enter an integer."},
      {"int out of range", CExchangePage::kInt, "99999999999", false, "Please enter an integer."},
      {"unsigned", CExchangePage::kUint, "4000000000", true, nullptr},
      {"negative unsigned", CExchangePage::kUint, "-1", false, "Please enter a positive integer."},
      {"double", CExchangePage::kDouble, "2.5e3", true, nullptr},
      {"not a double", CExchangePage::kDouble, "2.5.3", false, "Please enter a number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The kind must be set before UpdateData, since it selects the parser and with it the wording
    // of the message.
    page.kind = c.kind;
    page.SetDlgItemText(IDC_NUMBER, c.text);
    // A new answerer for each case starts with an empty record, so the box count belongs to that
    // case alone.
    MessageBoxAnswerer answerer(IDOK);
    EXPECT_EQ(c.valid, page.UpdateData(TRUE) != FALSE);
    if (c.valid) {
      EXPECT_TRUE(answerer.boxes().empty());
    } else {
      ASSERT_EQ(1u, answerer.boxes().size());
      EXPECT_EQ(c.message, answerer.boxes()[0].text);
    }
  }
  // The refused "-1" and "2.5.3" came after these values were saved, so a failed exchange leaves
  // the member as it was.
  EXPECT_EQ(4000000000u, page.m_unsigned);
  EXPECT_EQ(2500.0, page.m_double);
}
