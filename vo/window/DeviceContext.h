// Scoped device contexts. Each wrapper gives its DC back with the platform's
// counterpart of the call that got it; only a DC made by CreateCompatible is
// owned and deleted.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "vo/window/Geometry.h"

class CWindow;
class CvoDC;

// An object that lives as long as a DC: the DC releases it (with itself, while
// it is still valid) and then deletes it.
class IvoDCAttachment {
public:
  virtual ~IvoDCAttachment() = default;
  virtual void Release(CvoDC* dc) = 0;
};

class CvoDC {
public:
  // Owns the DC only when `handle` is not null and `own` is true.
  CvoDC(HDC handle, bool own);
  CvoDC(const CvoDC&) = delete;
  CvoDC& operator=(const CvoDC&) = delete;
  virtual ~CvoDC();
  virtual bool GetFlag() const;

  HDC GetHandle() const { return handle_; }
  // Deletes an owned DC first; owns the new one.
  void CreateCompatible(HDC model);
  // The DC takes ownership; released in the order attached.
  void Attach(IvoDCAttachment* object);

  // Each returns the previous value.
  CvoPoint SetWindowOrg(const CvoPoint& origin);
  CvoPoint SetWindowOrg(int x, int y);
  CvoPoint SetViewportOrg(const CvoPoint& origin);
  CvoPoint OffsetViewportOrg(const CvoPoint& delta);
  CvoPoint OffsetViewportOrg(int dx, int dy);
  CvoSize SetWindowExt(const CvoSize& extent);
  CvoSize SetViewportExt(const CvoSize& extent);

  CvoPoint GetWindowOrg() const;
  CvoPoint GetViewportOrg() const;
  CvoSize GetWindowExt() const;
  CvoSize GetViewportExt() const;

  // Both corners converted in place; the result is not normalised.
  void DPtoLP(RECT* rect) const;
  void LPtoDP(RECT* rect) const;
  CvoRect GetClipBox() const;
  int GetDeviceCaps(int index) const;
  void DrawText(const std::string& text, RECT* rect, UINT format);

protected:
  // Each derived destructor calls it before it gives its DC back.
  void ReleaseAttached();

  HDC handle_;
  bool flag_ = false;
  bool own_;

private:
  std::vector<IvoDCAttachment*> attached_;
};

// BeginPaint on construction, EndPaint on destruction.
class CvoPaintDC : public CvoDC {
public:
  explicit CvoPaintDC(HWND window);
  explicit CvoPaintDC(const CWindow& window);
  ~CvoPaintDC() override;

  const PAINTSTRUCT& GetPaintInfo() const { return paint_; }

private:
  HWND window_;
  PAINTSTRUCT paint_;
};

// The whole window's DC (GetWindowDC), released with ReleaseDC.
class CvoWindowDC : public CvoDC {
public:
  explicit CvoWindowDC(HWND window);
  ~CvoWindowDC() override;

private:
  HWND window_;
};

// The desktop window's DC.
class CvoScreenDC : public CvoWindowDC {
public:
  CvoScreenDC();
};

// An owned memory DC compatible with `model` (the screen when null).
class CvoMemoryDC : public CvoDC {
public:
  explicit CvoMemoryDC(const CvoDC* model);
};
