// Shared by the paint tests of the library.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "ClientPixels.h"
#include "FixtureControl.h"

// Runs `body` on a thread of its own, whose visible top-level window (at
// `place` on the screen) is the parent for the body's windows; the calling
// thread serves its messages until the thread has ended.
void RunOnOwnThread(const std::function<void(HWND parent)>& body,
                    RECT place = {0, 0, 800, 300});

// A top-level window of the calling thread, visible, destroyed with the
// object.
class TopLevelWindow {
public:
  explicit TopLevelWindow(const RECT& place, DWORD exStyle = 0);
  ~TopLevelWindow();
  TopLevelWindow(const TopLevelWindow&) = delete;
  TopLevelWindow& operator=(const TopLevelWindow&) = delete;
  HWND hwnd() const { return hwnd_; }

private:
  HWND hwnd_;
};

// Invalidates the whole client area (with erase) and updates the window.
void PaintWhole(HWND window);

// Every pixel against `expected`; a failure names the differing pixels'
// count and the first of them.
testing::AssertionResult PixelsAre(const ClientPixels& pixels,
                                   const std::function<COLORREF(int x, int y)>& expected);

// What a fixture shows behind a flicker-free layer: its pattern on the
// layer's background.
std::function<COLORREF(int, int)> PatternOn(const FixtureControl& fixture, COLORREF background);
