/*
 * Creates a child window whose static procedure finds its C++ object through GWLP_USERDATA and
 * passes messages on to it. The object's pointer travels as the creation parameter, is stored at
 * WM_NCCREATE and cleared at WM_NCDESTROY, so either the window or the object may end first. The
 * logged messages are noted before any painting is done.
 */
#include "FixtureControl.h"

#include <algorithm>
#include <mutex>

namespace {
const char kClass[] = "VOTestPaintFixture";

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}
}  // namespace

FixtureControl::FixtureControl(HWND parent, int x, int y, int cx, int cy) {
  static std::once_flag registered;
  // Registration happens once per process, whichever thread makes the first control; a thread
  // arriving meanwhile waits for it.
  std::call_once(registered, [] {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kClass;
    RegisterClassA(&wc);
  });
  hwnd_ = CreateWindowExA(WS_EX_NOPARENTNOTIFY, kClass, "", WS_CHILD | WS_VISIBLE, x, y, cx, cy,
                          parent, nullptr, GetModuleHandleA(nullptr), this);
}

FixtureControl::~FixtureControl() {
  if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

int FixtureControl::Count(UINT message) const {
  return static_cast<int>(std::count_if(received_.begin(), received_.end(),
                                        [&](const Received& r) { return r.message == message; }));
}

LRESULT CALLBACK FixtureControl::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* created = static_cast<FixtureControl*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
    // Messages sent during CreateWindowExA already reach Handle, which uses hwnd_, before the
    // constructor can assign it.
    created->hwnd_ = hwnd;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
  }
  auto* self = reinterpret_cast<FixtureControl*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcA(hwnd, msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    self->hwnd_ = nullptr;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    return DefWindowProcA(hwnd, msg, wp, lp);
  }
  // A C++ exception must not travel through the system code that called this procedure, so one
  // thrown by onPrintClient ends here.
  try {
    return self->Handle(msg, wp, lp);
  } catch (...) {
    return 0;
  }
}

LRESULT FixtureControl::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd_, &ps);
      received_.push_back({msg, GetObjectType(dc), lp});
      RECT client;
      GetClientRect(hwnd_, &client);
      Fill(dc, client, RGB(255, 0, 0));
      EndPaint(hwnd_, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      received_.push_back({msg, GetObjectType(reinterpret_cast<HDC>(wp)), lp});
      // Breaks instead of returning, so that the default procedure still answers the message.
      break;
    case WM_PRINTCLIENT: {
      HDC dc = reinterpret_cast<HDC>(wp);
      received_.push_back({msg, GetObjectType(dc), lp});
      Fill(dc, pattern_, colour_);
      if (onPrintClient) onPrintClient(dc);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcA(hwnd_, msg, wp, lp);
}
