/*
 * Implements a stream and lock bytes whose failures a test can choose. FakeStream keeps its data
 * in vectors and cuts writes off at a limit. FakeLockBytes logs its traffic and passes data calls
 * on to a real HGLOBAL object filled with a known pattern, altering only the answers to short
 * reads and Stat. Reference counts are there to be inspected and don't control lifetime.
 */
#include "StreamFakes.h"

#include <algorithm>
#include <cstring>

HRESULT FakeStream::QueryInterface(REFIID iid, void** ppv) {
  if (IsEqualIID(iid, __uuidof(IUnknown)) || IsEqualIID(iid, __uuidof(IvoStream))) {
    *ppv = static_cast<IvoStream*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

HRESULT FakeStream::Read(void* buffer, ULONG count, ULONG* countRead) {
  // All or nothing: with 2 bytes left, a read of 4 fails and the position stays, so a later read
  // of 2 still succeeds.
  if (readable_.size() - read_ < count) return E_FAIL;
  if (count != 0) std::memcpy(buffer, readable_.data() + read_, count);
  read_ += count;
  if (countRead != nullptr) *countRead = count;
  return S_OK;
}

HRESULT FakeStream::Write(const void* buffer, ULONG count, ULONG* countWritten) {
  // With a limit of 10 and 8 bytes stored, a write of 5 stores 2 and reports 2, even when the
  // answer is then E_FAIL.
  const ULONG room = limit_ - std::min<ULONG>(limit_, written_.size());
  const ULONG taken = std::min(room, count);
  const unsigned char* bytes = static_cast<const unsigned char*>(buffer);
  written_.insert(written_.end(), bytes, bytes + taken);
  if (countWritten != nullptr) *countWritten = taken;
  if (taken == count) return S_OK;
  return beyond_ == Beyond::Fail ? E_FAIL : S_OK;
}

// ---------------------------------------------------------------------------

ILockBytes* CreatePatternLockBytes(ULONG size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (block == nullptr) return nullptr;
  unsigned char* bytes = static_cast<unsigned char*>(GlobalLock(block));
  for (ULONG i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(i);
  GlobalUnlock(block);
  ILockBytes* lockBytes = nullptr;
  // TRUE hands the block to the new object, which frees it on its last release. On failure the
  // block still belongs to this function.
  if (FAILED(CreateILockBytesOnHGlobal(block, TRUE, &lockBytes))) {
    GlobalFree(block);
    return nullptr;
  }
  return lockBytes;
}

FakeLockBytes::FakeLockBytes(ULONG size) : inner_(CreatePatternLockBytes(size)) {}

FakeLockBytes::~FakeLockBytes() {
  if (inner_ != nullptr) inner_->Release();
}

HRESULT FakeLockBytes::QueryInterface(REFIID iid, void** ppv) {
  if (IsEqualIID(iid, __uuidof(IUnknown)) || IsEqualIID(iid, __uuidof(ILockBytes))) {
    *ppv = static_cast<ILockBytes*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

ULONG FakeLockBytes::AddRef() {
  // QueryInterface comes through here too, so a successful query leaves an AddRef entry.
  log_.push_back("AddRef");
  return CountedFake::AddRef();
}

ULONG FakeLockBytes::Release() {
  log_.push_back("Release");
  return CountedFake::Release();
}

HRESULT FakeLockBytes::ReadAt(ULARGE_INTEGER offset, void* buffer, ULONG count, ULONG* read) {
  log_.push_back("ReadAt " + std::to_string(offset.QuadPart) + " " + std::to_string(count));
  // Counted locally so that FailNoCount can leave the caller's count untouched. A full read
  // returns the inner result in every mode.
  ULONG got = 0;
  const HRESULT hr = inner_->ReadAt(offset, buffer, count, &got);
  if (got < count) {
    if (shortRead_ == ShortRead::OkWithCount) {
      if (read != nullptr) *read = got;
      return S_OK;
    }
    if (shortRead_ == ShortRead::FailNoCount) return E_FAIL;
  }
  if (read != nullptr) *read = got;
  return hr;
}

HRESULT FakeLockBytes::WriteAt(ULARGE_INTEGER offset, const void* buffer, ULONG count,
                               ULONG* written) {
  log_.push_back("WriteAt " + std::to_string(offset.QuadPart) + " " + std::to_string(count));
  return inner_->WriteAt(offset, buffer, count, written);
}

HRESULT FakeLockBytes::Flush() {
  log_.push_back("Flush");
  return inner_->Flush();
}

HRESULT FakeLockBytes::SetSize(ULARGE_INTEGER size) {
  log_.push_back("SetSize " + std::to_string(size.QuadPart));
  return inner_->SetSize(size);
}

HRESULT FakeLockBytes::Stat(STATSTG* stat, DWORD flag) {
  log_.push_back("Stat");
  if (statFails_) return STG_E_ACCESSDENIED;
  return inner_->Stat(stat, flag);
}
