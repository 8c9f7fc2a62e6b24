// A top-level window standing in for the host's view: pages are created as
// its children. It records the WM_HELP messages that reach it.
#pragma once

#include <windows.h>

#include <vector>

class HostWindow {
public:
  HostWindow(int width = 800, int height = 700);
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  HWND hwnd() const { return hwnd_; }

  // WM_HELP messages received, as the HELPINFO control ids.
  const std::vector<int>& helpRequests() const { return help_; }

private:
  static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
  HWND hwnd_ = nullptr;
  std::vector<int> help_;
};
