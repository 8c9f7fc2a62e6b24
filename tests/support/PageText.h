// What a page shows: window texts and the writes of them, list rows, and the thread
// locale by which the class library picks a template's language.
#pragma once

#include <windows.h>

#include <string>

// The text of a window (up to 1023 characters).
std::string WindowText(HWND hwnd);

// A list view's item text (up to 511 characters) and small image.
std::string ListItemText(HWND list, int item, int subItem);
int ListItemImage(HWND list, int item);

// Counts WM_SETTEXT on a window (by subclassing it) while it lives.
class SetTextCounter {
public:
  explicit SetTextCounter(HWND hwnd);
  ~SetTextCounter();
  SetTextCounter(const SetTextCounter&) = delete;
  SetTextCounter& operator=(const SetTextCounter&) = delete;
  int count = 0;

private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  HWND hwnd_;
  WNDPROC previous_ = nullptr;
};

// The thread's locale for the lifetime of the object.
class ThreadLocale {
public:
  explicit ThreadLocale(LANGID lang);
  ~ThreadLocale();
  ThreadLocale(const ThreadLocale&) = delete;
  ThreadLocale& operator=(const ThreadLocale&) = delete;

private:
  LCID previous_;
};
