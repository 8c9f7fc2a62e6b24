#include "GroupsTestSupport.h"

#include <gtest/gtest.h>
#include <ole2.h>

#include <afxwin.h>

#include <cstdarg>
#include <cstdio>

std::string Format(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

std::string SetCustom(long board) { return Format("store SetAttribute(%ld,0,0,139,4)", board); }
std::string Commit(long board) { return Format("store Commit(%ld)", board); }
std::string Failed(const std::string& entry, HRESULT hr) {
  return entry + Format(" -> 0x%08lX", static_cast<unsigned long>(hr));
}

std::string WindowText(HWND hwnd) {
  char text[1024] = {};
  GetWindowTextA(hwnd, text, sizeof text);
  return text;
}

ThreadLocale::ThreadLocale(LANGID lang) : previous_(GetThreadLocale()) {
  SetThreadLocale(MAKELCID(lang, SORT_DEFAULT));
}

ThreadLocale::~ThreadLocale() { SetThreadLocale(previous_); }
