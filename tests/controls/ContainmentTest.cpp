// Dialog templates with hosted controls: creation, placement, start-up data,
// language copies, binding, CreateControl, release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContainmentResources.h"
#include "ContainmentSupport.h"
#include "HostWindow.h"
#include "afxdisp.h"

namespace {

// A wrapper of the hosted control (no members of its own).
class CHostedCtrl : public CWnd {
 public:
  long GetLong() {
    // Stays 0 when the property read writes nothing, as with a wrapper that has no control.
    long value = 0;
    GetProperty(1, VT_I4, &value);
    return value;
  }
  void SetLong(long value) { SetProperty(1, VT_I4, value); }
};

// A page that binds its controls and notes what existed when its
// initialisation ran.
class CHostingPage : public CDialog {
 public:
  explicit CHostingPage(UINT nIDTemplate) : CDialog(nIDTemplate) {}
  CEdit m_name;
  CHostedCtrl m_control;
  bool controlAtPreInit = false;
  bool controlAtInit = false;

 protected:
  void PreInitDialog() override { controlAtPreInit = ::GetDlgItem(m_hWnd, IDC_HOSTED) != nullptr; }
  BOOL OnInitDialog() override {
    // Noted before the base call, because that call runs the data exchange that binds the
    // wrappers.
    controlAtInit = ::GetDlgItem(m_hWnd, IDC_HOSTED) != nullptr;
    return CDialog::OnInitDialog();
  }
  void DoDataExchange(CDataExchange* pDX) override {
    // The guard skips the edit in a dialog that has no such item.
    if (::GetDlgItem(m_hWnd, IDC_NAME)) DDX_Control(pDX, IDC_NAME, m_name);
    DDX_Control(pDX, IDC_HOSTED, m_control);
  }
};

class ContainmentTest : public ::testing::Test {
 protected:
  CWnd* Parent() { return CWnd::FromHandle(host.hwnd()); }
  // Outlives the pages, which are locals of the test bodies, except where a test makes a view of
  // its own.
  HostWindow host;
};

}  // namespace

TEST_F(ContainmentTest, HostedControlIsAChildAtTheItemsPlaceWithItsStartupData) {
  CDialog page(IDD_HOSTED);
  ASSERT_TRUE(page.Create(IDD_HOSTED, Parent()));
  HWND hCtrl = ::GetDlgItem(page.m_hWnd, IDC_HOSTED);
  ASSERT_NE(nullptr, hCtrl);
  EXPECT_EQ(page.m_hWnd, ::GetParent(hCtrl));
  // The template gives dialog units, so the expected rectangle is converted for this dialog before
  // it is compared with pixels. Comparing as text prints both rectangles on a failure.
  EXPECT_EQ(RectText(DialogUnits(page.m_hWnd, EN_CTL_X, EN_CTL_Y, EN_CTL_CX, EN_CTL_CY)),
            RectText(ChildRect(hCtrl)));
  EXPECT_TRUE(::IsWindowVisible(hCtrl));
  EXPECT_EQ(static_cast<LONG_PTR>(WS_TABSTOP), ::GetWindowLongPtrA(hCtrl, GWL_STYLE) & WS_TABSTOP);

  SimControlInfo info = HostedInfo(page.m_hWnd, IDC_HOSTED);
  ASSERT_NE(0, info.instance);
  EXPECT_STREQ("test", info.key);
  EXPECT_EQ(hCtrl, info.hwnd);
  // Four 32-bit words: the last two are the control's extent, which tells the language copies
  // apart in a later test.
  EXPECT_EQ(16u, info.startupSize);
  const unsigned long expected[4] = {0, 768, EN_EXTENT_CX, EN_EXTENT_CY};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(expected[i], info.startupWords[i]) << "word " << i;
  // Loaded before it was activated, and its events connected.
  EXPECT_EQ((std::vector<std::string>{"load(0,768,12277,10504)", "activate()"}),
            ControlLog(info.instance));
  EXPECT_EQ(1, info.connections);
}

