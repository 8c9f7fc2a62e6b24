// Images of one colour each, built in code.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <initializer_list>

// A list of 16 x 16 images (ILC_COLOR24 | ILC_MASK, every pixel opaque), image
// i of colours[i]. The caller destroys it.
HIMAGELIST MakeSolidImageList(std::initializer_list<COLORREF> colours);
// A 16 x 16 opaque icon. The caller destroys it.
HICON MakeSolidIcon(COLORREF colour);
