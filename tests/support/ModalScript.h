// Runs steps inside a modal dialog's own message loop: once the next
// top-level dialog of this thread has handled WM_INITDIALOG, a thread timer
// that its loop dispatches runs the steps (not inside a hook, so they may
// send messages, pump and wait for paint), then ends the dialog with a posted
// command. For dialogs run with DoModal; a modeless popup dialog created
// while a script waits would be taken as well. Has no test-framework
// dependency: the demo host uses it for its gallery too.
#pragma once

#include <windows.h>

#include <functional>

class ModalScript {
public:
  // `command` is posted as WM_COMMAND (BN_CLICKED) once the steps return; 0
  // leaves the dialog open. One script per thread at a time.
  ModalScript(std::function<void(HWND)> steps, int command);
  ~ModalScript();
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  // The dialog the steps ran in, or null while they have not run.
  HWND dialog() const { return ran_; }

private:
  static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp);
  static void CALLBACK Run(HWND, UINT, UINT_PTR id, DWORD);

  std::function<void(HWND)> steps_;
  int command_;
  HHOOK hook_ = nullptr;
  HWND target_ = nullptr;
  HWND ran_ = nullptr;
  UINT_PTR timer_ = 0;
};
