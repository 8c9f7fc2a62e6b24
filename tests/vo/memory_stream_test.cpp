// The memory stream in both modes: growth by doubling, grown bytes 0, moves
// limited to the buffer, sizes that cannot be had, and taking buffers over.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "GuardedBlock.h"
#include "StreamCalls.h"
#include "vo/stream/CvoMemoryStream.h"
#include "vo/stream/StreamFactory.h"

namespace {

// Puts memory streams through writes, moves, size changes and changes of buffer, and compares the
// whole content afterwards. Most tests run twice, once on heap memory and once on global memory,
// and expect the same results. The size reported is that of the buffer and not the count of bytes
// written, which is why expected contents are padded with zeros. Attaching passes a block to the
// stream, and detaching passes it back to the caller. The cast here holds only for streams from
// CreateMemoryStream.
CvoMemoryStream* AsMemory(IvoStream* s) { return static_cast<CvoMemoryStream*>(s); }

Bytes ReadAll(IvoStream* s) { return ReadFromStart(s, SizeOf(s)); }

// Parameter: global-memory mode.
class MemoryStreamTest : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override { stream_ = CreateMemoryStream(GetParam()); }
  void TearDown() override {
    if (stream_) {
      EXPECT_EQ(0u, stream_->Release());
    }
  }
  IvoStream* NewStream() {
    IvoStream* s = CreateMemoryStream(GetParam());
    others_.push_back(s);
    return s;
  }
  // A 64-byte stream of 0, 1, 2, ...
  void Fill64() {
    // 64 bytes fill the first buffer exactly, so there is no padding and the position is left at
    // the end.
    ASSERT_EQ(S_OK, WriteData(stream_, Pattern(64)).hr);
    ASSERT_EQ(64u, SizeOf(stream_));
  }

  IvoStream* stream_ = nullptr;
  std::vector<IvoStream*> others_;

  ~MemoryStreamTest() override {
    // Extra streams are released here, after TearDown, even when a failed ASSERT has ended the
    // test early.
    for (IvoStream* s : others_) s->Release();
  }
};

TEST_P(MemoryStreamTest, ATenByteWriteGrowsTo64AndTheRestReadsZero) {
  const IoResult written = WriteData(stream_, Pattern(10, 1));
  EXPECT_EQ(S_OK, written.hr);
  EXPECT_EQ(10u, written.count);
  // The first growth goes to 64 bytes, however small the write.
  EXPECT_EQ(64u, SizeOf(stream_));

  SeekTo(stream_, 0, 0);
  Bytes got;
  const IoResult read = ReadData(stream_, 64, &got);
  EXPECT_EQ(S_OK, read.hr);
  EXPECT_EQ(64u, read.count);
  Bytes expected = Pattern(10, 1);
  expected.resize(64, 0);
  EXPECT_EQ(expected, got);
}

TEST_P(MemoryStreamTest, GrowthDoublesFrom64OrFromTheSizeTakenOver) {
  // 100 bytes do not fit in 64, so the buffer becomes 128. For 129 bytes below, 128 is still one
  // short and it becomes 256.
  WriteData(stream_, Pattern(100));
  EXPECT_EQ(128u, SizeOf(stream_));
  IvoStream* other = NewStream();
  WriteData(other, Pattern(129));
  EXPECT_EQ(256u, SizeOf(other));
  Bytes expectedOther = Pattern(129);
  expectedOther.resize(256, 0);
  EXPECT_EQ(expectedOther, ReadAll(other));

  // The block has to come from malloc, because the stream takes it over and may resize or free it.
  void* block = malloc(10);
  std::memset(block, 0x5A, 10);
  AsMemory(stream_)->AttachBuffer(block, 10);
  EXPECT_EQ(10u, SizeOf(stream_));
  EXPECT_EQ(S_OK, WriteData(stream_, {0x77}).hr);
  // Growth doubles the attached size of 10 and does not start again at 64.
  EXPECT_EQ(20u, SizeOf(stream_));
  Bytes expected(10, 0x5A);
  expected.push_back(0x77);
  expected.resize(20, 0);
  EXPECT_EQ(expected, ReadAll(stream_));
}

