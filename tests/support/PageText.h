// What a page shows: window texts, and the thread locale by which the class
// library picks a template's language.
#pragma once

#include <windows.h>

#include <string>

// The text of a window (up to 1023 characters).
std::string WindowText(HWND hwnd);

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
