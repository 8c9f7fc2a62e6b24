// Shared by the settings-group page tests: COM and the stand-in controls set
// up once for the process as a host does (OleInitialize, the controls' class
// objects, AfxEnableControlContainer), the stand-in controls reset around
// every test, and one timeline of the store's and the controls' logs.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Sequences.h"

// The store's and the hosted controls' calls since the last ClearTimeline,
// in the order they returned: "store Commit(1)", "loop put 10 BoardID(5)".
// A call that failed ends in " -> 0x<result>". The controls' own life
// (load, activate, close) is left out.
std::vector<std::string> Timeline();
void ClearTimeline();

// Timeline entries: printf-formatted text; the store's settings-type write
// and commit; an entry of a call that failed with `hr`.
std::string Format(const char* format, ...);
std::string SetCustom(long board);
std::string Commit(long board);
std::string Failed(const std::string& entry, HRESULT hr);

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
