#include "ClientPixels.h"

ClientPixels ReadClientArea(HWND window) {
  ClientPixels pixels;
  RECT client;
  GetClientRect(window, &client);
  pixels.width = client.right;
  pixels.height = client.bottom;
  if (pixels.width <= 0 || pixels.height <= 0) return pixels;

  // The client area's place in the window DC.
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  RECT frame;
  GetWindowRect(window, &frame);

  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = pixels.width;
  info.bmiHeader.biHeight = -pixels.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(memory, dib);
  HDC windowDC = GetWindowDC(window);
  BitBlt(memory, 0, 0, pixels.width, pixels.height, windowDC, origin.x - frame.left,
         origin.y - frame.top, SRCCOPY);
  ReleaseDC(window, windowDC);
  GdiFlush();
  const auto* first = static_cast<const uint32_t*>(bits);
  pixels.bits.assign(first, first + static_cast<size_t>(pixels.width) * pixels.height);
  for (uint32_t& p : pixels.bits) p &= 0x00FFFFFF;
  SelectObject(memory, previous);
  DeleteDC(memory);
  DeleteObject(dib);
  return pixels;
}

int DifferingPixels(const ClientPixels& a, const ClientPixels& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  int differing = 0;
  for (size_t i = 0; i < a.bits.size(); ++i)
    if (a.bits[i] != b.bits[i]) ++differing;
  return differing;
}
