// What a window shows: its client area read back from its window DC at 32
// bits per pixel; or a bitmap's pixels, read back the same way.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

struct ClientPixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> bits;  // 0x00RRGGBB, top row first

  COLORREF At(int x, int y) const {
    const uint32_t p = bits[static_cast<size_t>(y) * width + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  bool operator==(const ClientPixels& o) const {
    return width == o.width && height == o.height && bits == o.bits;
  }
  bool operator!=(const ClientPixels& o) const { return !(*this == o); }
};

ClientPixels ReadClientArea(HWND window);
// The part of the client area inside `part` (client coordinates).
ClientPixels ReadClientPart(HWND window, const RECT& part);
// GetDIBits at 32 bits through a screen DC; empty for a bitmap it cannot
// read.
ClientPixels ReadBitmapPixels(HBITMAP bitmap);

// The pixels where a and b differ (both of one size), for failure messages.
int DifferingPixels(const ClientPixels& a, const ClientPixels& b);
