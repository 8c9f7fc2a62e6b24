// Answers message boxes and modal dialogs without a click: a CBT hook on the
// test's thread sees each dialog as it is activated, records it, and lets a
// scripted answer end it by a posted command.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

struct SeenDialog {
  std::string caption;
  std::string text;      // a message box's text (static 0xFFFF), else empty
  std::string icon;      // "error", "question", "warning", "information" or "none"
  std::vector<int> buttons;  // ids of the buttons present
  bool ownerDisabled;    // whether its owner was disabled while it was up
};

class DialogWatcher {
public:
  // `answer` gets each dialog as it is activated and returns the command id
  // to post to it (0: leave it open). Defaults to IDOK/IDYES/IDCANCEL in
  // that order of presence.
  explicit DialogWatcher(std::function<int(HWND, const SeenDialog&)> answer = nullptr);
  ~DialogWatcher();
  DialogWatcher(const DialogWatcher&) = delete;
  DialogWatcher& operator=(const DialogWatcher&) = delete;

  const std::vector<SeenDialog>& seen() const { return seen_; }

private:
  static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp);
  void OnActivate(HWND hwnd);

  HHOOK hook_ = nullptr;
  std::function<int(HWND, const SeenDialog&)> answer_;
  std::vector<SeenDialog> seen_;
  std::vector<HWND> handled_;
};
