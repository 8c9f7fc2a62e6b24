// A view standing in for the host's: pages are created as its children. It
// records the WM_HELP and WM_CONTEXTMENU messages that reach it. Views are
// children of one visible top-level frame per process (showing a top-level
// window costs seconds under Xvfb, a child view nothing).
#pragma once

#include <windows.h>

#include <vector>

// Registers, once per executable, a window class with an arrow cursor and
// the button face as its background.
void RegisterTestWindowClass(const char* name, WNDPROC proc);

class HostWindow {
public:
  HostWindow(int width = 800, int height = 700);
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  static HWND frame();

  // WM_HELP messages received, as the HELPINFO control ids.
  const std::vector<int>& helpRequests() const { return help_; }
  // WM_CONTEXTMENU messages received, as the windows they name (wParam).
  const std::vector<HWND>& contextMenus() const { return contextMenus_; }

private:
  static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
  HWND hwnd_ = nullptr;
  std::vector<int> help_;
  std::vector<HWND> contextMenus_;
};
