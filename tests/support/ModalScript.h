// Runs steps inside a modal dialog's own message loop: once the next
// top-level dialog of this thread (or the next one with a given caption) has
// handled WM_INITDIALOG, a thread timer that its loop dispatches runs the
// steps (not inside a hook, so they may send messages, pump, wait for paint
// and open further modal windows), then ends the dialog with a posted
// command. Several steps run at separate timer ticks, so what a step posts
// (keys, commands) goes through the dialog's own loop, with its
// pre-translation, before the next step. For dialogs run with DoModal; a
// modeless popup dialog created while a script waits would be taken as well.
// Has no test-framework dependency: the demo host uses it for its gallery
// too.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class ModalScript {
public:
  using Step = std::function<void(HWND)>;

  // `command` is posted as WM_COMMAND (BN_CLICKED) once the steps return; 0
  // leaves the dialog open. One script per thread at a time.
  ModalScript(Step steps, int command);
  // The steps in turn; `caption` (empty: any) picks the dialog.
  ModalScript(std::vector<Step> steps, int command, std::string caption);
  ~ModalScript();
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  // Checked after every step: once it holds, or once `timeoutMs` have passed
  // since the dialog came up, no further step runs and every dialog of the
  // thread still open is ended with IDCANCEL, so a failing test never hangs.
  void StopWhen(std::function<bool()> failed, DWORD timeoutMs = 30000);

  // The dialog the steps ran in, or null while they have not run.
  HWND dialog() const { return ran_; }
  // Whether the fail-safe ended the dialogs.
  bool stopped() const { return stopped_; }

  // Ends every dialog (class #32770) of this thread with IDCANCEL.
  static void EndAllDialogs();

private:
  static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp);
  static void CALLBACK Run(HWND, UINT, UINT_PTR id, DWORD);
  static void CALLBACK Timeout(HWND, UINT, UINT_PTR id, DWORD);
  void Stop();

  std::vector<Step> steps_;
  size_t next_ = 0;
  int command_;
  std::string caption_;
  std::function<bool()> failed_;
  DWORD timeoutMs_ = 30000;
  HHOOK hook_ = nullptr;
  HWND target_ = nullptr;
  HWND ran_ = nullptr;
  UINT_PTR timer_ = 0;
  UINT_PTR watchdog_ = 0;
  bool stopped_ = false;
};
