#include "HostWindow.h"

namespace {
const char kClass[] = "VOTestHostWindow";
}

HostWindow::HostWindow(int width, int height) {
  WNDCLASSA wc = {};
  if (!GetClassInfoA(GetModuleHandleA(nullptr), kClass, &wc)) {
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClass;
    RegisterClassA(&wc);
  }
  hwnd_ = CreateWindowExA(0, kClass, "Test Host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                          0, 0, width, height, nullptr, nullptr, GetModuleHandleA(nullptr), this);
}

HostWindow::~HostWindow() {
  if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

LRESULT CALLBACK HostWindow::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(lp);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  auto* self = reinterpret_cast<HostWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (self && msg == WM_HELP) {
    self->help_.push_back(reinterpret_cast<HELPINFO*>(lp)->iCtrlId);
    return TRUE;
  }
  if (self && msg == WM_NCDESTROY) self->hwnd_ = nullptr;
  return DefWindowProcA(hwnd, msg, wp, lp);
}
