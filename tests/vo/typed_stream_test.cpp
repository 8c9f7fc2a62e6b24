// The typed streams: the header and values byte for byte, the reader's byte
// order, and which stream results become which exception.
#include <gtest/gtest.h>

#include <fstream>

#include "GuardedStream.h"
#include "Scratch.h"
#include "StreamFakes.h"
#include "vo/stream/CvoInStream.h"
#include "vo/stream/CvoOutStream.h"
#include "vo/stream/CvoStreamException.h"

namespace {

// The bytes before the position.
Bytes Written(IvoStream* s) { return ReadFromStart(s, PositionOf(s)); }

// Flag 0, then the words 0x11223344, 0xA0B0C0D0 and 7 with the low byte first, then the values: 01
// for true, AB, 0x01020304 and 0xFFFFFFFE. That makes 1 + 12 + 1 + 1 + 4 + 4 = 23 bytes.
const Bytes kRecord = {0x00, 0x44, 0x33, 0x22, 0x11, 0xD0, 0xC0, 0xB0, 0xA0, 0x07, 0x00, 0x00,
                       0x00, 0x01, 0xAB, 0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF};
// A whole header of zeros: one flag byte and three 4-byte words. The parentheses matter, since
// braces would make a list of the two bytes 13 and 0.
const Bytes kHeader(13, 0);

Bytes Cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void ExpectHeader(const CvoInStream& in, unsigned char flag, unsigned long w1, unsigned long w2,
                  unsigned long w3) {
  EXPECT_EQ(flag, in.byteOrderFlag());
  EXPECT_EQ(w1, in.headerWord1());
  EXPECT_EQ(w2, in.headerWord2());
  EXPECT_EQ(w3, in.headerWord3());
}

class TypedStreamTest : public ::testing::Test {
protected:
  void SetUp() override { memory_ = CreateMemoryStream(false); }
  void TearDown() override {
    // The default words are static, so values set by one test would otherwise show up in the
    // headers of the next.
    CvoStreamBase::SetDefaultHeader(0, 0, 0);
    // The count reaches 0 only if no test left a reference behind.
    EXPECT_EQ(0u, memory_->Release());
  }
  IvoStream* memory_ = nullptr;
};

TEST_F(TypedStreamTest, WritesTheHeaderThenValuesInTheMachinesOrder) {
  { CvoOutStream out(memory_, 1, 0, 0); }
  // Word 1 comes out as 1, 0, 0, 0. The comparison covers the bytes up to the position, because
  // the memory stream's size is its whole capacity, 64 bytes after a first small write.
  EXPECT_EQ((Bytes{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), Written(memory_));

  // Emptying also brings the position back to 0, so the next comparison sees only the bytes of its
  // own block.
  SetSizeTo(memory_, 0);
  {
    CvoOutStream out(memory_, 0x11223344, 0xA0B0C0D0, 7);
    out << true << static_cast<unsigned char>(0xAB) << 0x01020304UL << 0xFFFFFFFEUL;
  }
  EXPECT_EQ(kRecord, Written(memory_));

  SetSizeTo(memory_, 0);
  CvoStreamBase::SetDefaultHeader(5, 6, 7);
  {
    // All three write to memory_ one after the other: a and b each put down 5, 6, 7, and c
    // replaces the words with 8, 9, 10. With the bool and two raw bytes that is 3 * 13 + 3 = 42
    // bytes.
    CvoOutStream a(memory_);
    CvoOutStream b(a);  // a copy writes its own header
    CvoOutStream c(b, 8, 9, 10);
    c << false;
    c.WriteBytes("\x01\x02", 2);
  }
  const Bytes defaults = {0, 5, 0, 0, 0, 6, 0, 0, 0, 7, 0, 0, 0};
  EXPECT_EQ(Cat(Cat(Cat(defaults, defaults), {0, 8, 0, 0, 0, 9, 0, 0, 0, 10, 0, 0, 0}),
                {0, 1, 2}),
            Written(memory_));
}

TEST_F(TypedStreamTest, ReadsTheHeaderAndValuesInTheWritersOrder) {
  GuardedStream record(kRecord);
  CvoInStream in(record.get());
  ExpectHeader(in, 0, 0x11223344, 0xA0B0C0D0, 7);
  bool b = false;
  unsigned char c = 0;
  unsigned long ul = 0;
  // The record's last four bytes were written as the unsigned 0xFFFFFFFE; read into a signed long,
  // the same bits are -2.
  long l = 0;
  in >> b >> c >> ul >> l;
  EXPECT_TRUE(b);
  EXPECT_EQ(0xAB, c);
  EXPECT_EQ(0x01020304u, ul);
  EXPECT_EQ(-2, l);

  // Any flag other than 0 reverses every multi-byte value.
  struct Case {
    const char* name;
    Bytes bytes;
    unsigned long word1;
    long value;
  };
  // Each entry is a 13-byte header and one long, high byte first. In the first, 0, 0, 1, 0
  // reversed is 0x100 = 256, where the unreversed bytes would give 65536. In the second, 0x80, 0,
  // 0, 0 gives LONG_MIN instead of 128.
  const Case cases[] = {
      {"flag 01", {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, 1, 256},
      {"flag 37", {0x37, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0}, 2, LONG_MIN},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuardedStream s(k.bytes);
    CvoInStream reversed(s.get());
    EXPECT_EQ(k.bytes[0], reversed.byteOrderFlag());
    EXPECT_EQ(k.word1, reversed.headerWord1());
    long value = 0;
    reversed >> value;
    EXPECT_EQ(k.value, value);
  }
}

TEST_F(TypedStreamTest, ABoolByteOtherThan0Or1IsTrue) {
  GuardedStream s(Cat(kHeader, {0x02, 0x00}));
  CvoInStream in(s.get());
  // Both start at the opposite of what is expected, so a read that assigned nothing would fail the
  // checks.
  bool first = false;
  bool second = true;
  in >> first >> second;
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
}

TEST_F(TypedStreamTest, TheEndInsideAValueThrowsEndOfStream) {
  GuardedStream s(Cat(kHeader, {0x00, 0x00}));
  CvoInStream in(s.get());
  long value = 0;
  // A try block instead of EXPECT_THROW, since the exception itself is examined: it must be
  // catchable as the base class, be the end-of-stream type and carry an empty text. Two of the
  // long's four bytes are there.
  try {
    in >> value;
    ADD_FAILURE() << "no exception";
  } catch (const CvoStreamException& e) {
    EXPECT_NE(nullptr, dynamic_cast<const CvoEndOfStreamException*>(&e));
    EXPECT_STREQ("", e.What());
  }
}

TEST_F(TypedStreamTest, TheEndInsideTheHeaderThrowsFromTheConstructor) {
  // From no bytes at all up to 12, one short of a full header, so the cut falls before the flag
  // and at every place within the three words.
  for (size_t n = 0; n < 13; ++n) {
    SCOPED_TRACE(testing::Message() << n << " bytes");
    GuardedStream s(Bytes(kRecord.begin(), kRecord.begin() + n));
    EXPECT_THROW(CvoInStream in(s.get()), CvoEndOfStreamException);
  }
}

TEST_F(TypedStreamTest, ReadsPastTheEndOfAFileThrowEndOfStream) {
  ScratchFolder folder;
  const std::string path = folder.file("typed.bin");
  {
    // The block closes the writer before the stream opens the file: that open shares nothing and
    // would fail while another handle is in use.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(kHeader.data()), kHeader.size());
  }
  IvoStream* file = CreateFileStream(path, false, true, false);
  ASSERT_NE(nullptr, file);
  {
    CvoInStream in(file);
    bool b = false;
    long l = 0;
    // The header used up all 13 bytes, so both reads get a count of 0. The end is reported again
    // on each further read.
    EXPECT_THROW(in >> b, CvoEndOfStreamException);
    EXPECT_THROW(in >> l, CvoEndOfStreamException);
  }
  EXPECT_EQ(0u, file->Release());
}

TEST_F(TypedStreamTest, OtherFailedReadsKeepTheTargets) {
  CvoStreamBase::SetDefaultHeader(5, 6, 7);
  // This stream's Read returns E_FAIL, which is not VO_E_ENDOFSTREAM, so nothing throws and the
  // header words keep the defaults set above.
  IvoStream* null = CreateNULLStream();
  {
    CvoOutStream out(null);
    EXPECT_NO_THROW(out << true << 0x12345678UL);
    CvoInStream in(null);
    ExpectHeader(in, 0, 5, 6, 7);
    bool b = true;
    unsigned long ul = 0x12345678;
    unsigned char c = 0x9C;
    EXPECT_NO_THROW(in >> b >> ul >> c);
    EXPECT_TRUE(b);
    EXPECT_EQ(0x12345678u, ul);
    EXPECT_EQ(0x9C, c);
  }
  null->Release();

  // Nor is a failed read reversed when the flag asks for the other order.
  FakeStream failing(0, FakeStream::Beyond::Fail);
  // Just a header with flag 1, so the words are reversed and 0, 0, 0, 9 reads as 9. The next read
  // fails; reversing its untouched target would turn 0x12345678 into 0x78563412.
  failing.SetReadable({1, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0});
  CvoInStream in(&failing);
  ExpectHeader(in, 1, 9, 0, 0);
  unsigned long ul = 0x12345678;
  EXPECT_NO_THROW(in >> ul);
  EXPECT_EQ(0x12345678u, ul);
}

TEST_F(TypedStreamTest, ReadBytesAtTheEndCopiesWhatCame) {
  GuardedStream s(Cat(kHeader, {0xA1, 0xA2, 0xA3}));
  CvoInStream in(s.get());
  unsigned char buffer[8];
  // The fill shows which bytes were written: three arrive and the other five must still be 0xCC.
  std::fill(std::begin(buffer), std::end(buffer), 0xCC);
  EXPECT_NO_THROW(in.ReadBytes(buffer, 8));
  EXPECT_EQ((Bytes{0xA1, 0xA2, 0xA3, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC}),
            Bytes(buffer, buffer + 8));
  // Now nothing is left to read, and even that raises no exception.
  EXPECT_NO_THROW(in.ReadBytes(buffer, 8));
}

TEST_F(TypedStreamTest, FailedWritesThrowAndShortSuccessesPass) {
  ScratchFolder folder;
  const std::string path = folder.file("readonly.bin");
  { std::ofstream out(path, std::ios::binary); }
  IvoStream* readOnly = CreateFileStream(path, false, true, false);
  ASSERT_NE(nullptr, readOnly);
  // The constructor already writes the header, so a stream without write access throws before any
  // value is sent.
  EXPECT_THROW(CvoOutStream out(readOnly), CvoStreamException);
  readOnly->Release();

  FakeStream failing(5, FakeStream::Beyond::Fail);
  EXPECT_THROW(CvoOutStream out(&failing), CvoStreamException);
  // The 5 bytes of the header accepted before the failure stay in the stream; the constructor does
  // not take them back.
  EXPECT_EQ(5u, failing.written().size());

  FakeStream shortening(5, FakeStream::Beyond::ShortSuccess);
  // Header and value need 17 bytes and 5 are taken, yet nothing throws: WriteValue looks at the
  // result code and ignores the count written.
  EXPECT_NO_THROW(CvoOutStream(&shortening) << 1UL);
  EXPECT_EQ(5u, shortening.written().size());
}

TEST_F(TypedStreamTest, LeavesTheStreamsCountAndPosition) {
  memory_->AddRef();
  // Release returns the count left, so the pair reads the current count without changing it.
  const ULONG refs = memory_->Release();
  {
    CvoOutStream out(memory_);
    out << 1UL;
    CvoOutStream second(out);
    // The count is unchanged while both typed streams are alive: they hold no reference of their
    // own, so the caller has to keep the stream alive for as long as they use it.
    EXPECT_EQ(refs, (memory_->AddRef(), memory_->Release()));
  }
  // A header, a value and the copy's header: 13 + 4 + 13 = 30. Destroying the typed streams does
  // not move the position.
  EXPECT_EQ(30u, PositionOf(memory_));
  SeekTo(memory_, 0, 0);
  {
    CvoInStream in(memory_);
    unsigned long value = 0;
    in >> value;
    EXPECT_EQ(1u, value);
    // It starts at 17, where the first reader stopped, and takes the second header there.
    CvoInStream second(in);  // a copy reads its own header
    EXPECT_EQ(30u, PositionOf(memory_));
  }
  EXPECT_EQ(30u, PositionOf(memory_));
  EXPECT_EQ(refs, (memory_->AddRef(), memory_->Release()));
}

}  // namespace