TEST_F(ContainmentTest, HostedControlKeepsItsTemplatePlaceInTheTabOrder) {
  CDialog page(IDD_HOSTED);
  ASSERT_TRUE(page.Create(IDD_HOSTED, Parent()));
  HWND hName = ::GetDlgItem(page.m_hWnd, IDC_NAME);
  HWND hCtrl = ::GetDlgItem(page.m_hWnd, IDC_HOSTED);
  // The order of sibling windows is the dialog's tab order. A control created after the template's
  // ordinary items and left at the end would follow the static instead of standing between it and
  // the edit.
  EXPECT_EQ(hCtrl, ::GetWindow(hName, GW_HWNDNEXT));
  EXPECT_EQ(::GetDlgItem(page.m_hWnd, IDC_LABEL), ::GetWindow(hCtrl, GW_HWNDNEXT));
}

TEST_F(ContainmentTest, ThreadLocaleSelectsTheTemplateAndItsStartupData) {
  struct Case {
    const char* name;
    LANGID lang;
    int dlgCx, dlgCy;
    int x, y, cx, cy;
    unsigned long extentCx, extentCy;
  };
  const Case cases[] = {
      {"English", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), EN_DLG_CX, EN_DLG_CY, EN_CTL_X, EN_CTL_Y,
       EN_CTL_CX, EN_CTL_CY, EN_EXTENT_CX, EN_EXTENT_CY},
      {"Japanese", MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), JA_DLG_CX, JA_DLG_CY, JA_CTL_X, JA_CTL_Y,
       JA_CTL_CX, JA_CTL_CY, JA_EXTENT_CX, JA_EXTENT_CY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to be in force before Create, when the template is looked up. The page is declared after
    // it and so is destroyed first, and the old locale is back before the next case.
    ThreadLocale locale(c.lang);
    CDialog page(IDD_HOSTED);
    ASSERT_TRUE(page.Create(IDD_HOSTED, Parent()));
    RECT client;
    ::GetClientRect(page.m_hWnd, &client);
    // A template's size describes the client area, so the frame is left out of the comparison.
    EXPECT_EQ(RectText(DialogUnits(page.m_hWnd, 0, 0, c.dlgCx, c.dlgCy)), RectText(client));
    HWND hCtrl = ::GetDlgItem(page.m_hWnd, IDC_HOSTED);
    ASSERT_NE(nullptr, hCtrl);
    EXPECT_EQ(RectText(DialogUnits(page.m_hWnd, c.x, c.y, c.cx, c.cy)), RectText(ChildRect(hCtrl)));
    SimControlInfo info = HostedInfo(page.m_hWnd, IDC_HOSTED);
    EXPECT_EQ(c.extentCx, info.startupWords[2]);
    EXPECT_EQ(c.extentCy, info.startupWords[3]);
  }
}

TEST_F(ContainmentTest, PlainTemplateHostsItsControlToo) {
  CDialog page(IDD_HOSTED_PLAIN);
  ASSERT_TRUE(page.Create(IDD_HOSTED_PLAIN, Parent()));
  HWND hCtrl = ::GetDlgItem(page.m_hWnd, IDC_HOSTED);
  ASSERT_NE(nullptr, hCtrl);
  EXPECT_EQ(RectText(DialogUnits(page.m_hWnd, 10, 20, 150, 80)), RectText(ChildRect(hCtrl)));
  SimControlInfo info = HostedInfo(page.m_hWnd, IDC_HOSTED);
  EXPECT_STREQ("loop", info.key);
  EXPECT_EQ(5000u, info.startupWords[2]);
  EXPECT_EQ(2500u, info.startupWords[3]);
  EXPECT_NE(nullptr, ::GetDlgItem(page.m_hWnd, IDC_LABEL));
}

