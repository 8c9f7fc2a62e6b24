// Child process of the version-gate tests, run from a folder that holds one
// of the driver's version variants beside the module. Creates the dialog as
// the host does, starts it for board 1, waits until OK is enabled, prints
// what it sees as "key=value" lines, then presses Esc and prints whether the
// dialog closed.
#include <afxwin.h>

#include <cstdio>
#include <string>

#include "InitializeProgress.h"
#include "InitializeProgress_ids.h"
#include "ProbeSupport.h"

namespace {

bool OkEnabled(HWND dialog) {
  return IsWindowEnabled(GetDlgItem(dialog, IDC_INITIALIZE_OK)) != FALSE;
}

bool Gone(HWND dialog) { return !IsWindow(dialog); }

int Flag(HWND dialog, int id, bool (*test)(HWND)) { return test(GetDlgItem(dialog, id)) ? 1 : 0; }

bool IsEnabled(HWND item) { return IsWindowEnabled(item) != FALSE; }
bool IsShown(HWND item) { return (GetWindowLongA(item, GWL_STYLE) & WS_VISIBLE) != 0; }
bool IsFocused(HWND item) { return GetFocus() == item; }

}  // namespace

int main() {
  auto* progress = new InitializeProgress();
  if (!progress->Create(IDD_INITIALIZE_PROGRESS)) {
    std::printf("created=0\n");
    return 2;
  }
  const HWND dialog = progress->GetSafeHwnd();
  const unsigned long result = progress->InitializeController(1);
  const bool done = probe::PumpUntil([dialog] { return OkEnabled(dialog); }, 10000);

  char status[1024] = {};
  GetDlgItemTextA(dialog, IDC_INITIALIZE_STATUS, status, sizeof status);
  const std::string calls = probe::DriverCallLine();
  std::printf("created=1\nresult=%lu\ndone=%d\nstatus=%s\n", result, done ? 1 : 0, status);
  std::printf("ok=%d\nfocused=%d\nstop=%d\nsuccess=%d\nfailure=%d\n",
              Flag(dialog, IDC_INITIALIZE_OK, IsEnabled),
              Flag(dialog, IDC_INITIALIZE_OK, IsFocused),
              Flag(dialog, IDC_INITIALIZE_STOP, IsEnabled),
              Flag(dialog, IDC_INITIALIZE_SUCCESS_ICON, IsShown),
              Flag(dialog, IDC_INITIALIZE_FAILURE_ICON, IsShown));
  std::printf("calls=%s\n", calls.c_str());

  MSG esc = {dialog, WM_KEYDOWN, VK_ESCAPE, 0x00010001, GetTickCount(), {0, 0}};
  IsDialogMessageA(dialog, &esc);
  std::printf("closed=%d\n", probe::PumpUntil([dialog] { return Gone(dialog); }, 5000) ? 1 : 0);
  std::fflush(stdout);
  return 0;
}
