// Hover help through real hit tests and timer messages, on a small page that
// hooks its controls the way the hover-help pages do.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <memory>

#include "CallbackRecorder.h"
#include "ContextHelpWnd.h"
#include "HostWindow.h"
#include "HoverHelp.h"
#include "Pump.h"
#include "base_test_ids.h"

namespace {

const UINT kTimer = 257;
const UINT kOtherTimer = 100;
const HoverTopic kTopics[] = {
    {IDC_HOVER_EDIT, "::/contexthelp/IDC_HOVER_EDIT.html"},
    {IDC_HOVER_BUTTON, "::/contexthelp/IDC_HOVER_BUTTON.html"},
    {4711, "::/contexthelp/IDC_LAMP.html"},
};
const char* const kEditTopic = "::/contexthelp/IDC_HOVER_EDIT.html";
const char* const kButtonTopic = "::/contexthelp/IDC_HOVER_BUTTON.html";

class HoverPage : public CDialog {
public:
  HoverPage() : CDialog(IDD_HOVER_PAGE), help_(kTimer, kTopics) {}

  void SetCallbackFunction(void* fn, void* context) { callback_.Set(fn, context); }

  CHoverHelp& help() { return help_; }

protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // The lamp reports an id of the page's choosing.
    static const HoverHook hooks[] = {
        {IDC_HOVER_EDIT, 0}, {IDC_HOVER_BUTTON, 0}, {IDC_HOVER_PLAIN, 0}, {IDC_HOVER_LAMP, 4711}};
    help_.Attach(m_hWnd, hooks);
    return TRUE;
  }
  void OnOK() override {}
  void OnCancel() override {}

  afx_msg LRESULT OnSetContextHelp(WPARAM, LPARAM lParam) {
    return help_.OnRequest(m_hWnd, static_cast<UINT>(lParam), callback_);
  }
  afx_msg void OnTimer(UINT_PTR id) {
    help_.OnTimer(m_hWnd, id, callback_);
    CHoverHelp::PurgeTimerMessages(m_hWnd);
    CDialog::OnTimer(id);
  }

  DECLARE_MESSAGE_MAP()

private:
  CHoverHelp help_;
  HostCallback callback_;
};

BEGIN_MESSAGE_MAP(HoverPage, CDialog)
  ON_MESSAGE(WM_SETCONTEXTHELP, OnSetContextHelp)
  ON_WM_TIMER()
END_MESSAGE_MAP()

class HoverHelpTest : public ::testing::Test {
protected:
  void SetUp() override {
    page.reset(new HoverPage);
    ASSERT_TRUE(page->Create(IDD_HOVER_PAGE, CWnd::FromHandle(host.hwnd())));
    page->SetCallbackFunction(reinterpret_cast<void*>(&CallbackRecorder::Callback),
                              recorder.context());
  }
  void TearDown() override { page.reset(); }

  HWND Item(int id) { return ::GetDlgItem(page->GetSafeHwnd(), id); }
  LRESULT Hover(int id) { return ::SendMessageA(Item(id), WM_NCHITTEST, 0, 0); }
  void Tick(UINT id = kTimer) { ::SendMessageA(page->GetSafeHwnd(), WM_TIMER, id, 0); }

  HostWindow host;
  CallbackRecorder recorder;
  std::unique_ptr<HoverPage> page;
};

}  // namespace

TEST_F(HoverHelpTest, FirstRequestAtOnceLaterOnesHeldUntilTheDelayEnds) {
  Hover(IDC_HOVER_EDIT);
  ASSERT_EQ(1u, recorder.events().size());
  EXPECT_EQ(recorder.Text(3, kEditTopic), recorder.events()[0]);
  EXPECT_FALSE(page->help().ready());

  Hover(IDC_HOVER_BUTTON);
  Hover(IDC_HOVER_EDIT);
  Hover(IDC_HOVER_BUTTON);
  EXPECT_EQ(1u, recorder.events().size());

  Tick();
  ASSERT_EQ(2u, recorder.events().size());
  EXPECT_EQ(recorder.Text(3, kButtonTopic), recorder.events()[1]);
  EXPECT_TRUE(page->help().ready());
  // The pending topic stays: it is not cleared at the end of the delay.
  EXPECT_EQ(kButtonTopic, page->help().pending());
}

TEST_F(HoverHelpTest, RealTimerEndsTheDelayAfterTheLatestRequest) {
  Hover(IDC_HOVER_EDIT);
  const DWORD last = [&] {
    PumpFor(100);
    Hover(IDC_HOVER_BUTTON);
    return GetTickCount();
  }();
  ASSERT_TRUE(PumpUntil([&] { return recorder.events().size() == 2; }, 3000));
  const DWORD waited = GetTickCount() - last;
  EXPECT_GE(waited + 20, 250u);  // GetTickCount granularity
  EXPECT_EQ(recorder.Text(3, kButtonTopic), recorder.events()[1]);
  // Moving over one control: its topic at once, and again when the mouse
  // stops.
  recorder.clear();
  Hover(IDC_HOVER_EDIT);
  Hover(IDC_HOVER_EDIT);
  ASSERT_TRUE(PumpUntil([&] { return recorder.events().size() == 2; }, 3000));
  EXPECT_EQ(recorder.Text(3, kEditTopic), recorder.events()[0]);
  EXPECT_EQ(recorder.Text(3, kEditTopic), recorder.events()[1]);
}

