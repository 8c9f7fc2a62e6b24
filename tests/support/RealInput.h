// Real input, as a user's hand gives it: the system's cursor and its left
// button, seen by every window of the desktop (also other processes').
#pragma once

#include <windows.h>

// SetCursorPos, in screen coordinates.
void MoveCursorTo(POINT screen);
// The point of `window`'s client area, in screen coordinates.
POINT ScreenPoint(HWND window, int x, int y);
// SendInput of a left-button press or release where the cursor is.
void PressLeftButton();
void ReleaseLeftButton();
