/*
 * Covers the life of dialogs: child pages created and destroyed by hand, and modal dialogs that
 * run their own message loop inside DoModal. Small dialog classes count or record what reaches
 * their overrides and message-map handlers, and the tests compare those records afterwards. A host
 * window serves as parent or owner, so it also shows whether help requests are passed up and
 * whether the owner is enabled again. Modal dialogs arrange their own ending while initialising,
 * because DoModal does not return until something ends the loop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AfxTestSupport.h"
#include "Pump.h"
#include "TestResources.h"
#include "afxwin.h"

namespace {
const UINT WM_SETCONTEXTHELP = WM_USER + 1;  // also DM_SETDEFID

// A child page of template IDD_PAGE.
class CTestPage : public CDialog {
 public:
  // With embedded left true, OnOK and OnCancel do nothing; false lets the library's versions run.
  explicit CTestPage(bool embedded = true) : CDialog(IDD_PAGE), embedded_(embedded) {}
  int initCalls = 0;
  int loads = 0;
  int saves = 0;
  std::vector<LPARAM> contextHelpIds;

 protected:
  BOOL OnInitDialog() override {
    ++initCalls;
    return CDialog::OnInitDialog();
  }
  // No controls are exchanged here; the direction flag just decides which counter rises.
  void DoDataExchange(CDataExchange* pDX) override { ++(pDX->m_bSaveAndValidate ? saves : loads); }
  // An embedded page keeps Enter and Esc from closing it.
  void OnOK() override {
    if (!embedded_) CDialog::OnOK();
  }
  void OnCancel() override {
    if (!embedded_) CDialog::OnCancel();
  }
  afx_msg LRESULT OnSetContextHelp(WPARAM, LPARAM lParam) {
    contextHelpIds.push_back(lParam);
    return 1;
  }
  DECLARE_MESSAGE_MAP()

 private:
  bool embedded_;
};

BEGIN_MESSAGE_MAP(CTestPage, CDialog)
  ON_MESSAGE(WM_SETCONTEXTHELP, OnSetContextHelp)
END_MESSAGE_MAP()

class DialogTest : public ::testing::Test {
 protected:
  // The wrapper can be a temporary one, so it is fetched at each use and not stored.
  CWnd* Parent() { return CWnd::FromHandle(host.hwnd()); }
  TestWindow host;
};
}  // namespace

TEST_F(DialogTest, CreateAsChildRunsInitDialogAndDataExchange) {
  CTestPage page;
  ASSERT_TRUE(page.Create(IDD_PAGE, Parent()));
  EXPECT_EQ(1, page.initCalls);
  // Creation performs a single load and no save.
  EXPECT_EQ(1, page.loads);
  EXPECT_EQ(0, page.saves);
  EXPECT_EQ(host.hwnd(), ::GetParent(page.m_hWnd));
  EXPECT_TRUE(page.GetStyle() & WS_CHILD);
  EXPECT_EQ(&page, CWnd::FromHandlePermanent(page.m_hWnd));
  CWnd* edit = page.GetDlgItem(IDC_EDIT);
  ASSERT_NE(nullptr, edit);
  EXPECT_EQ(IDC_EDIT, edit->GetDlgCtrlID());
  EXPECT_EQ(nullptr, page.GetDlgItem(4242));
  page.DestroyWindow();
}

TEST_F(DialogTest, MissingTemplateFailsCreate) {
  CTestPage page;
  EXPECT_FALSE(page.Create(4242, Parent()));
  // A failed creation leaves the page without a window, so there is nothing to destroy.
  EXPECT_EQ(nullptr, page.m_hWnd);
}

TEST_F(DialogTest, MessageMapWinsOverTheDialogManager) {
  CTestPage page;
  ASSERT_TRUE(page.Create(IDD_PAGE, Parent()));
  const DWORD defIdBefore = page.GetDefID();
  // WM_USER + 1 is DM_SETDEFID to the dialog manager.
  EXPECT_EQ(1, page.SendMessage(WM_SETCONTEXTHELP, 0, IDC_BUTTON));
  EXPECT_EQ(std::vector<LPARAM>{IDC_BUTTON}, page.contextHelpIds);
  // The message carried 0 as its first parameter, which DM_SETDEFID takes as the new default
  // button id. An unchanged id shows that the handler's answer ended the processing.
  EXPECT_EQ(defIdBefore, page.GetDefID());
  page.DestroyWindow();
}

TEST_F(DialogTest, OkAndCancelLeaveAnEmbeddedPageVisible) {
  struct Case {
    const char* name;
    int command;
    bool embedded;
    bool visibleAfter;
    int saves;
  };
  const Case cases[] = {
      {"IDOK, empty OnOK", IDOK, true, true, 0},
      {"IDCANCEL, empty OnCancel", IDCANCEL, true, true, 0},
      {"IDOK, class-library OnOK", IDOK, false, false, 1},
      {"IDCANCEL, class-library OnCancel", IDCANCEL, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTestPage page(c.embedded);
    ASSERT_TRUE(page.Create(IDD_PAGE, Parent()));
    ASSERT_TRUE(page.IsWindowVisible());
    // The command is sent, not posted, so it has been handled completely before the checks below.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(c.command, BN_CLICKED), 0);
    EXPECT_EQ(c.visibleAfter, page.IsWindowVisible() != FALSE);
    // The library's OnOK saves the data before ending the dialog, hence one save; OnCancel ends it
    // without saving.
    EXPECT_EQ(c.saves, page.saves);
    // For a dialog without a modal loop, ending it merely hides the window, so it still has to be
    // destroyed here.
    page.DestroyWindow();
  }
}

namespace {
// F1 handling of a page: the class library's default, its own handler
// passing to the default, or answering itself.
class CHelpPage : public CTestPage {
 public:
  enum Mode { kToDefault, kAnswers };
  explicit CHelpPage(Mode mode) : mode_(mode) {}

 protected:
  afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo) {
    // Returning TRUE without calling the base keeps the request on this page, so the host receives
    // none.
    if (mode_ == kAnswers) return TRUE;
    return CDialog::OnHelpInfo(pHelpInfo);
  }
  DECLARE_MESSAGE_MAP()

 private:
  Mode mode_;
};

BEGIN_MESSAGE_MAP(CHelpPage, CTestPage)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

size_t SendHelp(CDialog& page, TestWindow& host) {
  // Messages recorded earlier are dropped, so the returned count covers this one request.
  host.Clear();
  HELPINFO info = {sizeof info, HELPINFO_WINDOW, IDC_EDIT, page.GetDlgItem(IDC_EDIT)->m_hWnd, 0, {5, 5}};
  page.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
  return host.Received(WM_HELP).size();
}
}  // namespace

TEST_F(DialogTest, HelpOnAChildPageReachesItsParent) {
  {
    SCOPED_TRACE("no handler");
    CTestPage page;
    ASSERT_TRUE(page.Create(IDD_PAGE, Parent()));
    EXPECT_EQ(1u, SendHelp(page, host));
    page.DestroyWindow();
  }
  {
    SCOPED_TRACE("handler passing to the default");
    CHelpPage page(CHelpPage::kToDefault);
    ASSERT_TRUE(page.Create(IDD_PAGE, Parent()));
    EXPECT_EQ(1u, SendHelp(page, host));
    page.DestroyWindow();
  }
  {
    SCOPED_TRACE("handler answering itself");
    CHelpPage page(CHelpPage::kAnswers);
    ASSERT_TRUE(page.Create(IDD_PAGE, Parent()));
    EXPECT_EQ(0u, SendHelp(page, host));
    page.DestroyWindow();
  }
}

TEST_F(DialogTest, DeletingThePageWhileItsWindowExistsDestroysTheWindow) {
  auto* page = new CTestPage;
  ASSERT_TRUE(page->Create(IDD_PAGE, Parent()));
  // Both handles are copied first, because page cannot be read once it is deleted.
  HWND hwnd = page->m_hWnd;
  HWND edit = ::GetDlgItem(hwnd, IDC_EDIT);
  delete page;
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_FALSE(IsWindow(edit));
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hwnd));
  PumpPending();
}

// ---------------------------------------------------------------------------
// Modal loop

namespace {
const UINT WM_END_FROM_LOOP = WM_APP + 30;

// The End value chosen at construction decides how the dialog finishes. OnInitDialog starts that
// ending, and the message loop, PreTranslateMessage or the timer handler completes it, except for
// kFailCreation, which stops the window from coming into being.
class CModalDialog : public CDialog {
 public:
  enum End { kPostedMessage, kPostedIdOk, kPostedIdCancel, kTimer, kFailCreation };
  CModalDialog(UINT nIDTemplate, CWnd* pParent, End end) : CDialog(nIDTemplate, pParent), end_(end) {}

  HWND watchedOwner = nullptr;
  BOOL ownerEnabledInside = TRUE;
  HWND ownerInside = nullptr;
  int pretranslated = 0;
  bool sawPosted = false;
  int saves = 0;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // The owner's state has to be captured from inside, since DoModal enables the owner again
    // before it returns.
    ownerEnabledInside = ::IsWindowEnabled(watchedOwner);
    ownerInside = ::GetWindow(m_hWnd, GW_OWNER);
    switch (end_) {
      case kPostedMessage:
        // Posting leaves the message in the queue, so the dialog ends only if the modal loop
        // really runs and fetches it.
        PostMessage(WM_END_FROM_LOOP);
        break;
      case kPostedIdOk:
        PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
        break;
      case kPostedIdCancel:
        PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
        break;
      case kTimer:
        SetTimer(5, 10);
        break;
      case kFailCreation:
        break;
    }
    return TRUE;
  }
  BOOL PreTranslateMessage(MSG* pMsg) override {
    ++pretranslated;
    // The window is checked too, so the same message number for another window would not end the
    // dialog. Returning TRUE then keeps the message from being dispatched.
    if (pMsg->message == WM_END_FROM_LOOP && pMsg->hwnd == m_hWnd) {
      sawPosted = true;
      EndDialog(42);
      return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
  }
  void DoDataExchange(CDataExchange* pDX) override {
    if (pDX->m_bSaveAndValidate) ++saves;
  }
  afx_msg void OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != 5) return;
    // The timer repeats until it is killed, so it is stopped before the dialog ends with code 7.
    KillTimer(5);
    EndDialog(7);
  }
  // Answering FALSE to WM_NCCREATE makes Windows abandon the creation. This requires the message
  // map to be in effect that early; in the other modes Default passes the message on.
  afx_msg LRESULT OnNcCreate(WPARAM, LPARAM) { return end_ == kFailCreation ? FALSE : Default(); }
  DECLARE_MESSAGE_MAP()

 private:
  End end_;
};

BEGIN_MESSAGE_MAP(CModalDialog, CDialog)
  ON_WM_TIMER()
  ON_MESSAGE(WM_NCCREATE, OnNcCreate)
END_MESSAGE_MAP()
}  // namespace

TEST_F(DialogTest, DoModalRunsItsOwnLoopWithTheOwnerDisabled) {
  CModalDialog dialog(IDD_POPUP, Parent(), CModalDialog::kPostedMessage);
  dialog.watchedOwner = host.hwnd();
  EXPECT_EQ(42, dialog.DoModal());
  EXPECT_TRUE(dialog.sawPosted);
  // A count above zero shows that the loop offers its messages to PreTranslateMessage before
  // dispatching them.
  EXPECT_LT(0, dialog.pretranslated);
  EXPECT_FALSE(dialog.ownerEnabledInside);
  EXPECT_EQ(host.hwnd(), dialog.ownerInside);
  // The owner must be usable again once DoModal returns, or the program would stay locked.
  EXPECT_TRUE(IsWindowEnabled(host.hwnd()));
  EXPECT_EQ(nullptr, dialog.m_hWnd);
}

TEST_F(DialogTest, DoModalReturnsTheEndDialogCode) {
  struct Case {
    const char* name;
    CModalDialog::End end;
    INT_PTR result;
    int saves;
  };
  const Case cases[] = {
      {"IDOK runs OnOK with data exchange", CModalDialog::kPostedIdOk, IDOK, 1},
      {"IDCANCEL runs OnCancel", CModalDialog::kPostedIdCancel, IDCANCEL, 0},
      {"a timer's EndDialog", CModalDialog::kTimer, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CModalDialog dialog(IDD_POPUP, Parent(), c.end);
    dialog.watchedOwner = host.hwnd();
    EXPECT_EQ(c.result, dialog.DoModal());
    // IDOK passes through OnOK, which saves once. The timer calls EndDialog directly and so
    // bypasses OnOK and its save.
    EXPECT_EQ(c.saves, dialog.saves);
    EXPECT_TRUE(IsWindowEnabled(host.hwnd()));
  }
}

TEST_F(DialogTest, DoModalFailuresReturnMinusOne) {
  struct Case {
    const char* name;
    UINT id;
    CModalDialog::End end;
  };
  const Case cases[] = {
      {"missing template", 4242, CModalDialog::kPostedMessage},
      {"window creation fails", IDD_POPUP, CModalDialog::kFailCreation},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CModalDialog dialog(c.id, Parent(), c.end);
    // -1 stands for a dialog that never ran, as opposed to a code given to EndDialog. The owner
    // has to end up enabled on this path as well.
    EXPECT_EQ(-1, dialog.DoModal());
    EXPECT_EQ(nullptr, dialog.m_hWnd);
    EXPECT_TRUE(IsWindowEnabled(host.hwnd()));
  }
}

TEST_F(DialogTest, CreationSeamFailsExactlyTheNextDialog) {
  // The failure is armed for a single creation: the next dialog gives -1, and the one after it
  // runs normally and returns 42.
  AfxTestFailNextDialogCreate();
  CModalDialog failing(IDD_POPUP, Parent(), CModalDialog::kPostedMessage);
  EXPECT_EQ(-1, failing.DoModal());
  EXPECT_EQ(nullptr, failing.m_hWnd);
  EXPECT_TRUE(IsWindowEnabled(host.hwnd()));
  CModalDialog next(IDD_POPUP, Parent(), CModalDialog::kPostedMessage);
  EXPECT_EQ(42, next.DoModal());
}

TEST_F(DialogTest, DoModalWithoutParentIsOwnedByTheMainWindow) {
  CWinApp app("Dialog test");
  CWnd mainWnd;
  mainWnd.Attach(host.hwnd());
  app.m_pMainWnd = &mainWnd;
  // With no parent given, the application's main window becomes the owner, which here is the
  // host's window attached to mainWnd.
  CModalDialog dialog(IDD_POPUP, nullptr, CModalDialog::kPostedMessage);
  dialog.watchedOwner = host.hwnd();
  EXPECT_EQ(42, dialog.DoModal());
  EXPECT_FALSE(dialog.ownerEnabledInside);
  EXPECT_EQ(host.hwnd(), dialog.ownerInside);
  EXPECT_TRUE(IsWindowEnabled(host.hwnd()));
  // mainWnd is destroyed before app, so the pointer is cleared first. Detaching then leaves the
  // window to host instead of letting mainWnd destroy it.
  app.m_pMainWnd = nullptr;
  mainWnd.Detach();
}

namespace {
const int IDC_TREE = 1100;

class CTreePage : public CDialog {
 public:
  CTreePage() : CDialog(IDD_PAGE) {}
  std::vector<std::string> selected;

 protected:
  afx_msg void OnSelChanged(NMHDR* pNMHDR, LRESULT*) {
    auto* pTree = reinterpret_cast<NMTREEVIEWA*>(pNMHDR);
    char text[32] = "";
    // The notification identifies the newly selected item but does not bring its text, so the
    // handler asks the sending tree for it.
    TVITEMA item = {};
    item.mask = TVIF_TEXT;
    item.hItem = pTree->itemNew.hItem;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ::SendMessageA(pNMHDR->hwndFrom, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    selected.push_back(text);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTreePage, CDialog)
  ON_NOTIFY(TVN_SELCHANGED, IDC_TREE, OnSelChanged)
END_MESSAGE_MAP()
}  // namespace

TEST_F(DialogTest, ControlsOfAPageSendAnsiNotifications) {
  CTreePage page;
  ASSERT_TRUE(page.Create(IDD_PAGE, Parent()));
  // A common control asks its parent this question when it is created, so the page must answer
  // ANSI before the tree exists. With Unicode notifications the selection code would differ and
  // the map entry would not match.
  EXPECT_EQ(NFR_ANSI, page.SendMessage(WM_NOTIFYFORMAT, 0, NF_QUERY));
  // For a child window the menu argument carries the control id, which ON_NOTIFY matches against.
  HWND tree = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, page.m_hWnd,
                              reinterpret_cast<HMENU>(IDC_TREE), nullptr, nullptr);
  ASSERT_NE(nullptr, tree);
  HTREEITEM items[2];
  const char* names[2] = {"first", "second"};
  for (int i = 0; i < 2; ++i) {
    TVINSERTSTRUCTA insert = {};
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<char*>(names[i]);
    items[i] = reinterpret_cast<HTREEITEM>(
        SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
  }
  // The second item is selected first, so that both calls are real changes of selection and the
  // recorded order differs from the order of insertion.
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(items[1]));
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(items[0]));
  const std::vector<std::string> expected = {"second", "first"};
  EXPECT_EQ(expected, page.selected);
  page.DestroyWindow();
}
