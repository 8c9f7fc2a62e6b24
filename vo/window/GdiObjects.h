// Scoped GDI objects. A wrapper owns exactly what its constructor or one of
// its Create operations made; a borrowed handle is never deleted.
#pragma once

#include <windows.h>

#include "vo/window/Geometry.h"

class CvoDC;
struct IvoStream;

class CvoGDIObj {
public:
  CvoGDIObj() : handle_(nullptr), own_(true) {}
  CvoGDIObj(HGDIOBJ handle, bool own) : handle_(handle), own_(own) {}
  CvoGDIObj(const CvoGDIObj&) = delete;
  CvoGDIObj& operator=(const CvoGDIObj&) = delete;
  virtual ~CvoGDIObj();

  HGDIOBJ GetHandle() const { return handle_; }

protected:
  // Stores a newly made object (null when making it failed), deleting the
  // one held before if it was owned; the wrapper owns the new one.
  void Replace(HGDIOBJ made);

  HGDIOBJ handle_;
  bool own_;
};

class CvoBrush : public CvoGDIObj {
public:
  explicit CvoBrush(COLORREF colour);
  HBRUSH GetBrush() const { return static_cast<HBRUSH>(handle_); }
};

class CvoRgn : public CvoGDIObj {
public:
  explicit CvoRgn(const RECT* rect);
  void Create(const RECT* rect);
  HRGN GetRgn() const { return static_cast<HRGN>(handle_); }
};

class CvoBitmap : public CvoGDIObj {
public:
  CvoBitmap() = default;
  CvoBitmap(const CvoDC* model, const CvoSize* size);
  CvoBitmap(HBITMAP handle, bool own) : CvoGDIObj(handle, own) {}

  void CreateCompatible(HDC model, const CvoSize* size);
  void CreateCompatible(HDC model, int cx, int cy);
  HBITMAP GetBitmap() const { return static_cast<HBITMAP>(handle_); }

  // Records (GdiRecords.cpp). Save writes the bitmap record at the stream's
  // position, the empty record for a null bitmap; a bitmap it cannot
  // describe or a write that falls short throws CvoStreamException.
  void Save(IvoStream* stream) const;
  // Reads a bitmap record. The empty record leaves the object as it was;
  // otherwise the object takes and owns the new bitmap, deleting an owned
  // old one. A refused record throws CvoStreamException, one cut short
  // CvoEndOfStreamException, and both leave the object as it was.
  void Load(IvoStream* stream);
};

// An icon is destroyed with DestroyIcon when ownIcon is true, and never
// reaches DeleteObject.
class CvoIcon : public CvoGDIObj {
public:
  CvoIcon() : CvoGDIObj(nullptr, false) {}
  CvoIcon(HICON icon, bool ownIcon) : CvoGDIObj(icon, false), ownIcon_(ownIcon) {}
  ~CvoIcon() override;

  HICON GetIcon() const { return static_cast<HICON>(handle_); }

  // The icon record: present, then fIcon, the hot spot and the mask and
  // colour bitmap records (an icon without a colour bitmap has the empty
  // record there). A record without an icon leaves the object as it was;
  // otherwise the object takes and owns the new icon, destroying an owned
  // old one. Errors as CvoBitmap's.
  void Save(IvoStream* stream) const;
  void Load(IvoStream* stream);

protected:
  bool ownIcon_ = false;
};
