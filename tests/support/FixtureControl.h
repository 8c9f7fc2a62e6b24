// A child control for paint tests. Its own procedure paints its whole client
// area red on WM_PAINT and its pattern (a rectangle in a colour the test
// chooses) into the DC of WM_PRINTCLIENT; it records WM_PAINT, WM_ERASEBKGND
// and WM_PRINTCLIENT with the object type of the DC each carried. Its class
// has no background brush, so erasing paints nothing. Any thread may make
// one; it belongs to that thread.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

class FixtureControl {
public:
  struct Received {
    UINT message;
    DWORD dcType;  // GetObjectType of the DC: OBJ_DC, OBJ_MEMDC, ...
    LPARAM lParam;
  };

  // The pattern starts as a green 10 x 10 square at (5, 5).
  FixtureControl(HWND parent, int x, int y, int cx, int cy);
  ~FixtureControl();
  FixtureControl(const FixtureControl&) = delete;
  FixtureControl& operator=(const FixtureControl&) = delete;

  HWND hwnd() const { return hwnd_; }
  void SetPattern(const RECT& rect, COLORREF colour) {
    pattern_ = rect;
    colour_ = colour;
  }
  const RECT& pattern() const { return pattern_; }
  COLORREF colour() const { return colour_; }

  // Runs in WM_PRINTCLIENT after the pattern was drawn.
  std::function<void(HDC)> onPrintClient;

  const std::vector<Received>& received() const { return received_; }
  int Count(UINT message) const;
  void Clear() { received_.clear(); }

private:
  static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
  LRESULT Handle(UINT, WPARAM, LPARAM);

  HWND hwnd_ = nullptr;
  RECT pattern_ = {5, 5, 15, 15};
  COLORREF colour_ = RGB(0, 255, 0);
  std::vector<Received> received_;
};
