/*
 * Puts typed values onto a byte stream and takes them off again behind a small header.
 * Constructing a writer writes the header at the stream's current position, and constructing a
 * reader consumes one there, so the two must be made at matching points. Streams made from one
 * another share the underlying stream and its position.
 */
#include <algorithm>

#include "vo/stream/CvoInStream.h"
#include "vo/stream/CvoOutStream.h"

namespace {
// Copied into each typed stream at construction, so a later SetDefaultHeader leaves existing ones
// as they are.
unsigned long g_defaultWords[3] = {0, 0, 0};
}  // namespace

CvoStreamBase::CvoStreamBase(IvoStream* stream)
    : stream_(stream),
      word1_(g_defaultWords[0]),
      word2_(g_defaultWords[1]),
      word3_(g_defaultWords[2]),
      flag_(kMachineFlag) {}

void CvoStreamBase::SetDefaultHeader(unsigned long w1, unsigned long w2, unsigned long w3) {
  g_defaultWords[0] = w1;
  g_defaultWords[1] = w2;
  g_defaultWords[2] = w3;
}

// ---------------------------------------------------------------------------

CvoOutStream::CvoOutStream(IvoStream* stream) : CvoStreamBase(stream) { WriteHeader(); }

CvoOutStream::CvoOutStream(IvoStream* stream, unsigned long w1, unsigned long w2,
                           unsigned long w3)
    : CvoStreamBase(stream) {
  // The base constructor has already copied the defaults; they must be replaced before
  // WriteHeader, which sends the fields as they stand.
  word1_ = w1;
  word2_ = w2;
  word3_ = w3;
  WriteHeader();
}

CvoOutStream::CvoOutStream(const CvoStreamBase& other)
    : CvoOutStream(other.stream(), other.headerWord1(), other.headerWord2(),
                   other.headerWord3()) {}

CvoOutStream::CvoOutStream(const CvoStreamBase& other, unsigned long w1, unsigned long w2,
                           unsigned long w3)
    : CvoOutStream(other.stream(), w1, w2, w3) {}

// The flag precedes the words so that a reader learns their byte order before it meets them.
void CvoOutStream::WriteHeader() {
  *this << flag_ << word1_ << word2_ << word3_;
}

void CvoOutStream::WriteBytes(const void* buffer, unsigned long count) {
  ULONG written = 0;
  stream_->Write(buffer, count, &written);
}

// ---------------------------------------------------------------------------

CvoInStream::CvoInStream(IvoStream* stream) : CvoStreamBase(stream) { ReadHeader(); }

// Takes only the stream from `other`; the words come from the header at the current position.
CvoInStream::CvoInStream(const CvoStreamBase& other) : CvoInStream(other.stream()) {}

// A failed read (not the end) keeps what the fields held: the machine flag
// and the default words.
void CvoInStream::ReadHeader() {
  unsigned char flag = kMachineFlag;
  ReadValue(&flag, 1);
  flag_ = flag;
  *this >> word1_ >> word2_ >> word3_;
}

// In place: the bytes 01 02 03 04 become 04 03 02 01, and a single byte is unchanged.
void CvoInStream::Reverse(void* value, ULONG size) {
  BYTE* bytes = static_cast<BYTE*>(value);
  std::reverse(bytes, bytes + size);
}

// Through a byte that starts as the bool's value: a byte other than 0 or 1
// stored straight into a bool is undefined.
CvoInStream& CvoInStream::operator>>(bool& value) {
  unsigned char byte = value ? 1 : 0;
  ReadValue(&byte, 1);
  value = byte != 0;
  return *this;
}

void CvoInStream::ReadBytes(void* buffer, unsigned long count) {
  ULONG got = 0;
  stream_->Read(buffer, count, &got);
}
