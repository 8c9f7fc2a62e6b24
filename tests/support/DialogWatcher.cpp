/*
 * Follows dialog activations on the constructing thread through a CBT hook. The hook finds the
 * current watcher in a thread-local pointer, and OnActivate records the dialog, picks an answer
 * and posts it. A later watcher on the same thread takes over that pointer.
 */
#include "DialogWatcher.h"

#include <algorithm>

namespace {
// The hook procedure has no context argument, so the watcher is reached through this.
thread_local DialogWatcher* t_watcher = nullptr;

std::string WindowText(HWND hwnd) {
  char buf[2048] = {};
  if (hwnd) GetWindowTextA(hwnd, buf, sizeof buf);
  return buf;
}

std::string IconName(HWND box) {
  HWND iconStatic = GetDlgItem(box, 1088);
  if (!iconStatic) return "none";
  HICON icon = reinterpret_cast<HICON>(SendMessageA(iconStatic, STM_GETICON, 0, 0));
  if (!icon) return "none";
  struct { LPCSTR id; const char* name; } icons[] = {
      {IDI_HAND, "error"}, {IDI_QUESTION, "question"},
      {IDI_EXCLAMATION, "warning"}, {IDI_ASTERISK, "information"}};
  for (auto& i : icons)
    if (LoadIconA(nullptr, i.id) == icon) return i.name;
  return "other";
}
}  // namespace

DialogWatcher::DialogWatcher(std::function<int(HWND, const SeenDialog&)> answer)
    : answer_(std::move(answer)) {
  t_watcher = this;
  hook_ = SetWindowsHookExA(WH_CBT, Hook, nullptr, GetCurrentThreadId());
}

DialogWatcher::~DialogWatcher() {
  if (hook_) UnhookWindowsHookEx(hook_);
  if (t_watcher == this) t_watcher = nullptr;
}

LRESULT CALLBACK DialogWatcher::Hook(int code, WPARAM wp, LPARAM lp) {
  // An exception must not unwind through the system code that calls the hook.
  try {
    if (code == HCBT_ACTIVATE && t_watcher) t_watcher->OnActivate(reinterpret_cast<HWND>(wp));
  } catch (...) {
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

void DialogWatcher::OnActivate(HWND hwnd) {
  char cls[64] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  if (std::string(cls) != "#32770") return;
  // A dialog can be activated again while open; it is recorded and answered once.
  if (std::find(handled_.begin(), handled_.end(), hwnd) != handled_.end()) return;
  handled_.push_back(hwnd);

  SeenDialog d;
  d.caption = WindowText(hwnd);
  d.text = WindowText(GetDlgItem(hwnd, 0xFFFF));
  d.icon = IconName(hwnd);
  for (int id : {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO})
    if (GetDlgItem(hwnd, id)) d.buttons.push_back(id);
  HWND owner = GetWindow(hwnd, GW_OWNER);
  d.ownerDisabled = owner && !IsWindowEnabled(owner);
  seen_.push_back(d);

  int id = 0;
  if (answer_) {
    id = answer_(hwnd, d);
  } else {
    for (int candidate : {IDOK, IDYES, IDCANCEL})
      if (GetDlgItem(hwnd, candidate)) { id = candidate; break; }
  }
  // Posted rather than sent, so the activation completes before the dialog handles the command.
  if (id) PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}
