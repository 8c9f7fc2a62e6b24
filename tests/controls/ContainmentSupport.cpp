#include "ContainmentSupport.h"

#include <gtest/gtest.h>

std::vector<std::string> ControlLog(int instance) {
  std::vector<std::string> texts;
  SimCall call;
  for (int i = 0; SimControls_GetCall(instance, i, &call); ++i) texts.push_back(call.text);
  return texts;
}

int HostedInstance(HWND dialog, int ctrlId) { return SimControls_FindInstance(dialog, ctrlId); }

SimControlInfo HostedInfo(HWND dialog, int ctrlId) {
  SimControlInfo info{};
  SimControls_GetInfo(HostedInstance(dialog, ctrlId), &info);
  return info;
}

RECT DialogUnits(HWND dialog, int x, int y, int cx, int cy) {
  RECT rc = {x, y, x + cx, y + cy};
  MapDialogRect(dialog, &rc);
  return rc;
}

std::string RectText(const RECT& rc) {
  char buf[64];
  wsprintfA(buf, "(%ld,%ld)-(%ld,%ld)", rc.left, rc.top, rc.right, rc.bottom);
  return buf;
}

RECT ChildRect(HWND child) {
  RECT rc;
  GetWindowRect(child, &rc);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rc), 2);
  return rc;
}

ThreadLocale::ThreadLocale(LANGID lang) : previous_(GetThreadLocale()) {
  SetThreadLocale(MAKELCID(lang, SORT_DEFAULT));
}

ThreadLocale::~ThreadLocale() { SetThreadLocale(previous_); }
