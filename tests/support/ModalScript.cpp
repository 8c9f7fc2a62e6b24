#include "ModalScript.h"

#include <cstring>

namespace {
thread_local ModalScript* t_script = nullptr;

bool IsTopLevelDialog(HWND hwnd) {
  char cls[16] = {};
  ::GetClassNameA(hwnd, cls, sizeof cls);
  return std::strcmp(cls, "#32770") == 0 && !(::GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD);
}
}  // namespace

ModalScript::ModalScript(std::function<void(HWND)> steps, int command)
    : steps_(std::move(steps)), command_(command) {
  t_script = this;
  hook_ = ::SetWindowsHookExA(WH_CALLWNDPROCRET, Hook, nullptr, ::GetCurrentThreadId());
}

ModalScript::~ModalScript() {
  if (hook_) ::UnhookWindowsHookEx(hook_);
  if (timer_) ::KillTimer(nullptr, timer_);
  if (t_script == this) t_script = nullptr;
}

LRESULT CALLBACK ModalScript::Hook(int code, WPARAM wp, LPARAM lp) {
  ModalScript* self = t_script;
  if (code == HC_ACTION && self && !self->target_) {
    const auto* msg = reinterpret_cast<const CWPRETSTRUCT*>(lp);
    if (msg->message == WM_INITDIALOG && IsTopLevelDialog(msg->hwnd)) {
      self->target_ = msg->hwnd;
      self->timer_ = ::SetTimer(nullptr, 0, 0, Run);
    }
  }
  return ::CallNextHookEx(nullptr, code, wp, lp);
}

void CALLBACK ModalScript::Run(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  ModalScript* self = t_script;
  if (!self || self->timer_ != id) return;
  self->timer_ = 0;
  const HWND dialog = self->target_;
  self->ran_ = dialog;
  try {
    if (self->steps_) self->steps_(dialog);
  } catch (...) {
  }
  if (self->command_ && ::IsWindow(dialog))
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(self->command_, BN_CLICKED), 0);
}
