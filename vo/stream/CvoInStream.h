// Reads a header, then values, reversing each when the header's flag is not
// the machine's. Only the end of the stream throws (CvoEndOfStreamException);
// any other failed read leaves the target as the stream left it.
#pragma once

#include "CvoStreamBase.h"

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

  // Raw bytes, never reversed; nothing is reported, not even the end.
  void ReadBytes(void* buffer, unsigned long count);

private:
  void ReadHeader();
  void ReadValue(void* value, ULONG size);
};