TEST_F(ContainmentTest, ControlWithoutStartupDataStartsNew) {
  CDialog page(IDD_TWO_CONTROLS);
  ASSERT_TRUE(page.Create(IDD_TWO_CONTROLS, Parent()));
  SimControlInfo first = HostedInfo(page.m_hWnd, IDC_FIRST);
  SimControlInfo second = HostedInfo(page.m_hWnd, IDC_SECOND);
  EXPECT_EQ(1, first.loaded);
  EXPECT_EQ(3000u, first.startupWords[2]);
  // A control that got start-up data reports 1 and one that was started new reports 2. The second
  // item has no data, so its size is 0 as well.
  EXPECT_EQ(2, second.loaded);
  EXPECT_EQ(0u, second.startupSize);
}

TEST_F(ContainmentTest, ControlsExistBeforeInitialisationAndBindThroughDataExchange) {
  CHostingPage page(IDD_HOSTED);
  ASSERT_TRUE(page.Create(IDD_HOSTED, Parent()));
  EXPECT_TRUE(page.controlAtPreInit);
  EXPECT_TRUE(page.controlAtInit);
  HWND hCtrl = ::GetDlgItem(page.m_hWnd, IDC_HOSTED);
  EXPECT_EQ(hCtrl, page.m_control.m_hWnd);
  // The permanent map holds only lasting wrappers, so this shows that the page's own member is
  // attached and not a temporary object for the same handle.
  EXPECT_EQ(&page.m_control, CWnd::FromHandlePermanent(hCtrl));
  ASSERT_NE(nullptr, page.m_control.m_pCtrlSite);
  EXPECT_EQ(static_cast<UINT>(IDC_HOSTED), page.m_control.m_pCtrlSite->GetCtrlID());
  // The edit is bound by the same exchange but is an ordinary window, so it has no control site.
  EXPECT_EQ(nullptr, page.m_name.m_pCtrlSite);

  IUnknown* pUnk = page.m_control.GetControlUnknown();
  ASSERT_NE(nullptr, pUnk);
  IDispatch* pDisp = nullptr;
  ASSERT_EQ(S_OK, pUnk->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pDisp)));
  // The site must hold the control's own dispatch pointer, because the wrapper's property calls go
  // through it.
  EXPECT_EQ(page.m_control.m_pCtrlSite->GetDispatch(), pDisp);
  // Balances the QueryInterface above. The pointer from GetControlUnknown carries no reference of
  // the caller's and is not released.
  pDisp->Release();

  page.m_control.SetLong(77);
  EXPECT_EQ(77, page.m_control.GetLong());
}

TEST_F(ContainmentTest, UnregisteredControlIsLeftOutOfItsDialog) {
  CDialog page(IDD_UNREGISTERED);
  ASSERT_TRUE(page.Create(IDD_UNREGISTERED, Parent()));
  EXPECT_EQ(nullptr, ::GetDlgItem(page.m_hWnd, IDC_HOSTED));
  HWND hName = ::GetDlgItem(page.m_hWnd, IDC_NAME);
  ASSERT_NE(nullptr, hName);
  // The dialog is still created, and the items around the missing control become direct
  // neighbours.
  EXPECT_EQ(::GetDlgItem(page.m_hWnd, IDC_LABEL), ::GetWindow(hName, GW_HWNDNEXT));
  // An unbound wrapper has no control to call: nothing happens.
  CHostedCtrl unbound;
  EXPECT_NO_THROW(unbound.SetLong(1));
  EXPECT_EQ(0, unbound.GetLong());
}

TEST_F(ContainmentTest, WithoutTheContainerAControlItemFailsItsDialog) {
  AfxTestDisableControlContainer();
  CDialog page(IDD_HOSTED);
  BOOL created = page.Create(IDD_HOSTED, Parent());
  // Switched back on before the checks, since the setting is shared by the whole process and later
  // tests need it.
  AfxEnableControlContainer();
  EXPECT_FALSE(created);
  EXPECT_EQ(nullptr, page.m_hWnd);
}

