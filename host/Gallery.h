// Screenshots of the host window for the demo's gallery.
#pragma once

#include <windows.h>

#include <string>

// Reads the window's pixels from the screen (a screen-compatible bitmap read
// back with GDI) and writes them as a 24-bit BMP. Fails, saying why, when the
// window cannot be read or its pixels are all one colour.
bool CaptureWindow(HWND window, const std::string& path, std::string& problem);
