/*
 * Builds the icon image list and attaches the flicker-free painters that two list pages share,
 * each function a single call made while the page is set up.
 */
#include "ListPageParts.h"

CImageList* CreateIconList(const UINT* ids, int count, int initial, int grow) {
  auto* images = new CImageList;
  images->Create(16, 16, ILC_MASK, initial, grow);
  for (int i = 0; i < count; ++i) {
    const HINSTANCE holder = AfxFindResourceHandle(MAKEINTRESOURCEA(ids[i]), RT_GROUP_ICON);
    // LoadIcon returns shared icons and the image list copies their pixels, so no icon is
    // destroyed here.
    images->Add(::LoadIconA(holder, MAKEINTRESOURCEA(ids[i])));
  }
  return images;
}

void AttachListPainters(CListCtrl& list, CvoFlickerFreeWnd& listPainter,
                        CvoFlickerFreeWnd& headerPainter) {
  listPainter.SubclassWindow(list.GetSafeHwnd());
  listPainter.SetBkSysColor(COLOR_WINDOW);
  if (const HWND header = ::GetDlgItem(list.GetSafeHwnd(), 0)) headerPainter.SubclassWindow(header);
}