TEST_P(MemoryStreamTest, AWriteWithinTheSizeChangesOnlyItsBytes) {
  Fill64();
  SeekTo(stream_, 10, 0);
  EXPECT_EQ(S_OK, WriteData(stream_, {0xEE, 0xEF}).hr);
  EXPECT_EQ(12u, PositionOf(stream_));
  Bytes expected = Pattern(64);
  expected[10] = 0xEE;
  expected[11] = 0xEF;
  EXPECT_EQ(expected, ReadAll(stream_));
}

TEST_P(MemoryStreamTest, ReadsAtTheEndDeliverWhatIsLeftAndReportTheEnd) {
  Fill64();
  SeekTo(stream_, 60, 0);
  Bytes got;
  IoResult read = ReadData(stream_, 8, &got);
  EXPECT_EQ(VO_E_ENDOFSTREAM, read.hr);
  EXPECT_EQ(4u, read.count);
  EXPECT_EQ((Bytes{60, 61, 62, 63}), got);
  read = ReadData(stream_, 8);
  EXPECT_EQ(VO_E_ENDOFSTREAM, read.hr);
  EXPECT_EQ(0u, read.count);
}

TEST_P(MemoryStreamTest, MovesStopAtTheStartAndTheEnd) {
  Fill64();
  // Each entry is distance, origin and expected position. Origin 2 counts back from the end: 4
  // gives 64 - 4 = 60, and -4 would give 68 but stops at 64. Only the low 32 bits of a distance
  // count, so 0x100000004 moves to 4 and not to the end.
  ExpectMoves(stream_, {{4, 2, 60},
                        {-4, 2, 64},
                        {100, 0, 64},
                        {-100, 0, 0},
                        {10, 0, 10},
                        {-4, 1, 6},
                        {0x100000004LL, 0, 4},
                        // Another origin keeps the position.
                        {5, 3, 4}});
}

TEST_P(MemoryStreamTest, SizesThatCannotBeHadChangeNothing) {
  Fill64();
  SeekTo(stream_, 20, 0);
  unsigned char small[16] = {};
  // A value other than 0 shows that Write itself sets the count when it fails.
  ULONG count = 0xDEADBEEF;
  // 20 + 0xFFFFFFF0 is 0x100000004, which in 32 bits would wrap to 4 and seem to fit. The source
  // has 16 bytes, so Write must refuse before it copies.
  EXPECT_EQ(E_FAIL, stream_->Write(small, 0xFFFFFFF0, &count));
  EXPECT_EQ(0u, count);
  EXPECT_EQ(20u, PositionOf(stream_));

  // The last fails in the allocator: a 32-bit process cannot get that block.
  for (ULONGLONG size : {0x100000000ULL, 0x80000000ULL, 0x7FFFFFFFULL}) {
    SCOPED_TRACE(testing::Message() << "SetSize(0x" << std::hex << size << ")");
    // Cut to 32 bits, 0x100000000 would be 0 and would empty the stream, so the size must be
    // checked at its full width.
    EXPECT_EQ(E_FAIL, SetSizeTo(stream_, size));
    EXPECT_EQ(20u, PositionOf(stream_));
  }
  EXPECT_EQ(Pattern(64), ReadAll(stream_));

  if (GetParam()) {
    HGLOBAL handle = AsMemory(stream_)->DetachHGlobal();
    ASSERT_NE(nullptr, handle);
    // The handle's own size shows that the failed calls did not resize the block. After the detach
    // it belongs to the test, which frees it.
    EXPECT_EQ(64u, GlobalSize(handle));
    GlobalFree(handle);
  }
}

TEST_P(MemoryStreamTest, SetSizeKeepsThePositionInsideAndZeroesWhatItAdds) {
  Fill64();
  SeekTo(stream_, 50, 0);
  EXPECT_EQ(S_OK, SetSizeTo(stream_, 40));
  EXPECT_EQ(40u, PositionOf(stream_));
  EXPECT_EQ(40u, SizeOf(stream_));
  EXPECT_EQ(S_OK, SetSizeTo(stream_, 100));
  EXPECT_EQ(100u, SizeOf(stream_));
  // Bytes 40 to 63 held the pattern before the cut to 40. They must read as zero after growing
  // again, not come back with their old values.
  Bytes expected = Pattern(40);
  expected.resize(100, 0);
  EXPECT_EQ(expected, ReadAll(stream_));

  // At size 0 there is nothing to double, so the next write starts again at 64.
  EXPECT_EQ(S_OK, SetSizeTo(stream_, 0));
  EXPECT_EQ(0u, SizeOf(stream_));
  EXPECT_EQ(S_OK, WriteData(stream_, {1}).hr);
  EXPECT_EQ(64u, SizeOf(stream_));
}

