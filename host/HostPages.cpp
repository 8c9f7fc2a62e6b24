#include "HostPages.h"

#include <cstdio>

#include <atomic>
#include <thread>

#include "ControlLoop.h"
#include "HostPump.h"
#include "InitializeProgress.h"
#include "InitializeProgress_ids.h"
#include "SettingsGroup_ids.h"
#include "sim_controls.h"
#include "sim_driver.h"

namespace {

// What the page's hosted control `ctrlId` was given, against what the host
// set: empty when they agree.
std::string CheckControl(CWnd* page, int ctrlId, const PageContext& at, unsigned long index) {
  const int instance = SimControls_FindInstance(page->GetSafeHwnd(), ctrlId);
  SimControlInfo info = {};
  if (!instance || !SimControls_GetInfo(instance, &info)) return "the page has no hosted control";
  std::string problems;
  auto compare = [&](const char* what, int set, long got, unsigned long expected) {
    char line[96];
    if (!set)
      std::snprintf(line, sizeof line, "%s%s not set", problems.empty() ? "" : "; ", what);
    else if (static_cast<unsigned long>(got) != expected)
      std::snprintf(line, sizeof line, "%s%s %ld, expected %lu", problems.empty() ? "" : "; ", what,
                    got, expected);
    else
      return;
    problems += line;
  };
  compare("board", info.boardSet, info.board, at.board);
  compare("axis", info.axisSet, info.axis, at.axis);
  compare("index", info.indexSet, info.index, index);
  return problems;
}

class ControlLoopPage : public HostedPage {
public:
  explicit ControlLoopPage(const PageContext& at) : at_(at), page_(at.view) {
    page_.Create(CControlLoop::IDD, at.view);
    page_.SetCallbackFunction(reinterpret_cast<void*>(at.callback), at.callbackContext);
    page_.SetBoardID(at.board);
    page_.SetAxisNumber(at.axis);
    page_.SetIndexNumber(kIndex);
  }
  CWnd* Window() override { return &page_; }
  void Apply(unsigned long flag) override { page_.OnApplyChanges(flag); }
  void Refresh() override { page_.Refresh(); }
  void ResetToDefaults() override { page_.ResetToDefaults(); }
  std::string Check() override {
    return CheckControl(&page_, IDC_CONTROL_LOOP_CONTROL, at_, kIndex);
  }

private:
  static constexpr unsigned long kIndex = 1;
  PageContext at_;
  CControlLoop page_;
};

// "Initialize" on a board: the modeless progress dialog, over a simulated
// initialization of a few steps. Interactively the simulated driver takes a
// step every few hundred milliseconds; in the gallery the host releases the
// steps itself, to show the dialog running and done.
class InitializePage : public HostedPage {
public:
  explicit InitializePage(const PageContext& at) : at_(at) {
    static const SimInitStep steps[] = {{1, 4}, {2, 4}, {3, 4}, {4, 4}};
    SimDriver_SetInitScript(static_cast<int>(at.board), steps, 4, 0, 0);
    auto* dialog = new InitializeProgress(at.frame);  // deletes itself with its window
    if (!dialog->Create(IDD_INITIALIZE_PROGRESS, at.frame)) {
      delete dialog;
      return;
    }
    window_ = dialog->GetSafeHwnd();
    dialog->ShowWindow(SW_SHOW);
    result_ = dialog->InitializeController(static_cast<unsigned char>(at.board));
    if (!at.gallery) releaser_ = std::thread([this] { ReleaseSteps(); });
  }
  ~InitializePage() override {
    stop_ = true;
    if (releaser_.joinable()) releaser_.join();
    // Let a run still blocked in the driver end before the window goes.
    while (SimDriver_InitRunning(static_cast<int>(at_.board)) &&
           SimDriver_WaitInitWaiting(static_cast<int>(at_.board), 100))
      SimDriver_ReleaseInitStep(static_cast<int>(at_.board));
    if (window_ && IsWindow(window_)) ::DestroyWindow(window_);
  }
  CWnd* Window() override { return nullptr; }  // a popup of its own, not in the view
  std::string Check() override {
    if (!window_) return "the dialog could not be created";
    return result_ == 0 ? std::string() : "InitializeController returned " + std::to_string(result_);
  }
  int Shots() override { return 2; }
  std::string PrepareShot(int shot) override {
    const int board = static_cast<int>(at_.board);
    if (shot == 0) {
      // Two of the four steps: the bar half way.
      for (int i = 0; i < 2; ++i)
        if (SimDriver_WaitInitWaiting(board, 2000)) SimDriver_ReleaseInitStep(board);
      PumpFor(300);
      return "running";
    }
    while (SimDriver_InitRunning(board) && SimDriver_WaitInitWaiting(board, 2000))
      SimDriver_ReleaseInitStep(board);
    PumpUntil([board] { return !SimDriver_InitRunning(board); }, 3000);
    PumpFor(300);
    return "done";
  }

private:
  void ReleaseSteps() {
    const int board = static_cast<int>(at_.board);
    // The worker may not have reached the driver yet.
    if (!SimDriver_WaitInitWaiting(board, 2000)) return;
    while (!stop_ && SimDriver_InitRunning(board)) {
      Sleep(400);
      if (SimDriver_WaitInitWaiting(board, 100)) SimDriver_ReleaseInitStep(board);
    }
  }

  PageContext at_;
  HWND window_ = nullptr;
  unsigned long result_ = 0;
  std::atomic<bool> stop_{false};
  std::thread releaser_;
};

template <class Page>
std::unique_ptr<HostedPage> Open(const PageContext& at) {
  return std::make_unique<Page>(at);
}

}  // namespace

const PageKind kPageKinds[] = {
    {"Initialize", PageScope::Board, Open<InitializePage>},
    {"Control Loop", PageScope::Axis, Open<ControlLoopPage>},
};
const size_t kPageKindCount = sizeof kPageKinds / sizeof kPageKinds[0];