TEST_F(ContainmentTest, DestroyingTheDialogReleasesItsControls) {
  // Later counts are compared with this one and not with zero, so controls alive elsewhere do not
  // matter.
  const int before = SimControls_LiveCount();
  {
    SCOPED_TRACE("DestroyWindow");
    CHostingPage page(IDD_TWO_CONTROLS);
    ASSERT_TRUE(page.Create(IDD_TWO_CONTROLS, Parent()));
    EXPECT_EQ(before + 2, SimControls_LiveCount());
    // Taken while the dialog exists, because the lookup needs its window. The number still opens
    // the log after the control is gone, which is how the final close is checked.
    int first = HostedInstance(page.m_hWnd, IDC_FIRST);
    page.DestroyWindow();
    EXPECT_EQ(before, SimControls_LiveCount());
    std::vector<std::string> log = ControlLog(first);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ("close()", log.back());
  }
  {
    SCOPED_TRACE("destructor with a bound wrapper");
    auto* page = new CHostingPage(IDD_HOSTED);
    ASSERT_TRUE(page->Create(IDD_HOSTED, Parent()));
    ASSERT_NE(nullptr, page->m_control.m_pCtrlSite);
    EXPECT_EQ(before + 1, SimControls_LiveCount());
    // The members of the page are destroyed before its CDialog part, so the wrapper goes first,
    // while still bound. The control must be released all the same.
    delete page;
    EXPECT_EQ(before, SimControls_LiveCount());
  }
  {
    SCOPED_TRACE("the host's view goes first");
    auto* view = new HostWindow;
    CHostingPage page(IDD_HOSTED);
    ASSERT_TRUE(page.Create(IDD_HOSTED, CWnd::FromHandle(view->hwnd())));
    // Destroying the host's window takes the page's window with it while the page object lives on.
    // The page and its wrapper must notice, or their destructors would use a window and a site
    // that are gone.
    delete view;
    EXPECT_EQ(nullptr, page.m_hWnd);
    EXPECT_EQ(nullptr, page.m_control.m_pCtrlSite);
    EXPECT_EQ(before, SimControls_LiveCount());
  }
}

TEST_F(ContainmentTest, CreateControlMakesABoundChildByClassIdOrItsString) {
  CDialog parent(IDD_UNREGISTERED);
  ASSERT_TRUE(parent.Create(IDD_UNREGISTERED, Parent()));
  struct Case {
    const char* name;
    bool byString;
    // Read only when byString is set, hence null in the first row.
    const char* clsid;
  };
  const Case cases[] = {
      {"CLSID", false, nullptr},
      {"lower-case string", true, "{4e1482b5-ed97-48d1-82a9-5a33d980cab4}"},
  };
  // Raised before each use, so the controls get 701 and 702 and GetDlgItem cannot find an earlier
  // one.
  UINT id = 700;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CHostedCtrl ctrl;
    // In pixels, unlike a template: 100 by 50 at (5, 6), compared without conversion.
    RECT rc = {5, 6, 105, 56};
    BOOL ok = c.byString
                  ? ctrl.CreateControl(c.clsid, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc, &parent, ++id)
                  : ctrl.CreateControl(CLSID_SimTestControl, nullptr, WS_CHILD | WS_VISIBLE, rc, &parent, ++id);
    ASSERT_TRUE(ok);
    EXPECT_EQ(::GetDlgItem(parent.m_hWnd, static_cast<int>(id)), ctrl.m_hWnd);
    EXPECT_EQ(RectText(rc), RectText(ChildRect(ctrl.m_hWnd)));
    ASSERT_NE(nullptr, ctrl.m_pCtrlSite);
    SimControlInfo info = HostedInfo(parent.m_hWnd, static_cast<int>(id));
    // No start-up data is passed, so the control starts new.
    EXPECT_EQ(2, info.loaded);
    ctrl.SetLong(5);
    EXPECT_EQ(5, ctrl.GetLong());
  }
  CHostedCtrl missing;
  RECT rc = {0, 0, 10, 10};
  // An unknown class gives FALSE and leaves the wrapper without a window; it does not throw.
  EXPECT_FALSE(missing.CreateControl(UNREGISTERED_CLSID_STR, nullptr, WS_CHILD, rc, &parent, 800));
  EXPECT_EQ(nullptr, missing.m_hWnd);
}
