// Shared by the settings-group page tests: COM and the stand-in controls set
// up once for the process as a host does (OleInitialize, the controls' class
// objects, AfxEnableControlContainer), the stand-in controls reset around
// every test, and the timeline of tests/support.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "Timeline.h"

// Timeline entries: printf-formatted text; the store's settings-type write
// and commit; an entry of a call that failed with `hr`.
std::string Format(const char* format, ...);
std::string SetCustom(long board);
std::string Commit(long board);
std::string Failed(const std::string& entry, HRESULT hr);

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

// The text of a window (up to 1023 characters).
std::string WindowText(HWND hwnd);

// The thread's locale for the lifetime of the object (the class library
// picks a template's language by it).
class ThreadLocale {
public:
  explicit ThreadLocale(LANGID lang);
  ~ThreadLocale();
  ThreadLocale(const ThreadLocale&) = delete;
  ThreadLocale& operator=(const ThreadLocale&) = delete;

private:
  LCID previous_;
};
