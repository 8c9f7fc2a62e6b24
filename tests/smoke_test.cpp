/*
 * Checks that a popup window can be created and a thrown exception caught.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <stdexcept>
TEST(Smoke, Window) {
  HWND h = CreateWindowA("STATIC", "x", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, 0);
  ASSERT_NE(nullptr, h);
  DestroyWindow(h);
  try { throw std::runtime_error("x"); } catch (std::exception&) {}
}
