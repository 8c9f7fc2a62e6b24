// The progress box, created modeless as the host creates it.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <commctrl.h>

#include <string>

#include "ChildProcess.h"
#include "HostWindow.h"
#include "ProgressDialog.h"

namespace {

const char kTemplateTitle[] = "Saving Initialization Settings to FLASH ...";
const unsigned long kHostTitleId = 40000;  // in the stand-in plug-in's table
const char kHostTitle[] = "Saving Settings to the Controller ...";
const unsigned long kModuleOwnStringId = 33197;
const int kBar = 1289;

std::string Title(CWnd& wnd) {
  char text[512] = {};
  ::GetWindowTextA(wnd.GetSafeHwnd(), text, sizeof text);
  return text;
}

int Position(CWnd& box) {
  return static_cast<int>(::SendDlgItemMessageA(box.GetSafeHwnd(), kBar, PBM_GETPOS, 0, 0));
}

// The host's plug-in module loaded for the test's scope.
class HostStrings {
public:
  // Loaded by full path from the binary folder, so the search path cannot supply another module of
  // that name.
  HostStrings() : module_(::LoadLibraryA((BinFolder() + "VOMotionUI.orx").c_str())) {}
  ~HostStrings() {
    if (module_) ::FreeLibrary(module_);
  }
  bool loaded() const { return module_ != nullptr; }

private:
  HMODULE module_;
};

// The host window is declared first and so outlives the box. The text returned for a failed
// creation matches neither title, so the comparison in the caller fails.
std::string TitleShown(unsigned long titleId) {
  HostWindow host;
  CProgressDialog box(titleId, CWnd::FromHandle(host.hwnd()));
  if (!box.Create(375, CWnd::FromHandle(host.hwnd()))) return "(not created)";
  const std::string title = Title(box);
  box.DestroyWindow();
  return title;
}

TEST(ProgressDialog, TitleComesOnlyFromTheHostsPlugIn) {
  {
    HostWindow host;
    // Without a title id the box keeps the caption of its template.
    CProgressDialog box(CWnd::FromHandle(host.hwnd()));
    ASSERT_TRUE(box.Create(375, CWnd::FromHandle(host.hwnd())));
    EXPECT_EQ(kTemplateTitle, Title(box));
  }
  {
    // The inner scope matters: the module has to be unloaded again before the lookups that expect
    // it to be absent.
    HostStrings strings;
    ASSERT_TRUE(strings.loaded());
    EXPECT_EQ(kHostTitle, TitleShown(kHostTitleId));
    EXPECT_EQ(kTemplateTitle, TitleShown(41234));  // an id the plug-in lacks
  }
  ASSERT_EQ(nullptr, ::GetModuleHandleA("VOMotionUI.orx"));
  // Neither the executable's own table nor the module's stands in for it.
  EXPECT_EQ(kTemplateTitle, TitleShown(kHostTitleId));
  EXPECT_EQ(kTemplateTitle, TitleShown(kModuleOwnStringId));
}

// Sets the bar's range before OnInitDialog looks at it.
class RangedProgressDialog : public CProgressDialog {
public:
  explicit RangedProgressDialog(CWnd* parent) : CProgressDialog(parent) {}

protected:
  void DoDataExchange(CDataExchange* pDX) override {
    // The base class runs first because its data exchange is what attaches m_Progress to the
    // control; before that SetRange would have no window to act on.
    CProgressDialog::DoDataExchange(pDX);
    // 35 is not a multiple of ten, so the test can tell that the step is cut to 3 and not rounded
    // to 4.
    m_Progress.SetRange(0, 35);
  }
};

TEST(ProgressDialog, StepIsATenthOfTheRangeUntilSetRangeChangesIt) {
  HostWindow host;
  RangedProgressDialog box(CWnd::FromHandle(host.hwnd()));
  // Before the window: nothing happens, nothing faults.
  box.StepIt();
  // This call must leave no trace: the first step after creation moves by 3, from the range 0 to
  // 35, and not by 5.
  box.SetRange(0, 50, 5);
  ASSERT_TRUE(box.Create(375, CWnd::FromHandle(host.hwnd())));
  EXPECT_EQ(0, Position(box));
  box.StepIt();
  EXPECT_EQ(3, Position(box));

  box.SetRange(0, 50, 5);
  // SetRange is not relied on to move the bar back from 3, so the position is set to 0 here.
  box.SendDlgItemMessage(kBar, PBM_SETPOS, 0, 0);
  box.StepIt();
  EXPECT_EQ(5, Position(box));
  for (int i = 1; i < 10; ++i) box.StepIt();
  EXPECT_EQ(50, Position(box));
  box.DestroyWindow();
}

TEST(ProgressDialog, TenStepsFillTheDefaultRange) {
  HostWindow host;
  CProgressDialog box(CWnd::FromHandle(host.hwnd()));
  ASSERT_TRUE(box.Create(375, CWnd::FromHandle(host.hwnd())));
  // The default range ends at 100, so each step is 10.
  for (int i = 0; i < 10; ++i) box.StepIt();
  EXPECT_EQ(100, Position(box));
  box.DestroyWindow();
}

}  // namespace
