// Reads a header, then values, reversing each when the header's flag is not
// the machine's. Only the end of the stream throws (CvoEndOfStreamException);
// any other failed read leaves the target as the stream left it.
#pragma once

#include "vo/stream/CvoStreamBase.h"
#include "vo/stream/CvoStreamException.h"

class CvoBitmap;

class CvoInStream : public CvoStreamBase {
public:
  // Each reads a header at the stream's position; a stream that ends inside
  // it throws CvoEndOfStreamException.
  explicit CvoInStream(IvoStream* stream);
  // The other's stream.
  explicit CvoInStream(const CvoStreamBase& other);
  // A copy reads a header too.
  CvoInStream(const CvoInStream& other) : CvoInStream(static_cast<const CvoStreamBase&>(other)) {}
  CvoInStream& operator=(const CvoInStream&) = delete;

  // Any byte other than 0 is true.
  CvoInStream& operator>>(bool& value);
  CvoInStream& operator>>(unsigned char& value) {
    ReadValue(&value, sizeof value);
    return *this;
  }
  CvoInStream& operator>>(long& value) {
    ReadValue(&value, sizeof value);
    return *this;
  }
  CvoInStream& operator>>(unsigned long& value) {
    ReadValue(&value, sizeof value);
    return *this;
  }

  // A bitmap record, with its own header, into the bitmap (as
  // CvoBitmap::Load).
  CvoInStream& operator>>(CvoBitmap& bitmap);

  // Raw bytes, never reversed; nothing is reported, not even the end.
  void ReadBytes(void* buffer, unsigned long count);

private:
  void ReadHeader();
  // Inline, as the out stream's WriteValue. Any flag other than the
  // machine's means the other order; a failed read is not reversed, so the
  // target keeps what it held.
  void ReadValue(void* value, ULONG size) {
    ULONG got = 0;
    const HRESULT hr = stream_->Read(value, size, &got);
    if (hr == VO_E_ENDOFSTREAM) throw CvoEndOfStreamException();
    if (flag_ != kMachineFlag && SUCCEEDED(hr)) Reverse(value, size);
  }
  static void Reverse(void* value, ULONG size);
};
