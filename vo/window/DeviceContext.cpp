/*
 * Wraps GDI device contexts so that the destructor gives each back with the matching call, and
 * forwards mapping, clipping and text calls to the handle. Attached objects go first, while the
 * handle is still valid: derived destructors that give back their own DC release them before
 * EndPaint or ReleaseDC, and the base destructor covers the other kinds.
 */
#include "vo/window/DeviceContext.h"

#include <atlwin.h>

CvoDC::CvoDC(HDC handle, bool own) : handle_(handle), own_(handle != nullptr && own) {}

CvoDC::~CvoDC() {
  ReleaseAttached();
  if (own_) DeleteDC(handle_);
}

bool CvoDC::GetFlag() const { return flag_; }

void CvoDC::CreateCompatible(HDC model) {
  // After a failed creation own_ is true with a null handle, so both are tested. `model` must not
  // be the handle deleted here.
  if (own_ && handle_ != nullptr) DeleteDC(handle_);
  handle_ = CreateCompatibleDC(model);
  own_ = true;
}

void CvoDC::Attach(IvoDCAttachment* object) { attached_.push_back(object); }

void CvoDC::ReleaseAttached() {
  std::vector<IvoDCAttachment*> attached;
  // Emptied first, so that a Release that leads back into this method does not release the same
  // objects twice.
  attached.swap(attached_);
  for (IvoDCAttachment* object : attached) {
    object->Release(this);
    delete object;
  }
}

CvoPoint CvoDC::SetWindowOrg(const CvoPoint& origin) { return SetWindowOrg(origin.x, origin.y); }

CvoPoint CvoDC::SetWindowOrg(int x, int y) {
  CvoPoint previous;
  SetWindowOrgEx(handle_, x, y, &previous);
  return previous;
}

CvoPoint CvoDC::SetViewportOrg(const CvoPoint& origin) {
  CvoPoint previous;
  SetViewportOrgEx(handle_, origin.x, origin.y, &previous);
  return previous;
}

CvoPoint CvoDC::OffsetViewportOrg(const CvoPoint& delta) {
  return OffsetViewportOrg(delta.x, delta.y);
}

CvoPoint CvoDC::OffsetViewportOrg(int dx, int dy) {
  CvoPoint previous;
  OffsetViewportOrgEx(handle_, dx, dy, &previous);
  return previous;
}

// GDI changes the extents only in MM_ISOTROPIC and MM_ANISOTROPIC; in the other mapping modes this
// has no effect.
CvoSize CvoDC::SetWindowExt(const CvoSize& extent) {
  CvoSize previous;
  SetWindowExtEx(handle_, extent.cx, extent.cy, &previous);
  return previous;
}

CvoSize CvoDC::SetViewportExt(const CvoSize& extent) {
  CvoSize previous;
  SetViewportExtEx(handle_, extent.cx, extent.cy, &previous);
  return previous;
}

CvoPoint CvoDC::GetWindowOrg() const {
  CvoPoint origin;
  GetWindowOrgEx(handle_, &origin);
  return origin;
}

CvoPoint CvoDC::GetViewportOrg() const {
  CvoPoint origin;
  GetViewportOrgEx(handle_, &origin);
  return origin;
}

CvoSize CvoDC::GetWindowExt() const {
  CvoSize extent;
  GetWindowExtEx(handle_, &extent);
  return extent;
}

CvoSize CvoDC::GetViewportExt() const {
  CvoSize extent;
  GetViewportExtEx(handle_, &extent);
  return extent;
}

// A RECT lays out left, top, right, bottom, so it can be passed as two points.
void CvoDC::DPtoLP(RECT* rect) const { ::DPtoLP(handle_, reinterpret_cast<POINT*>(rect), 2); }

void CvoDC::LPtoDP(RECT* rect) const { ::LPtoDP(handle_, reinterpret_cast<POINT*>(rect), 2); }

CvoRect CvoDC::GetClipBox() const {
  CvoRect box;
  ::GetClipBox(handle_, &box);
  return box;
}

int CvoDC::GetDeviceCaps(int index) const { return ::GetDeviceCaps(handle_, index); }

void CvoDC::DrawText(const std::string& text, RECT* rect, UINT format) {
  ::DrawTextA(handle_, text.data(), static_cast<int>(text.size()), rect, format);
}

CvoPaintDC::CvoPaintDC(HWND window) : CvoDC(nullptr, false), window_(window), paint_() {
  // Assigned here, not through the base constructor, because BeginPaint fills paint_, which is
  // constructed after the base.
  handle_ = BeginPaint(window_, &paint_);
}

CvoPaintDC::CvoPaintDC(const CWindow& window) : CvoPaintDC(window.m_hWnd) {}

CvoPaintDC::~CvoPaintDC() {
  ReleaseAttached();
  EndPaint(window_, &paint_);
}

CvoWindowDC::CvoWindowDC(HWND window) : CvoDC(GetWindowDC(window), false), window_(window) {}

CvoWindowDC::~CvoWindowDC() {
  ReleaseAttached();
  ReleaseDC(window_, handle_);
}

CvoScreenDC::CvoScreenDC() : CvoWindowDC(GetDesktopWindow()) {}

CvoMemoryDC::CvoMemoryDC(const CvoDC* model) : CvoDC(nullptr, false) {
  // Sets own_, so the base destructor deletes the DC. A new memory DC holds a 1 by 1 monochrome
  // bitmap until another is selected.
  CreateCompatible(model ? model->GetHandle() : nullptr);
}
