/*
 * Converts dialog units and child positions to pixels for layout checks.
 */
#include "DialogGeometry.h"

#include <cstdio>

RECT DialogUnits(HWND dialog, int x, int y, int cx, int cy) {
  RECT rc = {x, y, x + cx, y + cy};
  MapDialogRect(dialog, &rc);
  return rc;
}

std::string RectText(const RECT& rc) {
  char text[64];
  std::snprintf(text, sizeof text, "(%ld,%ld)-(%ld,%ld)", rc.left, rc.top, rc.right, rc.bottom);
  return text;
}

RECT ChildRect(HWND child) {
  RECT rc;
  GetWindowRect(child, &rc);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rc), 2);
  return rc;
}

RECT ItemPixels(HWND dialog, int x, int y, int cx, int cy) {
  // Size is rounded apart from position: at 6 pixels per 4 units, x 1 and cx 1 end at 4, where
  // DialogUnits gives 3.
  RECT rc = {x, y, cx, cy};
  MapDialogRect(dialog, &rc);
  return {rc.left, rc.top, rc.left + rc.right, rc.top + rc.bottom};
}
