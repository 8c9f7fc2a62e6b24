// A memory stream over an exact-size guarded copy of some bytes: a read past
// the last byte would fault, and the stream ends exactly where the bytes do.
// The block is taken back from the stream before its release.
#pragma once

#include "GuardedBlock.h"
#include "StreamCalls.h"
#include "vo/stream/CvoMemoryStream.h"
#include "vo/stream/StreamFactory.h"

class GuardedStream {
public:
  explicit GuardedStream(const Bytes& bytes)
      : block_(AsString(bytes)), stream_(CreateMemoryStream(false)) {
    memory()->AttachBuffer(block_.data(), static_cast<unsigned long>(block_.size()));
  }
  ~GuardedStream() {
    memory()->DetachBuffer();
    stream_->Release();
  }
  GuardedStream(const GuardedStream&) = delete;
  GuardedStream& operator=(const GuardedStream&) = delete;

  IvoStream* get() const { return stream_; }

private:
  CvoMemoryStream* memory() const { return static_cast<CvoMemoryStream*>(stream_); }

  GuardedBlock block_;
  IvoStream* stream_;
};
