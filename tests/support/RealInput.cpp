/*
 * Moves the system cursor and injects left-button events; a press or release carries no position,
 * so place the cursor first, converting client coordinates with ScreenPoint.
 */
#include "RealInput.h"

namespace {
void SendLeftButton(DWORD flags) {
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  SendInput(1, &input, sizeof input);
}
}  // namespace

void MoveCursorTo(POINT screen) { SetCursorPos(screen.x, screen.y); }

POINT ScreenPoint(HWND window, int x, int y) {
  POINT point = {x, y};
  ClientToScreen(window, &point);
  return point;
}

void PressLeftButton() { SendLeftButton(MOUSEEVENTF_LEFTDOWN); }

void ReleaseLeftButton() { SendLeftButton(MOUSEEVENTF_LEFTUP); }
