/*
 * Turns the reports of hooked controls into help topics for the host, throttled by one timer.
 * ready_ links requests and ticks: OnRequest clears it and restarts the timer, EndDelay sets it
 * and sends pending_. A later request overwrites pending_, so only the last topic of a burst goes
 * out when the delay ends.
 */
#include "HoverHelp.h"

void CHoverHelp::Attach(HWND page, const HoverHook* hooks, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    auto hook = std::make_unique<CContextHelpWnd>();
    // A control that cannot be hooked is skipped, so hook(i) counts attached hooks and not table
    // rows.
    if (!hook->SubclassWindow(::GetDlgItem(page, static_cast<int>(hooks[i].controlId)))) continue;
    hook->SetNotifyWindow(page);
    if (hooks[i].reportedId) hook->SetControlID(hooks[i].reportedId);
    hooks_.push_back(std::move(hook));
  }
}

std::string CHoverHelp::TopicFor(UINT controlId) const {
  for (size_t i = 0; i < count_; ++i)
    if (topics_[i].controlId == controlId) return topics_[i].topic;
  return std::string();
}

LRESULT CHoverHelp::OnRequest(HWND page, UINT controlId, const HostCallback& callback) {
  const std::string topic = TopicFor(controlId);
  if (ready_) {
    callback.SendTopic(topic.c_str());
    ready_ = 0;
    ::SetTimer(page, timerId_, kDelayMs, nullptr);
    pending_.clear();
  } else {
    // Same id: the timer is replaced, so the delay counts from now.
    ::SetTimer(page, timerId_, kDelayMs, nullptr);
    ready_ = 0;
    pending_ = topic;
  }
  return 1;
}

bool CHoverHelp::OnTimer(HWND page, UINT_PTR timerId, const HostCallback& callback,
                         bool anyTimerEndsDelay) {
  if (!anyTimerEndsDelay && timerId != timerId_) return false;
  EndDelay(page, callback);
  return true;
}

void CHoverHelp::EndDelay(HWND page, const HostCallback& callback) {
  ::KillTimer(page, timerId_);
  ready_ = 1;
  // The pending topic is kept.
  callback.SendTopic(pending_.c_str());
}

// KillTimer does not remove ticks already queued, so they are taken out here, whatever their timer
// id.
void CHoverHelp::PurgeTimerMessages(HWND page) {
  MSG msg;
  while (::PeekMessageA(&msg, page, WM_TIMER, WM_TIMER, PM_REMOVE)) {
  }
}
