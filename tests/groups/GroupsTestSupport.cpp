#include "GroupsTestSupport.h"

#include <gtest/gtest.h>
#include <ole2.h>

#include <afxwin.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "sim_controls.h"
#include "sim_init.h"

namespace {

bool IsLifeEntry(const char* text) {
  for (const char* prefix : {"load(", "initnew(", "activate(", "close("})
    if (std::strncmp(text, prefix, std::strlen(prefix)) == 0) return true;
  return false;
}

std::string Entry(const SimCall& call) {
  std::string source = call.source;
  if (source.compare(0, 8, "control:") == 0) source.erase(0, 8);
  std::string text = source + " " + call.text;
  if (call.result != 0) {
    char hex[16];
    std::snprintf(hex, sizeof hex, " -> 0x%08lX", static_cast<unsigned long>(call.result));
    text += hex;
  }
  return text;
}

}  // namespace

std::vector<std::string> Timeline() {
  std::vector<SimCall> calls;
  SimCall call;
  for (int i = 0; SimInit_GetCall(i, &call); ++i)
    if (std::strcmp(call.source, "store") == 0) calls.push_back(call);
  for (int i = 0; SimControls_GetCall(0, i, &call); ++i)
    if (!IsLifeEntry(call.text)) calls.push_back(call);
  std::sort(calls.begin(), calls.end(),
            [](const SimCall& a, const SimCall& b) { return a.seq < b.seq; });
  std::vector<std::string> texts;
  for (const SimCall& c : calls) texts.push_back(Entry(c));
  return texts;
}

void ClearTimeline() {
  SimInit_ClearLog();
  SimControls_ClearLog();
}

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