TEST_F(HoverHelpTest, ControlWithoutTopicSendsNothingButHoldsTheNextOne) {
  Hover(IDC_HOVER_PLAIN);
  EXPECT_TRUE(recorder.events().empty());
  EXPECT_FALSE(page->help().ready());
  Hover(IDC_HOVER_EDIT);
  EXPECT_TRUE(recorder.events().empty());
  Hover(IDC_HOVER_PLAIN);  // the empty topic replaces the pending one
  Tick();
  EXPECT_TRUE(recorder.events().empty());
  EXPECT_TRUE(page->help().ready());
}

TEST_F(HoverHelpTest, WithoutCallbackNothingIsSentButTheStatesChange) {
  page->SetCallbackFunction(nullptr, nullptr);
  Hover(IDC_HOVER_EDIT);
  EXPECT_FALSE(page->help().ready());
  page->SetCallbackFunction(reinterpret_cast<void*>(&CallbackRecorder::Callback),
                            recorder.context());
  Hover(IDC_HOVER_BUTTON);  // still within the delay: held
  EXPECT_TRUE(recorder.events().empty());
  Tick();
  ASSERT_EQ(1u, recorder.events().size());
  EXPECT_EQ(recorder.Text(3, kButtonTopic), recorder.events()[0]);
}

TEST_F(HoverHelpTest, HookAsksForItsIdOnceOrReportsTheGivenOne) {
  Hover(IDC_HOVER_EDIT);
  Tick();
  recorder.clear();
  // A later change of the control's id is not seen.
  HWND edit = Item(IDC_HOVER_EDIT);
  SetWindowLongPtrA(edit, GWLP_ID, 5555);
  ::SendMessageA(edit, WM_NCHITTEST, 0, 0);
  ASSERT_EQ(1u, recorder.events().size());
  EXPECT_EQ(recorder.Text(3, kEditTopic), recorder.events()[0]);
  Tick();
  recorder.clear();
  // The lamp reports the id its page gave it, not its own.
  Hover(IDC_HOVER_LAMP);
  ASSERT_EQ(1u, recorder.events().size());
  EXPECT_EQ(recorder.Text(3, "::/contexthelp/IDC_LAMP.html"), recorder.events()[0]);
}

TEST_F(HoverHelpTest, TickRemovesQueuedTimerMessages) {
  HWND hwnd = page->GetSafeHwnd();
  Hover(IDC_HOVER_EDIT);
  for (int i = 0; i < 3; ++i) PostMessageA(hwnd, WM_TIMER, kOtherTimer, 0);
  PostMessageA(hwnd, WM_TIMER, kTimer, 0);
  Tick(kOtherTimer);
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, hwnd, WM_TIMER, WM_TIMER, PM_NOREMOVE));
  // Another timer's tick does not end the delay.
  EXPECT_FALSE(page->help().ready());
}

TEST_F(HoverHelpTest, HitTestAnswerIsTheControlsOwn) {
  const int ids[] = {IDC_HOVER_EDIT, IDC_HOVER_BUTTON, IDC_HOVER_PLAIN};
  for (int id : ids) {
    SCOPED_TRACE(id);
    HWND control = Item(id);
    RECT r;
    GetWindowRect(control, &r);
    const LPARAM inside = MAKELPARAM(r.left + 2, r.top + 2);
    const LRESULT hooked = SendMessageA(control, WM_NCHITTEST, 0, inside);
    WNDPROC original = reinterpret_cast<WNDPROC>(GetClassLongPtrA(control, GCLP_WNDPROC));
    const LRESULT plain = CallWindowProcA(original, control, WM_NCHITTEST, 0, inside);
    EXPECT_EQ(plain, hooked);
  }
}

TEST_F(HoverHelpTest, DestroyingTheControlUndoesTheHook) {
  ::DestroyWindow(Item(IDC_HOVER_EDIT));
  EXPECT_EQ(nullptr, page->help().hook(0)->m_hWnd);
  page.reset();  // the page goes with its remaining hooked controls
  SUCCEED();
}

TEST_F(HoverHelpTest, RequestWithoutTopicRestartsTheDelay) {
  Hover(IDC_HOVER_EDIT);  // sent; the delay would end at 250 ms
  PumpFor(200);
  Hover(IDC_HOVER_PLAIN);  // no topic, but the delay now ends at 450 ms
  PumpFor(150);
  Hover(IDC_HOVER_BUTTON);  // at 350 ms: still within the restarted delay
  EXPECT_EQ(1u, recorder.events().size());
  ASSERT_TRUE(PumpUntil([&] { return recorder.events().size() == 2; }, 3000));
  EXPECT_EQ(recorder.Text(3, kButtonTopic), recorder.events()[1]);
}
