// The lock-bytes stream over the platform's HGLOBAL ILockBytes and over a
// logging fake of it: its size starts at the ILockBytes's own, and short
// reads move on by what came, however ReadAt answered.
#include <gtest/gtest.h>

#include "StreamCalls.h"
#include "StreamFakes.h"
#include "vo/stream/StreamFactory.h"

namespace {

// Runs a stream made by CreateLockBytesStream over 100 bytes whose values equal their offsets, so
// data read back tells where it came from. The fixture uses a real ILockBytes, and the later tests
// use a fake that can change its answers and logs its calls. The stream takes its own reference at
// creation and gives it back on its last Release, so the tests release the stream before the
// object beneath it.
class LockBytesStreamTest : public ::testing::Test {
protected:
  void SetUp() override {
    lockBytes_ = CreatePatternLockBytes(100);
    ASSERT_NE(nullptr, lockBytes_);
    stream_ = CreateLockBytesStream(lockBytes_);
  }
  void TearDown() override {
    if (stream_) {
      EXPECT_EQ(0u, stream_->Release());
    }
    if (lockBytes_) {
      // A count of 0 here shows that the stream, released first, has given back its reference.
      EXPECT_EQ(0u, lockBytes_->Release());
    }
  }

  ILockBytes* lockBytes_ = nullptr;
  IvoStream* stream_ = nullptr;
};

TEST_F(LockBytesStreamTest, MovesStayWithinTheSizeOfTheLockBytes) {
  EXPECT_EQ(100u, SizeOf(stream_));
  // Each entry is distance, origin and expected position. Origin 2 counts back from the end, so 4
  // gives 100 - 4 = 96. From 6, a move of -20 stops at 0, and 200 stops at 100.
  ExpectMoves(stream_, {{10, 0, 10}, {-4, 1, 6}, {-20, 1, 0}, {4, 2, 96}, {200, 0, 100}});
}

TEST_F(LockBytesStreamTest, ShortReadsMoveOnByWhatCame) {
  SeekTo(stream_, 96, 0);
  Bytes got;
  IoResult read = ReadData(stream_, 8, &got);
  EXPECT_EQ(VO_E_ENDOFSTREAM, read.hr);
  EXPECT_EQ(4u, read.count);
  EXPECT_EQ((Bytes{96, 97, 98, 99}), got);
  EXPECT_EQ(100u, PositionOf(stream_));

  read = ReadData(stream_, 8);
  EXPECT_EQ(VO_E_ENDOFSTREAM, read.hr);
  EXPECT_EQ(0u, read.count);
  EXPECT_EQ(100u, PositionOf(stream_));

  // A read that hit the end must not block a later write: four bytes at position 100 make the size
  // 104.
  EXPECT_EQ(S_OK, WriteData(stream_, {1, 2, 3, 4}).hr);
  EXPECT_EQ(104u, SizeOf(stream_));

  // Cutting the size back to 100 repeats the same steps with a null count pointer, which Read and
  // Write must accept.
  SetSizeTo(stream_, 100);
  SeekTo(stream_, 96, 0);
  unsigned char buffer[8] = {};
  EXPECT_EQ(VO_E_ENDOFSTREAM, stream_->Read(buffer, 8, nullptr));
  EXPECT_EQ(100u, PositionOf(stream_));
  EXPECT_EQ(VO_E_ENDOFSTREAM, stream_->Read(buffer, 8, nullptr));
  EXPECT_EQ(S_OK, stream_->Write(buffer, 4, nullptr));
  EXPECT_EQ(104u, SizeOf(stream_));
}

TEST_F(LockBytesStreamTest, SetSizeLimitsThePosition) {
  SeekTo(stream_, 80, 0);
  EXPECT_EQ(S_OK, SetSizeTo(stream_, 50));
  EXPECT_EQ(50u, PositionOf(stream_));
  EXPECT_EQ(50u, SizeOf(stream_));
  STATSTG stat = {};
  // The size is asked of the ILockBytes itself, to show that the cut reached it and is not just a
  // limit kept by the stream.
  ASSERT_EQ(S_OK, lockBytes_->Stat(&stat, STATFLAG_NONAME));
  EXPECT_EQ(50u, stat.cbSize.QuadPart);
  EXPECT_EQ(S_OK, stream_->Flush());
}

TEST(LockBytesStreamFake, ShortReadsAnsweredEitherWay) {
  struct Case {
    const char* name;
    FakeLockBytes::ShortRead answer;
    IoResult expected;
    ULONGLONG position;
  };
  const Case cases[] = {
      {"S_OK with the partial count (Windows)", FakeLockBytes::ShortRead::OkWithCount,
       {VO_E_ENDOFSTREAM, 4}, 100},
      {"E_FAIL, the count untouched", FakeLockBytes::ShortRead::FailNoCount,
       {VO_E_ENDOFSTREAM, 0}, 96},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeLockBytes fake(100);
    fake.SetShortRead(c.answer);
    IvoStream* stream = CreateLockBytesStream(&fake);
    SeekTo(stream, 96, 0);
    const IoResult read = ReadData(stream, 8);
    EXPECT_EQ(c.expected.hr, read.hr);
    EXPECT_EQ(c.expected.count, read.count);
    // The position follows the reported count: 96 + 4 = 100 in the first case, 96 + 0 = 96 in the
    // second.
    EXPECT_EQ(c.position, PositionOf(stream));
    stream->Release();
  }
}

TEST(LockBytesStreamFake, WithoutStatTheSizeStartsAt0) {
  FakeLockBytes fake(100);
  fake.SetStatFails(true);
  IvoStream* stream = CreateLockBytesStream(&fake);
  // With a size of 0 each move is limited to 0, although the fake holds 100 bytes.
  EXPECT_EQ(0u, SeekTo(stream, 10, 0));
  stream->Release();
}

TEST(LockBytesStreamFake, ReleaseFlushesThenReleasesTheLockBytes) {
  FakeLockBytes fake(100);
  const LONG before = fake.refs();
  IvoStream* stream = CreateLockBytesStream(&fake);
  EXPECT_EQ(before + 1, fake.refs());
  WriteData(stream, {1, 2});
  EXPECT_EQ(0u, stream->Release());
  // The whole log is compared, so an extra call fails as well. Flush has to come before Release,
  // while the stream still holds its reference.
  const std::vector<std::string> expected = {"AddRef", "Stat", "WriteAt 0 2", "Flush", "Release"};
  EXPECT_EQ(expected, fake.log());
  EXPECT_EQ(before, fake.refs());
}

}  // namespace
