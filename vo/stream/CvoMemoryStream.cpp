/*
 * Keeps a stream's bytes in one memory block, described by a start, an end and a position pointer
 * that must be renewed together whenever the block moves. Write asks Grow for room when its bytes
 * do not fit; Grow and SetSize both rely on Resize, which handles the two kinds of memory. The
 * attach and detach methods pass ownership of the block in or out and then notify a derived class
 * through OnBufferReplaced.
 */
#include "vo/stream/CvoMemoryStream.h"

#include <malloc.h>

#include <algorithm>
#include <cstring>

#include "vo/stream/StreamMoves.h"

CvoMemoryStream::~CvoMemoryStream() { ReleaseBuffer(); }

// The mode flag survives, so a later write allocates the same kind of memory again.
void CvoMemoryStream::ReleaseBuffer() {
  if (useHGlobal_) {
    if (hGlobal_ != nullptr) {
      GlobalUnlock(hGlobal_);
      GlobalFree(hGlobal_);
    }
  } else {
    free(start_);
  }
  Empty();
}

bool CvoMemoryStream::Resize(ULONG size) {
  // Taken as an offset before the block can move, because position_ means nothing in a new block.
  const ULONG kept = offset();
  const ULONG oldSize = this->size();
  BYTE* start = nullptr;
  if (!useHGlobal_) {
    start = static_cast<BYTE*>(start_ != nullptr ? realloc(start_, size) : malloc(size));
    // A failed realloc leaves the old block valid, and no member has changed yet.
    if (start == nullptr) return false;
  } else if (hGlobal_ == nullptr) {
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, size);
    if (handle == nullptr) return false;
    start = static_cast<BYTE*>(GlobalLock(handle));
    if (start == nullptr) {
      GlobalFree(handle);
      return false;
    }
    hGlobal_ = handle;
  } else {
    // A locked block cannot be moved, which could keep it from growing.
    GlobalUnlock(hGlobal_);
    HGLOBAL handle = GlobalReAlloc(hGlobal_, size, GMEM_MOVEABLE);
    if (handle == nullptr) {
      // The old block is still valid; it may only have moved while unlocked.
      start = static_cast<BYTE*>(GlobalLock(hGlobal_));
      start_ = start;
      end_ = start + oldSize;
      position_ = start + kept;
      return false;
    }
    hGlobal_ = handle;
    start = static_cast<BYTE*>(GlobalLock(handle));
    if (start == nullptr) {
      GlobalFree(handle);
      Empty();
      return false;
    }
  }
  start_ = start;
  end_ = start + size;
  // Shrinking pulls the position back to the new end: 100 becomes 40 when the size becomes 40.
  position_ = start + std::min(kept, size);
  return true;
}

void CvoMemoryStream::AttachBuffer(void* block, unsigned long size) {
  // This must come before the mode changes, since the flag decides how the old block is freed.
  ReleaseBuffer();
  useHGlobal_ = false;
  start_ = position_ = static_cast<BYTE*>(block);
  end_ = start_ + (size == 0xFFFFFFFFUL ? _msize(block) : size);
  OnBufferReplaced();
}

void CvoMemoryStream::AttachHGlobal(HGLOBAL handle) {
  ReleaseBuffer();
  useHGlobal_ = true;
  hGlobal_ = handle;
  start_ = position_ = static_cast<BYTE*>(GlobalLock(handle));
  end_ = start_ != nullptr ? start_ + GlobalSize(handle) : nullptr;
  OnBufferReplaced();
}

void* CvoMemoryStream::DetachBuffer() {
  if (useHGlobal_) return nullptr;
  void* block = start_;
  // Empty rather than ReleaseBuffer: the block now belongs to the caller and must not be freed
  // here.
  Empty();
  OnBufferReplaced();
  return block;
}

HGLOBAL CvoMemoryStream::DetachHGlobal() {
  if (!useHGlobal_ || hGlobal_ == nullptr) return nullptr;
  HGLOBAL handle = hGlobal_;
  GlobalUnlock(handle);
  Empty();
  OnBufferReplaced();
  return handle;
}

STDMETHODIMP CvoMemoryStream::Read(void* buffer, ULONG count, ULONG* countRead) {
  // With 3 bytes left and 8 asked for, 3 are copied and the result is VO_E_ENDOFSTREAM.
  const ULONG n = std::min(count, static_cast<ULONG>(end_ - position_));
  // Without a buffer the pointers are null, so memcpy is skipped.
  if (n != 0) {
    std::memcpy(buffer, position_, n);
    position_ += n;
  }
  if (countRead != nullptr) *countRead = n;
  return n == count ? S_OK : VO_E_ENDOFSTREAM;
}

STDMETHODIMP CvoMemoryStream::Write(const void* buffer, ULONG count, ULONG* countWritten) {
  if (count > static_cast<ULONG>(end_ - position_) && !Grow(count)) {
    if (countWritten != nullptr) *countWritten = 0;
    return E_FAIL;
  }
  if (count != 0) {
    std::memcpy(position_, buffer, count);
    position_ += count;
  }
  if (countWritten != nullptr) *countWritten = count;
  return S_OK;
}

bool CvoMemoryStream::Grow(ULONG count) {
  // 64 bits: offset + count must not wrap into a buffer that seems to fit,
  // nor the doubling reach 0.
  const ULONGLONG needed = ULONGLONG(offset()) + count;
  const ULONGLONG oldSize = size();
  // With size 64, position 60 and 100 bytes to write, 160 are needed: 128 is too small, so the
  // capacity becomes 256 and bytes 160 to 255 are cleared.
  ULONGLONG capacity = oldSize != 0 ? 2 * oldSize : 64;
  while (capacity < needed) capacity *= 2;
  if (capacity > kMaxSize || !Resize(static_cast<ULONG>(capacity))) return false;
  // The bytes the write will not cover.
  std::memset(start_ + needed, 0, static_cast<size_t>(capacity - needed));
  return true;
}

STDMETHODIMP CvoMemoryStream::Seek(LARGE_INTEGER move, DWORD origin,
                                   ULARGE_INTEGER* newPosition) {
  position_ = start_ + StreamMoves::Target(offset(), size(), move, origin);
  if (newPosition != nullptr) newPosition->QuadPart = offset();
  return S_OK;
}

STDMETHODIMP CvoMemoryStream::SetSize(ULARGE_INTEGER newSize) {
  if (newSize.QuadPart > kMaxSize) return E_FAIL;
  const ULONG size = newSize.LowPart;
  // Resize does not accept 0, so an empty stream is one without a block.
  if (size == 0) {
    ReleaseBuffer();
    return S_OK;
  }
  const ULONG oldSize = this->size();
  if (!Resize(size)) return E_FAIL;
  // Resize leaves the added bytes unset; going from 64 to 100 clears bytes 64 to 99.
  if (size > oldSize) std::memset(start_ + oldSize, 0, size - oldSize);
  return S_OK;
}
