// What the list pages on template 107 (general information, memory
// manager) set up alike.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include "vo/window/FlickerFreeWnd.h"

// A 16 x 16 masked image list holding the icons `ids` in order, each found
// through the resource chain; the caller owns it.
CImageList* CreateIconList(const UINT* ids, int count, int initial, int grow);

// Both paint double-buffered: the list on the window colour, its header (the
// list's child with id 0) on the painter's default.
void AttachListPainters(CListCtrl& list, CvoFlickerFreeWnd& listPainter,
                        CvoFlickerFreeWnd& headerPainter);
