/*
 * Drives a modal dialog through callbacks that find the script in a thread-local pointer. The hook
 * picks the dialog and starts two thread timers: one runs a single step per tick and is set again
 * while steps remain, the other is a watchdog for the whole run. The last tick posts the closing
 * command, if there is one. A failure, an exception in a step or the watchdog leads to Stop, which
 * drops the remaining steps.
 */
#include "ModalScript.h"

#include <cstring>

namespace {
thread_local ModalScript* t_script = nullptr;

bool IsTopLevelDialog(HWND hwnd) {
  char cls[16] = {};
  ::GetClassNameA(hwnd, cls, sizeof cls);
  // Dialogs embedded as children, such as property pages, have the same class, so the style
  // decides.
  return std::strcmp(cls, "#32770") == 0 && !(::GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD);
}

BOOL CALLBACK EndDialogWindow(HWND hwnd, LPARAM) {
  // Posted, so each dialog handles it in its own loop after the enumeration has finished.
  if (IsTopLevelDialog(hwnd))
    ::PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  return TRUE;
}
}  // namespace

ModalScript::ModalScript(Step steps, int command)
    : ModalScript(std::vector<Step>{std::move(steps)}, command, std::string()) {}

ModalScript::ModalScript(std::vector<Step> steps, int command, std::string caption)
    : steps_(std::move(steps)), command_(command), caption_(std::move(caption)) {
  t_script = this;
  // This kind of hook is called after the window procedure returns, when WM_INITDIALOG has been
  // dealt with.
  hook_ = ::SetWindowsHookExA(WH_CALLWNDPROCRET, Hook, nullptr, ::GetCurrentThreadId());
}

ModalScript::~ModalScript() {
  if (hook_) ::UnhookWindowsHookEx(hook_);
  if (timer_) ::KillTimer(nullptr, timer_);
  if (watchdog_) ::KillTimer(nullptr, watchdog_);
  if (t_script == this) t_script = nullptr;
}

void ModalScript::StopWhen(std::function<bool()> failed, DWORD timeoutMs) {
  failed_ = std::move(failed);
  // Read when the dialog comes up; a later call no longer alters the running watchdog.
  timeoutMs_ = timeoutMs;
}

void ModalScript::EndAllDialogs() { ::EnumThreadWindows(::GetCurrentThreadId(), EndDialogWindow, 0); }

void ModalScript::Stop() {
  stopped_ = true;
  next_ = steps_.size();
  if (timer_) ::KillTimer(nullptr, timer_);
  timer_ = 0;
  if (watchdog_) ::KillTimer(nullptr, watchdog_);
  watchdog_ = 0;
  EndAllDialogs();
}

LRESULT CALLBACK ModalScript::Hook(int code, WPARAM wp, LPARAM lp) {
  ModalScript* self = t_script;
  // Once a target is set, dialogs opened by the steps are not taken for it.
  if (code == HC_ACTION && self && !self->target_) {
    const auto* msg = reinterpret_cast<const CWPRETSTRUCT*>(lp);
    if (msg->message == WM_INITDIALOG && IsTopLevelDialog(msg->hwnd)) {
      char text[256] = {};
      ::GetWindowTextA(msg->hwnd, text, sizeof text);
      if (self->caption_.empty() || self->caption_ == text) {
        self->target_ = msg->hwnd;
        // Without a window SetTimer chooses the id itself, so the result is kept for KillTimer and
        // for the checks in the callbacks.
        self->timer_ = ::SetTimer(nullptr, 0, 0, Run);
        self->watchdog_ = ::SetTimer(nullptr, 0, self->timeoutMs_, Timeout);
      }
    }
  }
  return ::CallNextHookEx(nullptr, code, wp, lp);
}

void CALLBACK ModalScript::Timeout(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  ModalScript* self = t_script;
  if (self && self->watchdog_ == id) {
    self->watchdog_ = 0;
    self->Stop();
  }
}

void CALLBACK ModalScript::Run(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  ModalScript* self = t_script;
  // A tick left over from a timer since replaced or stopped is ignored.
  if (!self || self->timer_ != id) return;
  self->timer_ = 0;
  const HWND dialog = self->target_;
  self->ran_ = dialog;
  if (self->next_ < self->steps_.size()) {
    // The index moves on before the step runs, so messages pumped inside the step can't start it
    // twice.
    Step& step = self->steps_[self->next_++];
    try {
      if (step && ::IsWindow(dialog)) step(dialog);
    } catch (...) {
      self->Stop();
      return;
    }
    // The script may have been destroyed by a nested loop's end: look again.
    if (t_script != self || self->stopped_) return;
    if (self->failed_ && self->failed_()) {
      self->Stop();
      return;
    }
  }
  if (self->next_ < self->steps_.size() && ::IsWindow(dialog)) {
    self->timer_ = ::SetTimer(nullptr, 0, 0, Run);
    return;
  }
  // Without a command a step ends the dialog: the watchdog stays till then.
  if (!self->command_) return;
  if (self->watchdog_) ::KillTimer(nullptr, self->watchdog_);
  self->watchdog_ = 0;
  if (::IsWindow(dialog))
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(self->command_, BN_CLICKED), 0);
}
