/*
 * Makes a child view under a shared frame and logs the help and context menu messages that arrive
 * there. The view's object is attached through GWLP_USERDATA at WM_NCCREATE, which lets the static
 * procedure reach its lists.
 */
#include "HostWindow.h"

namespace {
const char kClass[] = "VOTestHostView";
}  // namespace

void RegisterTestWindowClass(const char* name, WNDPROC proc) {
  WNDCLASSA wc = {};
  // A class already registered under this name stays as it is, so a second call with another
  // procedure has no effect.
  if (GetClassInfoA(GetModuleHandleA(nullptr), name, &wc)) return;
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  // A system colour index stands for a brush only with 1 added to it.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = name;
  RegisterClassA(&wc);
}

HWND HostWindow::frame() {
  static HWND frame = nullptr;
  // The cached handle may belong to a frame destroyed since the last call.
  if (!frame || !IsWindow(frame)) {
    RegisterTestWindowClass("VOTestHostFrame", DefWindowProcA);
    frame = CreateWindowExA(0, "VOTestHostFrame", "Test Host",
                            WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 1000, 800,
                            nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  }
  return frame;
}

HostWindow::HostWindow(int width, int height) {
  RegisterTestWindowClass(kClass, Proc);
  hwnd_ = CreateWindowExA(0, kClass, "Test View", WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0,
                          width, height, frame(), nullptr, GetModuleHandleA(nullptr), this);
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
    // Answered here, because DefWindowProcA would pass the request on to the parent.
    return TRUE;
  }
  if (self && msg == WM_CONTEXTMENU) {
    self->contextMenus_.push_back(reinterpret_cast<HWND>(wp));
    return 0;
  }
  // A view destroyed along with its frame leaves the destructor nothing to destroy.
  if (self && msg == WM_NCDESTROY) self->hwnd_ = nullptr;
  return DefWindowProcA(hwnd, msg, wp, lp);
}
