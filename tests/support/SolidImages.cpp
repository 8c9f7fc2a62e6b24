/*
 * Builds one-colour images from GDI bitmaps: a filled colour bitmap and an all-zero mask are
 * combined into image list entries or an icon. The bitmaps are only ingredients, deleted once
 * copied.
 */
#include "SolidImages.h"

namespace {
constexpr int kSide = 16;

HBITMAP MakeSolidBitmap(COLORREF colour) {
  HDC screen = GetDC(nullptr);
  // Made from the screen DC: a fresh memory DC holds a monochrome bitmap, so one compatible with
  // it would have no colour.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, kSide, kSide);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  HBRUSH brush = CreateSolidBrush(colour);
  const RECT all = {0, 0, kSide, kSide};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  SelectObject(dc, previous);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

// All bits 0: every pixel opaque.
HBITMAP MakeOpaqueMask() {
  // At one bit per pixel a row of 16 takes exactly one WORD.
  const WORD rows[kSide] = {};
  return CreateBitmap(kSide, kSide, 1, 1, rows);
}
}  // namespace

HIMAGELIST MakeSolidImageList(std::initializer_list<COLORREF> colours) {
  HIMAGELIST list = ImageList_Create(kSide, kSide, ILC_COLOR24 | ILC_MASK,
                                     static_cast<int>(colours.size()), 0);
  HBITMAP mask = MakeOpaqueMask();
  for (COLORREF colour : colours) {
    HBITMAP image = MakeSolidBitmap(colour);
    ImageList_Add(list, image, mask);
    DeleteObject(image);
  }
  DeleteObject(mask);
  return list;
}

HICON MakeSolidIcon(COLORREF colour) {
  ICONINFO info = {};
  info.fIcon = TRUE;
  info.hbmColor = MakeSolidBitmap(colour);
  info.hbmMask = MakeOpaqueMask();
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return icon;
}
