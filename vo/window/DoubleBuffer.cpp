/*
 * Lets a window paint into an off-screen bitmap that is then copied to the target in one blit, and
 * reuses the bitmaps between paints. Each thread has its own cache, found through a locked map;
 * its slots work as a stack, so nested paints must end in reverse order. The cache records a size
 * per window, and a new bitmap takes the greatest width and height recorded. Once the last record
 * is released and no paint is open, the cache is deleted.
 */
#include "vo/window/DoubleBuffer.h"

#include "vo/window/ScopedLock.h"

CvoDoubleBufferManager CvoDoubleBufferManager::instance_;

CvoDoubleBufferCache::~CvoDoubleBufferCache() = default;

CvoMemoryDC* CvoDoubleBufferCache::BeginPaint(HWND window, CvoDC* target) {
  if (next_ == slots_.size()) slots_.push_back(std::make_unique<DoubleBufferSlot>());
  DoubleBufferSlot& slot = *slots_[next_++];

  CvoRect client;
  GetClientRect(window, &client);
  slot.target = target;

  // GetClipBox answers in logical units. The area is kept in device units too: the first limits
  // the drawing, the second sizes the bitmap and places the blit.
  slot.logicalClip = target->GetClipBox();
  slot.logicalClip.Normalize();
  slot.deviceClip = slot.logicalClip;
  target->LPtoDP(&slot.deviceClip);
  slot.deviceClip.Normalize();

  CvoRect logicalClient = client;
  target->DPtoLP(&logicalClient);
  slot.logicalClip.Intersect(&logicalClient);
  // The client rectangle is used directly as device units, so the target's device origin must be
  // the corner of the client area.
  slot.deviceClip.Intersect(&client);
  const CvoSize size = slot.deviceClip.Size();

  // A record is compared with the client size but keeps the painted size.
  auto found = windows_.find(window);
  WindowExtent& extent = found != windows_.end() ? *found->second : AddWindow(window);
  bool reallocate = false;
  // The window has shrunk below its record. A record of 800, a client width of 500 and a painted
  // width of 200 give 200; if this window was marked widest, the bitmap is made anew.
  if (extent.cx > client.Width()) {
    reallocate = reallocate || extent.widest;
    extent.cx = size.cx;
  }
  if (extent.cx < size.cx) extent.cx = size.cx;
  if (extent.cy > client.Height()) {
    reallocate = reallocate || extent.tallest;
    extent.cy = size.cy;
  }
  if (extent.cy < size.cy) extent.cy = size.cy;

  if (!slot.bitmap || slot.bitmap->GetHandle() == nullptr || slot.bitmapSize.cx < size.cx ||
      slot.bitmapSize.cy < size.cy || !MatchesFormat(slot, *target))
    reallocate = true;
  if (reallocate) ReallocateSlot(slot);

  const HDC targetDC = target->GetHandle();
  // Undone by RestoreDC in EndPaint, which goes back one level, so saves made on the target in
  // between must be balanced.
  SaveDC(targetDC);

  slot.memoryDC = std::make_unique<CvoMemoryDC>(target);
  CvoMemoryDC& memory = *slot.memoryDC;
  const HDC memoryDC = memory.GetHandle();
  // Without a bitmap (it could not be made) the paint goes into the memory
  // DC's own and the next paint tries again.
  slot.previousBitmap = slot.bitmap && slot.bitmap->GetHandle()
                            ? SelectObject(memoryDC, slot.bitmap->GetHandle())
                            : nullptr;

  // Must precede the extents, which a fixed mapping mode would ignore. The copied extents and
  // origins then reproduce the target's mapping.
  SetMapMode(memoryDC, MM_ANISOTROPIC);
  memory.SetWindowExt(target->GetWindowExt());
  memory.SetWindowOrg(target->GetWindowOrg());
  memory.SetViewportExt(target->GetViewportExt());
  memory.SetViewportOrg(target->GetViewportOrg());
  // Moves the corner of the painted area to the bitmap's (0, 0). With a clip starting at (100,
  // 40), device point (130, 60) lands on (30, 20).
  memory.OffsetViewportOrg(-slot.deviceClip.left, -slot.deviceClip.top);

  CvoRect clip = slot.logicalClip;
  // Clip regions are in device units, so this conversion has to follow the shift above.
  memory.LPtoDP(&clip);
  clip.Normalize();
  CvoRgn region(&clip);
  SelectClipRgn(memoryDC, region.GetRgn());
  return &memory;
}

// Ends the latest open paint. The memory DC is gone afterwards and the cache may be too, so the
// caller must keep neither pointer.
void CvoDoubleBufferCache::EndPaint() {
  DoubleBufferSlot& slot = *slots_[--next_];
  CvoDC& target = *slot.target;
  CvoMemoryDC& memory = *slot.memoryDC;
  // With both mappings reset to pixels, the device rectangle serves as blit coordinates; RestoreDC
  // then brings back the target's own mapping.
  for (CvoDC* dc : {&target, static_cast<CvoDC*>(&memory)}) {
    dc->SetViewportOrg(CvoPoint(0, 0));
    dc->SetWindowOrg(0, 0);
    SetMapMode(dc->GetHandle(), MM_TEXT);
  }
  const CvoRect& clip = slot.deviceClip;
  BitBlt(target.GetHandle(), clip.left, clip.top, clip.Width(), clip.Height(), memory.GetHandle(),
         0, 0, SRCCOPY);
  RestoreDC(target.GetHandle(), -1);

  // The bitmap stays in its slot after this DC is gone, and must be deselected before it can be
  // selected elsewhere or deleted.
  if (slot.previousBitmap != nullptr) SelectObject(memory.GetHandle(), slot.previousBitmap);
  slot.previousBitmap = nullptr;
  slot.memoryDC.reset();
  slot.target = nullptr;

  // The last record went while this paint was open.
  if (next_ == 0 && windows_.empty()) CvoDoubleBufferManager::instance_.RemoveCacheForCurrentThread();
}

