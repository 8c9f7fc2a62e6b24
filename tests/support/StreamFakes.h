// Stand-ins that a stream test puts under the library's streams.
#pragma once

#include <windows.h>
#include <objidl.h>

#include <string>
#include <vector>

#include "vo/stream/IvoStream.h"

// A reference count that never deletes: the fakes live on the test's stack.
template <class I>
class CountedFake : public I {
public:
  LONG refs() const { return refs_; }

  STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(++refs_); }
  STDMETHODIMP_(ULONG) Release() override { return static_cast<ULONG>(--refs_); }

protected:
  LONG refs_ = 1;
};

// An IvoStream that takes the first `limit` bytes written and then fails
// (E_FAIL) or reports success with fewer bytes. Reads deliver the readable
// bytes, then fail with E_FAIL, touching neither buffer nor count.
class FakeStream : public CountedFake<IvoStream> {
public:
  enum class Beyond { Fail, ShortSuccess };

  FakeStream(ULONG limit, Beyond beyond) : limit_(limit), beyond_(beyond) {}

  const std::vector<unsigned char>& written() const { return written_; }
  void SetReadable(const std::vector<unsigned char>& bytes) {
    readable_ = bytes;
    read_ = 0;
  }

  STDMETHODIMP QueryInterface(REFIID iid, void** ppv) override;
  STDMETHODIMP Read(void* buffer, ULONG count, ULONG* countRead) override;
  STDMETHODIMP Write(const void* buffer, ULONG count, ULONG* countWritten) override;
  STDMETHODIMP Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
  STDMETHODIMP SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
  STDMETHODIMP Flush() override { return S_OK; }

private:
  ULONG limit_;
  Beyond beyond_;
  std::vector<unsigned char> written_;
  std::vector<unsigned char> readable_;
  size_t read_ = 0;
};

// An ILockBytes that passes every call to the platform's HGLOBAL one and logs
// it ("AddRef", "Release", "ReadAt 96 8", "WriteAt 100 4", "SetSize 50",
// "Flush", "Stat"). A read that delivers fewer bytes than asked can be
// answered as Windows does, or as Wine does past the end.
class FakeLockBytes : public CountedFake<ILockBytes> {
public:
  enum class ShortRead {
    AsPlatform,   // whatever the inner one answered
    OkWithCount,  // S_OK and the partial count (Windows)
    FailNoCount,  // E_FAIL, the count untouched (Wine past the end)
  };

  // Over `size` bytes 0, 1, 2, ... (mod 256).
  explicit FakeLockBytes(ULONG size);
  ~FakeLockBytes();
  FakeLockBytes(const FakeLockBytes&) = delete;
  FakeLockBytes& operator=(const FakeLockBytes&) = delete;

  void SetShortRead(ShortRead answer) { shortRead_ = answer; }
  void SetStatFails(bool fails) { statFails_ = fails; }
  const std::vector<std::string>& log() const { return log_; }

  STDMETHODIMP QueryInterface(REFIID iid, void** ppv) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;
  STDMETHODIMP ReadAt(ULARGE_INTEGER offset, void* buffer, ULONG count, ULONG* read) override;
  STDMETHODIMP WriteAt(ULARGE_INTEGER offset, const void* buffer, ULONG count,
                       ULONG* written) override;
  STDMETHODIMP Flush() override;
  STDMETHODIMP SetSize(ULARGE_INTEGER size) override;
  STDMETHODIMP LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }
  STDMETHODIMP UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override {
    return STG_E_INVALIDFUNCTION;
  }
  STDMETHODIMP Stat(STATSTG* stat, DWORD flag) override;

private:
  ILockBytes* inner_ = nullptr;
  ShortRead shortRead_ = ShortRead::AsPlatform;
  bool statFails_ = false;
  std::vector<std::string> log_;
};

// An ILockBytes of the platform over `size` bytes 0, 1, 2, ... (mod 256).
ILockBytes* CreatePatternLockBytes(ULONG size);
