// A stream over a growable buffer on the C heap or in global memory. The
// size is the whole buffer: a write that grows it by doubling makes the size
// the new capacity. Grown bytes read as 0.
#pragma once

#include <atlcom.h>

#include "vo/stream/IvoStream.h"

class CvoMemoryStream : public CComObjectRootEx<CComMultiThreadModel>, public IvoStream {
public:
  BEGIN_COM_MAP(CvoMemoryStream)
    COM_INTERFACE_ENTRY(IvoStream)
  END_COM_MAP()

  CvoMemoryStream() = default;
  ~CvoMemoryStream() override;
  CvoMemoryStream(const CvoMemoryStream&) = delete;
  CvoMemoryStream& operator=(const CvoMemoryStream&) = delete;

  // The largest buffer a stream holds: offsets stay within the signed 32
  // bits that Seek reports.
  static constexpr ULONGLONG kMaxSize = 0x7FFFFFFF;

  // The factory's choice for a new, empty stream.
  void SetGlobalMemoryMode(bool useHGlobal) { useHGlobal_ = useHGlobal; }

  // Releases the buffer and takes over a malloc'ed block (heap mode);
  // size 0xFFFFFFFF means the block's allocated size.
  void AttachBuffer(void* block, unsigned long size);
  // Releases the buffer and takes over a global-memory handle, locked while
  // held (global-memory mode).
  void AttachHGlobal(HGLOBAL handle);
  // Heap mode: hands out the buffer (the caller frees it) and empties the
  // stream. Global-memory mode: null, nothing changed.
  void* DetachBuffer();
  // Global-memory mode: unlocks the handle, hands it out (the caller frees
  // it) and empties the stream. Otherwise null.
  HGLOBAL DetachHGlobal();

  STDMETHOD(Read)(void* buffer, ULONG count, ULONG* countRead) override;
  STDMETHOD(Write)(const void* buffer, ULONG count, ULONG* countWritten) override;
  STDMETHOD(Seek)(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override;
  STDMETHOD(SetSize)(ULARGE_INTEGER newSize) override;
  STDMETHOD(Flush)() override { return S_OK; }

protected:
  ULONG size() const { return static_cast<ULONG>(end_ - start_); }
  ULONG offset() const { return static_cast<ULONG>(position_ - start_); }
  const BYTE* data() const { return start_; }
  // Called after AttachBuffer, AttachHGlobal and a detach that handed the
  // buffer out.
  virtual void OnBufferReplaced() {}

private:
  // Resizes (or, without a buffer, allocates) to `size` bytes, not 0. On
  // failure the buffer, its size and the position stay as they were.
  bool Resize(ULONG size);
  // Makes room for a write of `count` bytes at the position; the grown bytes
  // it will not write are 0.
  bool Grow(ULONG count);
  void ReleaseBuffer();
  void Empty() {
    hGlobal_ = nullptr;
    start_ = end_ = position_ = nullptr;
  }

  bool useHGlobal_ = false;
  HGLOBAL hGlobal_ = nullptr;
  BYTE* start_ = nullptr;
  BYTE* end_ = nullptr;
  BYTE* position_ = nullptr;
};
