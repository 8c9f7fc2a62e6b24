/*
 * Builds the timeline entries that the page tests expect, reads window texts, and changes the
 * thread's locale or counts a window's text writes while an object lives. Failed appends the
 * result code as eight hex digits, so E_FAIL ends an entry with "-> 0x80004005". SetTextCounter
 * subclasses the window, and its static procedure finds the object again through a window property
 * before passing the message on.
 */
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

namespace {
constexpr const char* kSetTextCounterProp = "VOTestSetTextCounter";
}  // namespace

SetTextCounter::SetTextCounter(HWND hwnd) : hwnd_(hwnd) {
  // Set before the procedure is swapped, since Proc reads the property on every message and uses
  // it unchecked; the destructor undoes both in reverse.
  SetPropA(hwnd_, kSetTextCounterProp, this);
  previous_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
}

SetTextCounter::~SetTextCounter() {
  SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
  RemovePropA(hwnd_, kSetTextCounterProp);
}

LRESULT CALLBACK SetTextCounter::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = static_cast<SetTextCounter*>(GetPropA(hwnd, kSetTextCounterProp));
  if (msg == WM_SETTEXT) ++self->count;
  return CallWindowProcA(self->previous_, hwnd, msg, wp, lp);
}
