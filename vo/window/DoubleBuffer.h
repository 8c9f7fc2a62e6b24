// The per-thread paint cache behind double-buffered painting.
//
// Each user-interface thread that paints through it has one cache: a record
// of how large each of its double-buffered windows has been painted, and a
// stack of slots, one per level of nested painting, each with one bitmap
// large enough for the largest of those windows. One process-wide manager
// maps threads to caches; that map is the only locked data. A cache, its
// records and slots are touched only by their own thread.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <vector>

#include "vo/stream/SyncObjects.h"
#include "vo/window/DeviceContext.h"
#include "vo/window/GdiObjects.h"

class CvoPaintCacheProbe;

// How large a window has been painted. widest and tallest mark the record
// whose cx, or cy, was the largest of the cache at the last reallocation.
struct WindowExtent {
  bool widest = false;
  bool tallest = false;
  LONG cx = 0;
  LONG cy = 0;
};

struct DoubleBufferSlot {
  DWORD bitsPerPixel = 0;  // the screen's, when the bitmap was made
  DWORD planes = 0;
  HGDIOBJ previousBitmap = nullptr;  // displaced from the memory DC
  std::unique_ptr<CvoBitmap> bitmap;
  std::unique_ptr<CvoMemoryDC> memoryDC;  // only while the slot is in use
  CvoDC* target = nullptr;
  CvoRect logicalClip;  // in the target's logical units
  CvoRect deviceClip;   // in the target's device units
  CvoSize bitmapSize;
};

class CvoDoubleBufferCache {
public:
  CvoDoubleBufferCache() = default;
  CvoDoubleBufferCache(const CvoDoubleBufferCache&) = delete;
  CvoDoubleBufferCache& operator=(const CvoDoubleBufferCache&) = delete;
  ~CvoDoubleBufferCache();

  // Starts a paint of `window` into `target`: the returned DC (owned by the
  // cache) has the target's coordinate system and is clipped to the
  // target's clip box within the window's client area. Calls pair and nest
  // with EndPaint, which copies what was drawn to the target and gives the
  // target back the state it had.
  CvoMemoryDC* BeginPaint(HWND window, CvoDC* target);
  // May delete the cache (when its last record went while this paint was
  // open): the caller touches nothing of it afterwards.
  void EndPaint();
  // Forgets the window's record; with no record left the thread's cache is
  // deleted, at once or by the EndPaint of the last open paint. The caller
  // touches nothing of the cache afterwards.
  void ReleaseWindow(HWND window);

private:
  friend class CvoPaintCacheProbe;

  WindowExtent& AddWindow(HWND window);
  static bool MatchesFormat(const DoubleBufferSlot& slot, const CvoDC& target);
  void ReallocateSlot(DoubleBufferSlot& slot);

  std::map<HWND, std::unique_ptr<WindowExtent>> windows_;
  std::vector<std::unique_ptr<DoubleBufferSlot>> slots_;
  size_t next_ = 0;  // the slots before it are in use
  unsigned reallocations_ = 0;  // read by the tests' probe only
};

class CvoDoubleBufferManager {
public:
  CvoDoubleBufferManager() = default;
  CvoDoubleBufferManager(const CvoDoubleBufferManager&) = delete;
  CvoDoubleBufferManager& operator=(const CvoDoubleBufferManager&) = delete;
  ~CvoDoubleBufferManager();

  // The calling thread's cache, made on first use.
  CvoDoubleBufferCache* GetCacheForCurrentThread();
  // The calling thread's cache, or null; makes none.
  CvoDoubleBufferCache* FindCacheForCurrentThread();
  // Deletes the calling thread's cache, if any.
  void RemoveCacheForCurrentThread();

private:
  friend class CvoPaintCacheProbe;
  friend class CvoDoubleBufferCache;
  friend CvoDoubleBufferCache* GetPaintCache();
  friend void ReleasePaintCacheWindow(HWND window);

  std::map<DWORD, CvoDoubleBufferCache*> caches_;  // owned
  CvoCS lock_;

  // The one manager of the process, made when the module is loaded.
  static CvoDoubleBufferManager instance_;
};

// The calling thread's cache.
CvoDoubleBufferCache* GetPaintCache();
// Releases the window's record in the calling thread's cache, if the thread
// has one.
void ReleasePaintCacheWindow(HWND window);
