// A stream with a 32-bit position and size over an ILockBytes. The size
// starts at the ILockBytes's own and grows to the furthest position a read
// or write reached.
#pragma once

#include <atlcom.h>

#include "vo/stream/CvoComPtr.h"
#include "vo/stream/IvoStream.h"

class CvoLockBytesStream : public CComObjectRootEx<CComMultiThreadModel>, public IvoStream {
public:
  BEGIN_COM_MAP(CvoLockBytesStream)
    COM_INTERFACE_ENTRY(IvoStream)
  END_COM_MAP()

  CvoLockBytesStream() = default;
  // Flushes the ILockBytes, then releases it.
  ~CvoLockBytesStream() override;
  CvoLockBytesStream(const CvoLockBytesStream&) = delete;
  CvoLockBytesStream& operator=(const CvoLockBytesStream&) = delete;

  // Holds lockBytes with a reference of its own.
  void Attach(ILockBytes* lockBytes);

  STDMETHOD(Read)(void* buffer, ULONG count, ULONG* countRead) override;
  STDMETHOD(Write)(const void* buffer, ULONG count, ULONG* countWritten) override;
  STDMETHOD(Seek)(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override;
  STDMETHOD(SetSize)(ULARGE_INTEGER newSize) override;
  STDMETHOD(Flush)() override;

private:
  // Moves on by the `done` of `count` bytes that ReadAt or WriteAt
  // reported, whatever it returned; gives the bytes counted.
  ULONG Advance(ULONG done, ULONG count);

  ULONG position_ = 0;
  ULONG size_ = 0;
  CvoComPtr<ILockBytes> lockBytes_;
};
