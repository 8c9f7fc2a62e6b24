#include "HoverHelp.h"

#include <vector>

std::string CHoverHelp::TopicFor(UINT controlId) const {
  for (size_t i = 0; i < count_; ++i)
    if (topics_[i].controlId == controlId) return topics_[i].topic;
  return std::string();
}

void CHoverHelp::Send(const std::string& topic, MotionConfigCallback callback, void* context) {
  if (topic.empty() || !callback) return;
  // The callback takes a writable text; it gets a copy.
  std::vector<char> text(topic.begin(), topic.end());
  text.push_back(0);
  callback(text.data(), CALLBACK_CONTEXT_HELP, context);
}

LRESULT CHoverHelp::OnRequest(HWND page, UINT controlId, MotionConfigCallback callback,
                              void* context) {
  const std::string topic = TopicFor(controlId);
  if (ready_) {
    Send(topic, callback, context);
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

void CHoverHelp::EndDelay(HWND page, MotionConfigCallback callback, void* context) {
  ::KillTimer(page, timerId_);
  ready_ = 1;
  Send(pending_, callback, context);
}

void CHoverHelp::PurgeTimerMessages(HWND page) {
  MSG msg;
  while (::PeekMessageA(&msg, page, WM_TIMER, WM_TIMER, PM_REMOVE)) {
  }
}
