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
  // Zeroed, so fields that are not filled in read as 0.
  SimControlInfo info{};
  SimControls_GetInfo(HostedInstance(dialog, ctrlId), &info);
  return info;
}

ThreadLocale::ThreadLocale(LANGID lang) : previous_(GetThreadLocale()) {
  SetThreadLocale(MAKELCID(lang, SORT_DEFAULT));
}

ThreadLocale::~ThreadLocale() { SetThreadLocale(previous_); }
