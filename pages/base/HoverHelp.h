// The page side of hover help, written once for the pages that hook their
// controls with CContextHelpWnd. A page gives its help-delay timer id, its
// table of topics and the controls it hooks; a request is sent at once when
// no delay runs, else held until the delay ends, 250 ms after the latest
// request. The page's message map routes WM_SETCONTEXTHELP to OnRequest and
// its timer ticks to OnTimer, then PurgeTimerMessages.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "ContextHelpWnd.h"
#include "MotionConfigCallback.h"

struct HoverTopic {
  UINT controlId;
  const char* topic;  // "::/contexthelp/IDC_<NAME>.html"
};

struct HoverHook {
  UINT controlId;   // the control to hook
  UINT reportedId;  // the id its hook reports; 0: the control's own
};

class CHoverHelp {
public:
  static constexpr UINT kDelayMs = 250;

  template <size_t N>
  CHoverHelp(UINT timerId, const HoverTopic (&topics)[N]) : CHoverHelp(timerId, topics, N) {}
  CHoverHelp(UINT timerId, const HoverTopic* topics, size_t count)
      : timerId_(timerId), topics_(topics), count_(count) {}

  // SetupContextHelpWindows: hooks each control of the page, in order.
  template <size_t N>
  void Attach(HWND page, const HoverHook (&hooks)[N]) { Attach(page, hooks, N); }
  void Attach(HWND page, const HoverHook* hooks, size_t count);

  // GetHelpString: the topic of a control; empty for a control without one.
  std::string TopicFor(UINT controlId) const;

  // WM_SETCONTEXTHELP from a hook. Returns 1, the handler's result.
  LRESULT OnRequest(HWND page, UINT controlId, const HostCallback& callback);

  // A timer tick of the page: the help-delay timer (or, for a page whose
  // delay ends on any of its timers, every tick) ends the delay. True when
  // it did.
  bool OnTimer(HWND page, UINT_PTR timerId, const HostCallback& callback,
               bool anyTimerEndsDelay = false);

  // Removes every WM_TIMER message queued for the page's window.
  static void PurgeTimerMessages(HWND page);

  // A page's WM_TIMER handler up to its default handling: OnTimer, then
  // PurgeTimerMessages.
  void OnPageTimer(HWND page, UINT_PTR timerId, const HostCallback& callback,
                   bool anyTimerEndsDelay = false) {
    OnTimer(page, timerId, callback, anyTimerEndsDelay);
    PurgeTimerMessages(page);
  }

  UINT timerId() const { return timerId_; }
  bool ready() const { return ready_ != 0; }
  const std::string& pending() const { return pending_; }
  CContextHelpWnd* hook(size_t i) { return i < hooks_.size() ? hooks_[i].get() : nullptr; }

private:
  void EndDelay(HWND page, const HostCallback& callback);

  UINT timerId_;
  const HoverTopic* topics_;
  size_t count_;
  long ready_ = 1;
  std::string pending_;
  std::vector<std::unique_ptr<CContextHelpWnd>> hooks_;
};
