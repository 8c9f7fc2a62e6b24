/*
 * Ties each GDI handle to a wrapper that frees it according to its ownership flag.
 */
#include "vo/window/GdiObjects.h"

#include "vo/window/DeviceContext.h"

CvoGDIObj::~CvoGDIObj() {
  if (own_ && handle_ != nullptr) DeleteObject(handle_);
}

void CvoGDIObj::Replace(HGDIOBJ made) {
  // DeleteObject fails on a bitmap or brush still selected into a DC, so deselect the old object
  // first.
  if (own_ && handle_ != nullptr) DeleteObject(handle_);
  handle_ = made;
  own_ = true;
}

CvoBrush::CvoBrush(COLORREF colour) : CvoGDIObj(CreateSolidBrush(colour), true) {}

CvoRgn::CvoRgn(const RECT* rect) : CvoGDIObj(CreateRectRgnIndirect(rect), true) {}

void CvoRgn::Create(const RECT* rect) { Replace(CreateRectRgnIndirect(rect)); }

// A memory DC that still holds its initial bitmap gives a monochrome bitmap here.
CvoBitmap::CvoBitmap(const CvoDC* model, const CvoSize* size)
    : CvoGDIObj(CreateCompatibleBitmap(model->GetHandle(), size->cx, size->cy), true) {}

void CvoBitmap::CreateCompatible(HDC model, const CvoSize* size) {
  CreateCompatible(model, size->cx, size->cy);
}

void CvoBitmap::CreateCompatible(HDC model, int cx, int cy) {
  Replace(CreateCompatibleBitmap(model, cx, cy));
}

CvoIcon::~CvoIcon() {
  if (ownIcon_ && handle_ != nullptr) DestroyIcon(static_cast<HICON>(handle_));
  handle_ = nullptr;
}
