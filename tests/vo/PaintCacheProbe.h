// What the tests read of the paint-cache manager and its caches. The library
// names this class as a friend; only the tests define it.
#pragma once

#include <windows.h>

#include <vector>

#include "vo/window/DoubleBuffer.h"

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
};
