/*
 * Reads pixels into top-down 32-bit buffers that can be compared directly. A window is copied from
 * its window DC into a DIB section, while a bitmap goes through GetDIBits; both paths share one
 * header layout and clear the unused top byte. An empty area or an unreadable bitmap gives an
 * empty result with zero or unchanged dimensions.
 */
#include "ClientPixels.h"

#include <utility>

namespace {

// 0x00RRGGBB pixels, top row first.
BITMAPINFO TopDown32(int width, int height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the rows run from the top down.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

}  // namespace

ClientPixels ReadClientArea(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return ReadClientPart(window, client);
}

ClientPixels ReadClientPart(HWND window, const RECT& part) {
  ClientPixels pixels;
  pixels.width = part.right - part.left;
  pixels.height = part.bottom - part.top;
  if (pixels.width <= 0 || pixels.height <= 0) return pixels;

  // The part's place in the window DC.
  POINT origin = {part.left, part.top};
  // A window DC starts at the window's corner, frame included, so the origin goes through screen
  // coordinates. With the client area at (108,131) and the window at (100,100), client point (0,0)
  // is read from (8,31).
  ClientToScreen(window, &origin);
  RECT frame;
  GetWindowRect(window, &frame);

  BITMAPINFO info = TopDown32(pixels.width, pixels.height);
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(memory, dib);
  HDC windowDC = GetWindowDC(window);
  BitBlt(memory, 0, 0, pixels.width, pixels.height, windowDC, origin.x - frame.left,
         origin.y - frame.top, SRCCOPY);
  ReleaseDC(window, windowDC);
  // GDI may batch the blit; it must be finished before the bits are read directly.
  GdiFlush();
  const auto* first = static_cast<const uint32_t*>(bits);
  pixels.bits.assign(first, first + static_cast<size_t>(pixels.width) * pixels.height);
  for (uint32_t& p : pixels.bits) p &= 0x00FFFFFF;
  SelectObject(memory, previous);
  DeleteDC(memory);
  DeleteObject(dib);
  return pixels;
}

ClientPixels ReadBitmapPixels(HBITMAP bitmap) {
  ClientPixels pixels;
  BITMAP b = {};
  if (GetObject(bitmap, sizeof b, &b) == 0) return pixels;
  BITMAPINFO info = TopDown32(b.bmWidth, b.bmHeight);
  std::vector<uint32_t> bits(static_cast<size_t>(b.bmWidth) * b.bmHeight);
  HDC screen = GetDC(nullptr);
  const int lines =
      GetDIBits(screen, bitmap, 0, b.bmHeight, bits.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  // A partial read counts as a failure, and the result stays empty.
  if (lines != b.bmHeight) return pixels;
  pixels.width = b.bmWidth;
  pixels.height = b.bmHeight;
  for (uint32_t& p : bits) p &= 0x00FFFFFF;
  pixels.bits = std::move(bits);
  return pixels;
}

int DifferingPixels(const ClientPixels& a, const ClientPixels& b) {
  // -1 marks different sizes, where comparing by index would mean nothing.
  if (a.width != b.width || a.height != b.height) return -1;
  int differing = 0;
  for (size_t i = 0; i < a.bits.size(); ++i)
    if (a.bits[i] != b.bits[i]) ++differing;
  return differing;
}
