#include "vo/stream/CvoLockBytesStream.h"

#include <algorithm>

#include "vo/stream/StreamMoves.h"

namespace {
constexpr ULONGLONG kMaxSize = 0xFFFFFFFF;

ULARGE_INTEGER At(ULONG offset) {
  ULARGE_INTEGER at;
  at.QuadPart = offset;
  return at;
}
}  // namespace

CvoLockBytesStream::~CvoLockBytesStream() {
  if (lockBytes_) lockBytes_->Flush();
}

void CvoLockBytesStream::Attach(ILockBytes* lockBytes) {
  lockBytes_.Attach(lockBytes, true);
  position_ = 0;
  size_ = 0;
  STATSTG stat = {};
  if (lockBytes_ && SUCCEEDED(lockBytes_->Stat(&stat, STATFLAG_NONAME)))
    size_ = static_cast<ULONG>(std::min(stat.cbSize.QuadPart, kMaxSize));
}

ULONG CvoLockBytesStream::Advance(ULONG done, ULONG count) {
  // An ILockBytes that reports more than it was given counts as all.
  done = std::min(done, count);
  position_ = static_cast<ULONG>(std::min<ULONGLONG>(ULONGLONG(position_) + done, kMaxSize));
  size_ = std::max(size_, position_);
  return done;
}

// Wine's ReadAt answers a short read with STG_E_READFAULT and the partial
// count, and a read past the end with E_FAIL and the count untouched;
// Windows answers S_OK with the partial count. Only the count tells.
STDMETHODIMP CvoLockBytesStream::Read(void* buffer, ULONG count, ULONG* countRead) {
  ULONG got = 0;
  lockBytes_->ReadAt(At(position_), buffer, count, &got);
  got = Advance(got, count);
  if (countRead != nullptr) *countRead = got;
  return got == count ? S_OK : VO_E_ENDOFSTREAM;
}

STDMETHODIMP CvoLockBytesStream::Write(const void* buffer, ULONG count, ULONG* countWritten) {
  ULONG put = 0;
  lockBytes_->WriteAt(At(position_), buffer, count, &put);
  put = Advance(put, count);
  if (countWritten != nullptr) *countWritten = put;
  return put == count ? S_OK : E_FAIL;
}

STDMETHODIMP CvoLockBytesStream::Seek(LARGE_INTEGER move, DWORD origin,
                                      ULARGE_INTEGER* newPosition) {
  position_ = StreamMoves::Target(position_, size_, move, origin);
  if (newPosition != nullptr) newPosition->QuadPart = position_;
  return S_OK;
}

STDMETHODIMP CvoLockBytesStream::SetSize(ULARGE_INTEGER newSize) {
  const HRESULT hr = lockBytes_->SetSize(newSize);
  if (SUCCEEDED(hr)) {
    size_ = static_cast<ULONG>(std::min(newSize.QuadPart, kMaxSize));
    position_ = std::min(position_, size_);
  }
  return hr;
}

STDMETHODIMP CvoLockBytesStream::Flush() {
  lockBytes_->Flush();
  return S_OK;
}
