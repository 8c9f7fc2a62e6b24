/*
 * Reaches private state of the paint caches and the popup button as a friend and hands the tests
 * copies of it. A test gets its thread's cache from ThreadCache and passes it to the other
 * functions. They use the pointer unchecked, so a null from ThreadCache must not be passed on.
 */
#include "PaintCacheProbe.h"

#include "afxcmn.h"
#include "vo/window/PopupButton.h"
#include "vo/window/ScopedLock.h"

size_t CvoPaintCacheProbe::CacheCount() {
  CvoDoubleBufferManager& manager = CvoDoubleBufferManager::instance_;
  // The lock keeps the list still while its size is read.
  CvoScopedLock lock(&manager.lock_, INFINITE);
  return manager.caches_.size();
}

CvoDoubleBufferCache* CvoPaintCacheProbe::ThreadCache() {
  return CvoDoubleBufferManager::instance_.FindCacheForCurrentThread();
}

std::vector<CvoPaintCacheProbe::Record> CvoPaintCacheProbe::Records(
    const CvoDoubleBufferCache* cache) {
  std::vector<Record> records;
  for (const auto& entry : cache->windows_) {
    const WindowExtent& e = *entry.second;
    records.push_back({entry.first, e.cx, e.cy, e.widest, e.tallest});
  }
  return records;
}

std::vector<CvoPaintCacheProbe::Slot> CvoPaintCacheProbe::Slots(const CvoDoubleBufferCache* cache) {
  std::vector<Slot> slots;
  // Slots are in use from the front: with `next_` at 2, slots 0 and 1 are. The bitmap handles
  // still belong to the cache, so callers must not delete them.
  for (size_t i = 0; i < cache->slots_.size(); ++i) {
    const DoubleBufferSlot& s = *cache->slots_[i];
    slots.push_back({s.bitmap ? s.bitmap->GetBitmap() : nullptr, s.bitmapSize, s.bitsPerPixel,
                     s.planes, i < cache->next_, s.deviceClip});
  }
  return slots;
}

unsigned CvoPaintCacheProbe::Reallocations(const CvoDoubleBufferCache* cache) {
  return cache->reallocations_;
}

void CvoPaintCacheProbe::SetBitsPerPixel(CvoDoubleBufferCache* cache, size_t slot,
                                         DWORD bitsPerPixel) {
  // Changes the recorded depth only, not the bitmap. `slot` must be below the number of slots;
  // nothing checks it.
  cache->slots_[slot]->bitsPerPixel = bitsPerPixel;
}

int CvoPaintCacheProbe::Frame(const CvoPopupButton& button) { return button.frame_; }

UINT_PTR CvoPaintCacheProbe::HoverTimer(const CvoPopupButton& button) {
  return button.hoverTimer_;
}

UINT_PTR CvoPaintCacheProbe::AnimationTimer(const CvoPopupButton& button) {
  return button.animationTimer_;
}

UINT_PTR CvoPaintCacheProbe::TrackingTimer(const CvoPopupButton& button) {
  return button.trackingTimer_;
}

int CvoPaintCacheProbe::TrackingCount(const CvoPopupButton& button) {
  return button.trackingCount_;
}

HWND CvoPaintCacheProbe::ToolTipWindow(const CvoPopupButton& button) {
  return button.toolTip_ ? button.toolTip_->m_hWnd : nullptr;
}
