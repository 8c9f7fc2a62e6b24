/*
 * Creates a window that logs its notifications and plays back a prepared answer to PUBN_PREPAINT.
 * The answer stays in force for later prepaints until it is replaced. WM_NOTIFY reaches the object
 * through the pointer stored at WM_NCCREATE.
 */
#include "NotifyTarget.h"

#include "HostWindow.h"

namespace {
const char kClass[] = "VOTestNotifyTarget";
}

NotifyTarget::NotifyTarget(HWND parent, const RECT& place) {
  RegisterTestWindowClass(kClass, Proc);
  // A message-only window is never shown, so the child styles go only with a real parent.
  const DWORD style = parent == HWND_MESSAGE ? 0 : WS_CHILD | WS_VISIBLE;
  hwnd_ = CreateWindowExA(0, kClass, "", style, place.left, place.top, place.right - place.left,
                          place.bottom - place.top, parent, nullptr, GetModuleHandleA(nullptr),
                          this);
}

NotifyTarget::~NotifyTarget() {
  if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

std::vector<UINT> NotifyTarget::Codes() const {
  std::vector<UINT> codes;
  for (const Received& r : received_)
    if (r.code != PUBN_PREPAINT) codes.push_back(r.code);
  return codes;
}

LRESULT NotifyTarget::OnNotify(WPARAM wParam, NMHDR* header) {
  Received r = {wParam, header->code, header->idFrom, header->hwndFrom, GetTickCount(), {}, 0};
  // Other codes may carry no more than an NMHDR, so the larger structure is read for this one
  // alone.
  if (header->code != PUBN_PREPAINT) {
    received_.push_back(r);
    return 0;
  }
  auto* paint = reinterpret_cast<NMPOPUPBUTTONPAINT*>(header);
  // Copied before the answer changes the points, or the log would show the moved ones.
  r.prepaint = *paint;
  r.hdcType = GetObjectType(paint->hdc);
  received_.push_back(r);
  if (answer_.fill != CLR_NONE) {
    HBRUSH brush = CreateSolidBrush(answer_.fill);
    FillRect(paint->hdc, &paint->rcPaint, brush);
    DeleteObject(brush);
  }
  // Written into the sender's own structure, where the sender finds the new point once its
  // SendMessage returns.
  if (answer_.moveImage) paint->ptImage = answer_.imagePoint;
  if (answer_.moveText) paint->ptText = answer_.textPoint;
  return answer_.result;
}

LRESULT CALLBACK NotifyTarget::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(lp);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  auto* self = reinterpret_cast<NotifyTarget*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (self && msg == WM_NOTIFY) return self->OnNotify(wp, reinterpret_cast<NMHDR*>(lp));
  // Keeps the destructor from using a handle whose window went with its parent.
  if (self && msg == WM_NCDESTROY) self->hwnd_ = nullptr;
  return DefWindowProcA(hwnd, msg, wp, lp);
}
