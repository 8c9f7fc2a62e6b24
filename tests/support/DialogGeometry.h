// Geometry of dialog items, for tests that check where a template put them.
#pragma once

#include <windows.h>

#include <string>

// A rectangle (x, y, cx, cy in dialog units) in the dialog's pixels, its
// corners converted (as the control container places a hosted control).
RECT DialogUnits(HWND dialog, int x, int y, int cx, int cy);

// Where the dialog manager puts an item of a template (x, y, cx, cy in
// dialog units): position and size converted each on its own.
RECT ItemPixels(HWND dialog, int x, int y, int cx, int cy);

// "(left,top)-(right,bottom)", for failure messages.
std::string RectText(const RECT& rc);

// A child's rectangle in its parent's client coordinates.
RECT ChildRect(HWND child);
