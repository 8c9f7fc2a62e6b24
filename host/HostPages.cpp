#include "HostPages.h"

#include <cstdio>

#include "ControlLoop.h"
#include "SettingsGroup_ids.h"
#include "sim_controls.h"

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

template <class Page>
std::unique_ptr<HostedPage> Open(const PageContext& at) {
  return std::make_unique<Page>(at);
}

}  // namespace

const PageKind kPageKinds[] = {
    {"Control Loop", PageScope::Axis, Open<ControlLoopPage>},
};
const size_t kPageKindCount = sizeof kPageKinds / sizeof kPageKinds[0];
