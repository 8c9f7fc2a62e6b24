/*
 * Copies a window's rectangle from the screen into a bitmap, reads that back as 24-bit rows, and
 * writes them behind the two BMP headers. The file is opened only after the pixels have been read
 * completely and found to hold at least two colours, so a failed capture leaves no file behind.
 */
#include "Gallery.h"

#include <cstdio>
#include <set>
#include <vector>

bool CaptureWindow(HWND window, const std::string& path, std::string& problem) {
  RECT r;
  if (!GetWindowRect(window, &r)) {
    problem = "no window";
    return false;
  }
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  // The source is the screen, not the window, so anything lying over the window is in the picture
  // too.
  BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  // GetDIBits requires that the bitmap is not selected into a device context.
  SelectObject(memory, old);

  BITMAPINFOHEADER info = {};
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;  // bottom-up, as BMP files store it
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  // BMP rows are padded to a multiple of 4 bytes: a width of 101 needs 303 bytes and gets 304.
  const int stride = (width * 3 + 3) & ~3;
  std::vector<unsigned char> pixels(static_cast<size_t>(stride) * height);
  const int lines = GetDIBits(memory, bitmap, 0, height, pixels.data(),
                              reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  if (lines != height) {
    problem = "the screen could not be read";
    return false;
  }

  std::set<unsigned long> colours;
  // Both loops stop at the second distinct colour, so only a flat picture is scanned to the end.
  for (int y = 0; y < height && colours.size() < 2; ++y)
    for (int x = 0; x < width && colours.size() < 2; ++x) {
      const unsigned char* p = &pixels[static_cast<size_t>(y) * stride + x * 3];
      colours.insert(p[0] | (p[1] << 8) | (p[2] << 16));
    }
  if (colours.size() < 2) {
    problem = "the window is one flat colour";
    return false;
  }

  BITMAPFILEHEADER file = {};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    problem = "cannot write " + path;
    return false;
  }
  std::fwrite(&file, sizeof file, 1, f);
  std::fwrite(&info, sizeof info, 1, f);
  std::fwrite(pixels.data(), 1, pixels.size(), f);
  std::fclose(f);
  return true;
}
