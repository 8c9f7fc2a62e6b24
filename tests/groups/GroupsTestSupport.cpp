#include "GroupsTestSupport.h"

#include <gtest/gtest.h>
#include <ole2.h>

#include <afxwin.h>

std::string WindowText(HWND hwnd) {
  char text[1024] = {};
  GetWindowTextA(hwnd, text, sizeof text);
  return text;
}

ThreadLocale::ThreadLocale(LANGID lang) : previous_(GetThreadLocale()) {
  SetThreadLocale(MAKELCID(lang, SORT_DEFAULT));
}

ThreadLocale::~ThreadLocale() { SetThreadLocale(previous_); }