void CvoDoubleBufferCache::ReleaseWindow(HWND window) {
  auto found = windows_.find(window);
  if (found == windows_.end()) return;
  const bool shrink = found->second->widest || found->second->tallest;
  windows_.erase(found);

  // Slots in use keep their bitmaps: live memory DCs have them selected.
  if (shrink && next_ != slots_.size()) {
    // Keeps one free slot, refitted to the remaining windows: with four slots and one in use, slot
    // 1 is reallocated and slots 2 and 3 go.
    slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(next_) + 1, slots_.end());
    ReallocateSlot(*slots_[next_]);
  }
  // Deletes this cache; with a paint open, its EndPaint does.
  if (windows_.empty() && next_ == 0) CvoDoubleBufferManager::instance_.RemoveCacheForCurrentThread();
}

WindowExtent& CvoDoubleBufferCache::AddWindow(HWND window) {
  auto& extent = windows_[window];
  extent = std::make_unique<WindowExtent>();
  return *extent;
}

bool CvoDoubleBufferCache::MatchesFormat(const DoubleBufferSlot& slot, const CvoDC& target) {
  return slot.bitsPerPixel == static_cast<DWORD>(target.GetDeviceCaps(BITSPIXEL)) &&
         slot.planes == static_cast<DWORD>(target.GetDeviceCaps(PLANES));
}

void CvoDoubleBufferCache::ReallocateSlot(DoubleBufferSlot& slot) {
  ++reallocations_;
  slot.bitmap.reset();
  slot.bitmapSize = CvoSize();
  // There is no size to fit, so the slot stays without a bitmap until a BeginPaint needs one.
  if (windows_.empty()) return;

  // Ties stay with the lowest window handle: the map is ordered by it.
  WindowExtent* widest = nullptr;
  WindowExtent* tallest = nullptr;
  // Leaves exactly one widest and one tallest mark. Records of 300 x 900 and 800 x 200 give a
  // bitmap of 800 x 900, with one mark on each window.
  for (auto& entry : windows_) {
    WindowExtent& extent = *entry.second;
    if (widest == nullptr) {
      extent.widest = extent.tallest = true;
      widest = tallest = &extent;
      continue;
    }
    extent.widest = extent.cx > widest->cx;
    if (extent.widest) {
      widest->widest = false;
      widest = &extent;
    }
    extent.tallest = extent.cy > tallest->cy;
    if (extent.tallest) {
      tallest->tallest = false;
      tallest = &extent;
    }
  }

  CvoScreenDC screen;
  slot.bitmapSize = CvoSize(widest->cx, tallest->cy);
  slot.bitmap = std::make_unique<CvoBitmap>(&screen, &slot.bitmapSize);
  slot.bitsPerPixel = static_cast<DWORD>(screen.GetDeviceCaps(BITSPIXEL));
  slot.planes = static_cast<DWORD>(screen.GetDeviceCaps(PLANES));
}

CvoDoubleBufferManager::~CvoDoubleBufferManager() {
  for (auto& entry : caches_) delete entry.second;
  caches_.clear();
}

CvoDoubleBufferCache* CvoDoubleBufferManager::GetCacheForCurrentThread() {
  CvoScopedLock lock(&lock_, INFINITE);
  const DWORD thread = GetCurrentThreadId();
  auto found = caches_.find(thread);
  if (found != caches_.end()) return found->second;
  auto cache = std::make_unique<CvoDoubleBufferCache>();
  // The unique_ptr keeps ownership until the map holds the pointer, so nothing leaks if emplace
  // throws.
  caches_.emplace(thread, cache.get());
  return cache.release();
}

CvoDoubleBufferCache* CvoDoubleBufferManager::FindCacheForCurrentThread() {
  CvoScopedLock lock(&lock_, INFINITE);
  auto found = caches_.find(GetCurrentThreadId());
  return found != caches_.end() ? found->second : nullptr;
}

// Acts on the calling thread's entry, so a cache removes itself only when its methods run on the
// thread that got it.
void CvoDoubleBufferManager::RemoveCacheForCurrentThread() {
  CvoScopedLock lock(&lock_, INFINITE);
  auto found = caches_.find(GetCurrentThreadId());
  if (found == caches_.end()) return;
  delete found->second;
  caches_.erase(found);
}

CvoDoubleBufferCache* GetPaintCache() {
  return CvoDoubleBufferManager::instance_.GetCacheForCurrentThread();
}

void ReleasePaintCacheWindow(HWND window) {
  // Looks up without creating: releasing a window on a thread that has no cache must not make one.
  if (CvoDoubleBufferCache* cache = CvoDoubleBufferManager::instance_.FindCacheForCurrentThread())
    cache->ReleaseWindow(window);
}
