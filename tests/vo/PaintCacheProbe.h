// What the tests read of the paint-cache manager and its caches, and of a
// popup button. The library names this class as a friend; only the tests
// define it.
#pragma once

#include <windows.h>

#include <vector>

#include "vo/window/DoubleBuffer.h"

class CvoPopupButton;

class CvoPaintCacheProbe {
public:
  struct Record {
    HWND window;
    LONG cx;
    LONG cy;
    bool widest;
    bool tallest;
  };
  struct Slot {
    HBITMAP bitmap;  // null when the slot has none
    CvoSize bitmapSize;
    DWORD bitsPerPixel;
    DWORD planes;
    bool inUse;
    CvoRect deviceClip;
  };

  static size_t CacheCount();
  // The calling thread's cache, or null; makes none.
  static CvoDoubleBufferCache* ThreadCache();

  static std::vector<Record> Records(const CvoDoubleBufferCache* cache);
  static std::vector<Slot> Slots(const CvoDoubleBufferCache* cache);
  static unsigned Reallocations(const CvoDoubleBufferCache* cache);
  // Under Wine every paint DC has the screen's format: the only way to make
  // a slot's format differ.
  static void SetBitsPerPixel(CvoDoubleBufferCache* cache, size_t slot, DWORD bitsPerPixel);

  // A popup button's animation frame, its timers (0 when not running) and
  // its tracking count.
  static int Frame(const CvoPopupButton& button);
  static UINT_PTR HoverTimer(const CvoPopupButton& button);
  static UINT_PTR AnimationTimer(const CvoPopupButton& button);
  static UINT_PTR TrackingTimer(const CvoPopupButton& button);
  static int TrackingCount(const CvoPopupButton& button);
  // Its tool tip's window; null without one.
  static HWND ToolTipWindow(const CvoPopupButton& button);
};
