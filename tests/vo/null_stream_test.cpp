// The null stream: writes are dropped, reads fail and touch nothing.
#include <gtest/gtest.h>

#include "StreamCalls.h"
#include "vo/stream/StreamFactory.h"

// Checks that a null-stream read fails and a write succeeds while the caller's count and buffer
// keep their sentinel values, and that seeking to 8 still reports position 0 with S_OK.
TEST(NullStream, DropsWritesAndFailsReads) {
  IvoStream* stream = CreateNULLStream();
  unsigned char buffer[4] = {0x11, 0x22, 0x33, 0x44};
  ULONG count = 0x55;
  EXPECT_EQ(E_FAIL, stream->Read(buffer, 4, &count));
  EXPECT_EQ(0x55u, count);
  EXPECT_EQ((Bytes{0x11, 0x22, 0x33, 0x44}), Bytes(buffer, buffer + 4));
  EXPECT_EQ(S_OK, stream->Write(buffer, 4, &count));
  EXPECT_EQ(0x55u, count);
  HRESULT hr = E_UNEXPECTED;
  EXPECT_EQ(0u, SeekTo(stream, 8, 0, &hr));
  EXPECT_EQ(S_OK, hr);
  EXPECT_EQ(S_OK, SetSizeTo(stream, 8));
  EXPECT_EQ(S_OK, stream->Flush());
  // Zero here means the factory handed out a single reference.
  EXPECT_EQ(0u, stream->Release());
}
