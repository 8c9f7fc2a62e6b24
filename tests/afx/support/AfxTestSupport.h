// Shared helpers of the class-library tests.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// A plain Win32 window (not a class-library one) that records what it gets:
// an owner or parent for the windows under test.
class TestWindow {
 public:
  struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };

  // A visible top-level window, or a child of `parent`.
  explicit TestWindow(HWND parent = nullptr);
  ~TestWindow();

  HWND hwnd() const { return hwnd_; }
  // The messages of one kind received so far.
  std::vector<Message> Received(UINT message) const;
  void Clear() { messages_.clear(); }

 private:
  static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
  HWND hwnd_ = nullptr;
  std::vector<Message> messages_;
};

// Answers every message box this thread opens while it lives, with a fixed
// button, and records what each box showed.
class MessageBoxAnswerer {
 public:
  struct Box {
    std::string caption;
    std::string text;
    bool hasIcon;
  };

  explicit MessageBoxAnswerer(int answer = IDOK);
  ~MessageBoxAnswerer();
  const std::vector<Box>& boxes() const { return boxes_; }

 private:
  static LRESULT CALLBACK Hook(int, WPARAM, LPARAM);
  HHOOK hook_ = nullptr;
  int answer_;
  std::vector<Box> boxes_;
  MessageBoxAnswerer* previous_ = nullptr;
};

// The pixels of an icon's color bitmap, for comparing two icons.
std::vector<unsigned char> IconPixels(HICON icon);

// A window text as a std::string.
std::string WindowText(HWND hwnd);

// The directory of the test executable, with a trailing backslash.
std::string ExeDirectory();
