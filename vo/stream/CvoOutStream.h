// Writes a header, then values in the machine's byte order. A failed write
// throws CvoStreamException; a short write the stream calls a success passes.
#pragma once

#include "vo/stream/CvoStreamBase.h"
#include "vo/stream/CvoStreamException.h"

class CvoBitmap;

class CvoOutStream : public CvoStreamBase {
public:
  // Each writes the header at the stream's position.
  explicit CvoOutStream(IvoStream* stream);
  CvoOutStream(IvoStream* stream, unsigned long w1, unsigned long w2, unsigned long w3);
  // The other's stream and words.
  explicit CvoOutStream(const CvoStreamBase& other);
  // A copy writes a header too.
  CvoOutStream(const CvoOutStream& other) : CvoOutStream(static_cast<const CvoStreamBase&>(other)) {}
  CvoOutStream(const CvoStreamBase& other, unsigned long w1, unsigned long w2, unsigned long w3);
  CvoOutStream& operator=(const CvoOutStream&) = delete;

  // One byte, 0 or 1.
  CvoOutStream& operator<<(bool value) { return *this << static_cast<unsigned char>(value ? 1 : 0); }
  CvoOutStream& operator<<(unsigned char value) {
    WriteValue(&value, sizeof value);
    return *this;
  }
  CvoOutStream& operator<<(unsigned long value) {
    WriteValue(&value, sizeof value);
    return *this;
  }

  // The bitmap's record, with its own header (defined beside the record code,
  // so this library never needs the window side's objects).
  CvoOutStream& operator<<(CvoBitmap& bitmap);

  // Raw bytes, never reversed; nothing is reported.
  void WriteBytes(const void* buffer, unsigned long count);

private:
  void WriteHeader();
  // Inline: a typed value costs about one call of the stream more than its
  // copy.
  void WriteValue(const void* value, ULONG size) {
    ULONG written = 0;
    if (FAILED(stream_->Write(value, size, &written))) throw CvoStreamException();
  }
};