TEST_P(MemoryStreamTest, TakesOverAndHandsOutBuffers) {
  CvoMemoryStream* memory = AsMemory(stream_);
  // Heap-mode detach in global-memory mode and the other way round.
  Fill64();
  if (GetParam()) {
    // Asking for the kind of memory the stream does not hold gives null and leaves its content as
    // it was.
    EXPECT_EQ(nullptr, memory->DetachBuffer());
  } else {
    EXPECT_EQ(nullptr, memory->DetachHGlobal());
  }
  EXPECT_EQ(Pattern(64), ReadAll(stream_));

  unsigned char* block = static_cast<unsigned char*>(malloc(10));
  std::memcpy(block, Pattern(10, 0x30).data(), 10);
  // A length of 0xFFFFFFFF makes the stream take the size from the block itself, here 10.
  memory->AttachBuffer(block, 0xFFFFFFFF);
  EXPECT_EQ(10u, SizeOf(stream_));
  EXPECT_EQ(Pattern(10, 0x30), ReadAll(stream_));

  HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, 100);
  std::memcpy(GlobalLock(handle), Pattern(100, 7).data(), 100);
  GlobalUnlock(handle);
  // Attaching also changes the kind of memory in use: whichever mode the stream began in,
  // DetachHGlobal now works.
  memory->AttachHGlobal(handle);
  EXPECT_EQ(100u, SizeOf(stream_));
  EXPECT_EQ(Pattern(100, 7), ReadAll(stream_));
  EXPECT_EQ(handle, memory->DetachHGlobal());
  // After the detach the stream is empty and the handle is the caller's, so the test may lock and
  // free it.
  EXPECT_EQ(0u, SizeOf(stream_));
  ASSERT_EQ(100u, GlobalSize(handle));
  const unsigned char* back = static_cast<const unsigned char*>(GlobalLock(handle));
  EXPECT_EQ(Pattern(100, 7), Bytes(back, back + 100));
  GlobalUnlock(handle);
  GlobalFree(handle);
}

INSTANTIATE_TEST_SUITE_P(Modes, MemoryStreamTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "GlobalMemory" : "Heap";
                         });

// No read leaves the block, wherever a move before the start or past the end
// would have put the position.
TEST(MemoryStreamGuarded, ReadsStayInsideAWholePage) {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  // The block is exactly one page long, so both of its ends can lie on page boundaries, where a
  // read outside can be caught.
  GuardedBlock block(AsString(Pattern(info.dwPageSize, 3)));
  IvoStream* stream = CreateMemoryStream(false);
  CvoMemoryStream* memory = static_cast<CvoMemoryStream*>(stream);
  memory->AttachBuffer(block.data(), static_cast<unsigned long>(block.size()));

  SeekTo(stream, -100, 0);
  Bytes got;
  EXPECT_EQ(S_OK, ReadData(stream, 8, &got).hr);
  EXPECT_EQ(Pattern(8, 3), got);
  SeekTo(stream, 0, 2);
  IoResult read = ReadData(stream, 8);
  EXPECT_EQ(VO_E_ENDOFSTREAM, read.hr);
  EXPECT_EQ(0u, read.count);
  // Back by -4 from the end would be 4 past it.
  EXPECT_EQ(block.size(), SeekTo(stream, -4, 2));
  read = ReadData(stream, 8);
  EXPECT_EQ(0u, read.count);

  // The block was not allocated with malloc, so it must be taken back before Release, which would
  // otherwise free it. For the same reason this test never writes, since growth would reallocate
  // it.
  EXPECT_EQ(static_cast<void*>(block.data()), memory->DetachBuffer());
  EXPECT_EQ(0u, stream->Release());
}

}  // namespace
