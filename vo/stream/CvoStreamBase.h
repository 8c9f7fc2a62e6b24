// What the typed streams share: the stream, which they neither AddRef nor
// Release (the caller keeps it alive), the three header words and the
// writer's byte-order flag.
//
// Header, at the position where a CvoOutStream is made (no padding):
//   offset 0, 1 byte: the writer's byte-order flag (0 here)
//   offset 1, 5, 9, 4 bytes each: words 1, 2 and 3, in the writer's order
#pragma once

#include "vo/stream/IvoStream.h"

class CvoStreamBase {
public:
  // The stream, the module-wide default words and the machine flag.
  explicit CvoStreamBase(IvoStream* stream);
  virtual ~CvoStreamBase() = default;

  // The words of typed streams made later (0, 0, 0 at start).
  static void SetDefaultHeader(unsigned long w1, unsigned long w2, unsigned long w3);

  IvoStream* stream() const { return stream_; }
  unsigned long headerWord1() const { return word1_; }
  unsigned long headerWord2() const { return word2_; }
  unsigned long headerWord3() const { return word3_; }
  unsigned char byteOrderFlag() const { return flag_; }

  // The byte order of this machine's records.
  static constexpr unsigned char kMachineFlag = 0;

protected:
  CvoStreamBase(const CvoStreamBase&) = delete;
  CvoStreamBase& operator=(const CvoStreamBase&) = delete;

  IvoStream* stream_;
  unsigned long word1_;
  unsigned long word2_;
  unsigned long word3_;
  unsigned char flag_;
};
