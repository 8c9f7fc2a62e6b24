// The page side of hover help, shared by the pages that hook their controls
// with CContextHelpWnd. A page gives its help-delay timer id and its table of
// topics; a request is sent at once when no delay runs, else held until the
// delay ends, 250 ms after the latest request.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "MotionConfigCallback.h"

struct HoverTopic {
  UINT controlId;
  const char* topic;  // "::/contexthelp/IDC_<NAME>.html"
};

class CHoverHelp {
public:
  static constexpr UINT kDelayMs = 250;

  template <size_t N>
  CHoverHelp(UINT timerId, const HoverTopic (&topics)[N]) : CHoverHelp(timerId, topics, N) {}
  CHoverHelp(UINT timerId, const HoverTopic* topics, size_t count)
      : timerId_(timerId), topics_(topics), count_(count) {}

  // The topic of a control; empty for a control without one.
  std::string TopicFor(UINT controlId) const;

  // WM_SETCONTEXTHELP from a hook. Returns 1, the handler's result.
  LRESULT OnRequest(HWND page, UINT controlId, MotionConfigCallback callback, void* context);

  // The help-delay timer fired: back to ready, send the pending topic.
  void EndDelay(HWND page, MotionConfigCallback callback, void* context);

  // Removes every WM_TIMER message queued for the page's window.
  static void PurgeTimerMessages(HWND page);

  UINT timerId() const { return timerId_; }
  bool ready() const { return ready_ != 0; }
  const std::string& pending() const { return pending_; }

private:
  static void Send(const std::string& topic, MotionConfigCallback callback, void* context);

  UINT timerId_;
  const HoverTopic* topics_;
  size_t count_;
  long ready_ = 1;
  std::string pending_;
};
