/*
 * Gives paint tests windows to paint in and a check of the resulting pixels. RunOnOwnThread puts a
 * parent window and the test body on a second thread while the caller pumps messages. PaintWhole
 * forces a paint, and PixelsAre compares the pixels read back with a function of the position,
 * such as the one PatternOn makes.
 */
#include "PaintTestSupport.h"

#include <atomic>
#include <iomanip>
#include <sstream>
#include <thread>

#include "Pump.h"

TopLevelWindow::TopLevelWindow(const RECT& place, DWORD exStyle) {
  static const char kClass[] = "VOTestPaintParent";
  WNDCLASSA wc = {};
  // The class stays registered for the process, so later windows find it here.
  if (!GetClassInfoA(GetModuleHandleA(nullptr), kClass, &wc)) {
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClass;
    RegisterClassA(&wc);  // a second thread's attempt fails harmlessly
  }
  hwnd_ = CreateWindowExA(exStyle, kClass, "paint test", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                          place.left, place.top, place.right - place.left,
                          place.bottom - place.top, nullptr, nullptr, GetModuleHandleA(nullptr),
                          nullptr);
}

TopLevelWindow::~TopLevelWindow() {
  // A test may have destroyed the window already.
  if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

void RunOnOwnThread(const std::function<void(HWND parent)>& body, RECT place) {
  std::atomic<bool> done{false};
  std::thread thread([&] {
    {
      TopLevelWindow parent(place);
      PumpPending();
      body(parent.hwnd());
    }
    // Set only after the block above has destroyed the window on the thread that made it, so the
    // caller can serve messages until then.
    done = true;
  });
  PumpUntil([&] { return done.load(); }, 120000);
  thread.join();
}

void PaintWhole(HWND window) {
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
}

testing::AssertionResult PixelsAre(const ClientPixels& pixels,
                                   const std::function<COLORREF(int, int)>& expected) {
  // Without this an empty image would pass, having no pixel that differs.
  if (pixels.width == 0 || pixels.height == 0) return testing::AssertionFailure() << "no pixels";
  int differing = 0;
  std::ostringstream first;
  for (int y = 0; y < pixels.height; ++y)
    for (int x = 0; x < pixels.width; ++x) {
      const COLORREF want = expected(x, y);
      const COLORREF got = pixels.At(x, y);
      if (want == got) continue;
      if (differing++ == 0)
        first << "first at (" << x << "," << y << "): expected 0x" << std::hex << std::setw(6)
              << std::setfill('0') << want << ", got 0x" << std::setw(6) << got;
    }
  if (differing == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << differing << " of " << pixels.width * pixels.height
                                     << " pixels differ; " << first.str();
}

std::function<COLORREF(int, int)> PatternOn(const FixtureControl& fixture, COLORREF background) {
  const RECT pattern = fixture.pattern();
  const COLORREF colour = fixture.colour();
  // Captured by value, so the function stays valid after the fixture is gone. PtInRect leaves out
  // the right and bottom edges.
  return [=](int x, int y) {
    const POINT p = {x, y};
    return PtInRect(&pattern, p) ? colour : background;
  };
}
