// The file stream in a folder of the test's own: how it opens, its
// permissions, its moves (failures reported), and SetSize on the open file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "Scratch.h"
#include "StreamCalls.h"
#include "vo/stream/StreamFactory.h"

namespace {

// Each test takes a path in its scratch folder, opens a stream there through CreateFileStream,
// whose flags after the path are create, read and write, and compares what the stream reports with
// what the disk holds. MakeFile, FileExists and FileBytes reach the file without the stream, so
// they can confirm its results independently. The order matters: a file is prepared before the
// stream opens, and the stream is released before FileBytes looks, because a read-write stream
// keeps other openers out.
class FileStreamTest : public ::testing::Test {
protected:
  void SetUp() override { path_ = folder_.file("data.bin"); }

  void MakeFile(const Bytes& bytes) {
    // Opening for output empties an older file, and the destructor closes it on return, so the
    // stream under test meets exactly these bytes and no competing handle.
    std::ofstream out(path_, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  bool FileExists() const { return GetFileAttributesA(path_.c_str()) != INVALID_FILE_ATTRIBUTES; }
  Bytes FileBytes() const {
    std::ifstream in(path_, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // What a second opener of the path meets: 0 when it could open it.
  DWORD SecondOpenError() const {
    // This probe shares both reading and writing, so a sharing violation can only come from what
    // the stream's own handle denies to others.
    HANDLE h = CreateFileA(path_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return GetLastError();
    CloseHandle(h);
    return 0;
  }
  // A read-write stream over a 10-byte file of 0, 1, 2, ...
  IvoStream* OpenTen() {
    MakeFile(Pattern(10));
    // With create false the ten bytes survive the opening. The caller has to release the stream.
    return CreateFileStream(path_, false, true, true);
  }

  ScratchFolder folder_;
  std::string path_;
};

TEST_F(FileStreamTest, OpensAsCreateReadAndWriteSay) {
  // Reading needs a file that exists: without create the result is null, and the failed attempt
  // leaves no file behind.
  EXPECT_EQ(nullptr, CreateFileStream(path_, false, true, false));
  EXPECT_FALSE(FileExists());

  // Write access alone makes the missing file, even with create false.
  IvoStream* stream = CreateFileStream(path_, false, false, true);
  ASSERT_NE(nullptr, stream);
  // A count of 0 shows the caller held the last reference, so the file is closed before it is
  // inspected.
  EXPECT_EQ(0u, stream->Release());
  EXPECT_TRUE(FileExists());
  EXPECT_EQ(Bytes{}, FileBytes());

  MakeFile(Pattern(10));
  // Create on an existing file empties it: ten bytes before, none after.
  stream = CreateFileStream(path_, true, true, true);
  ASSERT_NE(nullptr, stream);
  EXPECT_EQ(0u, stream->Release());
  EXPECT_EQ(Bytes{}, FileBytes());
}

TEST_F(FileStreamTest, WithoutThePermissionReadWriteAndSetSizeAreDenied) {
  MakeFile(Pattern(10));
  IvoStream* readOnly = CreateFileStream(path_, false, true, false);
  ASSERT_NE(nullptr, readOnly);
  EXPECT_EQ(E_ACCESSDENIED, WriteData(readOnly, {1}).hr);
  // Size 0 would empty the file if it got through, so the ten bytes compared at the end confirm
  // this refusal as well as that of the write.
  EXPECT_EQ(E_ACCESSDENIED, SetSizeTo(readOnly, 0));
  EXPECT_EQ(S_OK, readOnly->Flush());
  readOnly->Release();
  EXPECT_EQ(Pattern(10), FileBytes());

  IvoStream* writeOnly = CreateFileStream(path_, false, false, true);
  ASSERT_NE(nullptr, writeOnly);
  EXPECT_EQ(E_ACCESSDENIED, ReadData(writeOnly, 1).hr);
  writeOnly->Release();
}

TEST_F(FileStreamTest, AShortReadReportsTheEnd) {
  IvoStream* stream = OpenTen();
  Bytes got;
  // Asking for 16 bytes of a 10-byte file gives the end-of-stream code and still delivers the ten,
  // so a caller has to look at the count even when the result is not S_OK.
  const IoResult read = ReadData(stream, 16, &got);
  EXPECT_EQ(VO_E_ENDOFSTREAM, read.hr);
  EXPECT_EQ(10u, read.count);
  EXPECT_EQ(Pattern(10), got);
  unsigned char byte = 0;
  // The position is now at the end, so nothing is left to read. A null count pointer is accepted.
  EXPECT_EQ(VO_E_ENDOFSTREAM, stream->Read(&byte, 1, nullptr));
  stream->Release();
}

TEST_F(FileStreamTest, MovesFollowThePlatformAndReportItsFailures) {
  IvoStream* stream = OpenTen();
  HRESULT hr = E_UNEXPECTED;
  // From the end the move is added.
  EXPECT_EQ(14u, SeekTo(stream, 4, 2, &hr));
  EXPECT_EQ(S_OK, hr);
  // Origin 0 counts from the start, so the position goes from 14, past the ten bytes, to 8. Both
  // refused moves below must leave it there.
  EXPECT_EQ(8u, SeekTo(stream, 8, 0, &hr));
  EXPECT_EQ(S_OK, hr);
  // Before the start: ERROR_NEGATIVE_SEEK, the out-parameter left preset.
  EXPECT_EQ(0xDEADBEEFu, SeekTo(stream, -1, 0, &hr));
  // The Win32 code wrapped as an HRESULT: 0x83 is 131, ERROR_NEGATIVE_SEEK.
  EXPECT_EQ(static_cast<HRESULT>(0x80070083), hr);
  EXPECT_EQ(8u, PositionOf(stream));
  // Origins run from 0 to 2, so 3 is refused with 0x57, ERROR_INVALID_PARAMETER.
  EXPECT_EQ(0xDEADBEEFu, SeekTo(stream, 0, 3, &hr));
  EXPECT_EQ(static_cast<HRESULT>(0x80070057), hr);
  EXPECT_EQ(8u, PositionOf(stream));
  stream->Release();
}

TEST_F(FileStreamTest, SetSizeResizesTheOpenFile) {
  IvoStream* stream = OpenTen();
  SeekTo(stream, 8, 0);
  // Position 8 would lie beyond the new end, so it is pulled back to 4. Growing to 20 afterwards
  // leaves it at 4.
  EXPECT_EQ(S_OK, SetSizeTo(stream, 4));
  EXPECT_EQ(4u, PositionOf(stream));
  EXPECT_EQ(4u, SizeOf(stream));
  EXPECT_EQ(S_OK, SetSizeTo(stream, 20));
  EXPECT_EQ(4u, PositionOf(stream));
  EXPECT_EQ(20u, SizeOf(stream));
  // This is 2 to the power of 32, one more than 32 bits can hold. The refusal must not change the
  // size.
  EXPECT_EQ(E_FAIL, SetSizeTo(stream, 0x100000000ULL));
  EXPECT_EQ(20u, SizeOf(stream));
  stream->Release();
  // Four bytes outlive the cut, and the 16 added by growing read as zero.
  Bytes expected = Pattern(4);
  expected.resize(20, 0);
  EXPECT_EQ(expected, FileBytes());
}

// The file is never closed in between: no one else can take it.
TEST_F(FileStreamTest, SetSizeZeroEmptiesTheFileItHolds) {
  IvoStream* stream = OpenTen();
  SeekTo(stream, 6, 0);
  EXPECT_EQ(static_cast<DWORD>(ERROR_SHARING_VIOLATION), SecondOpenError());
  EXPECT_EQ(S_OK, SetSizeTo(stream, 0));
  EXPECT_EQ(static_cast<DWORD>(ERROR_SHARING_VIOLATION), SecondOpenError());
  EXPECT_EQ(0u, PositionOf(stream));
  EXPECT_EQ(0u, SizeOf(stream));
  // The byte lands at the start because the position went back to 0. Had it stayed at 6, six other
  // bytes would come before the 9.
  EXPECT_EQ(S_OK, WriteData(stream, {9}).hr);
  stream->Release();
  EXPECT_EQ(Bytes{9}, FileBytes());
}

TEST_F(FileStreamTest, AttributesThatFailOpenNothing) {
  SECURITY_DESCRIPTOR descriptor;
  ASSERT_TRUE(InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION));
  // The descriptor is valid but for this revision, and the flags would otherwise create the file,
  // so the null result is down to the attributes.
  descriptor.Revision = 7;
  SECURITY_ATTRIBUTES attributes = {sizeof attributes, &descriptor, FALSE};
  EXPECT_EQ(nullptr, CreateFileStream(path_, &attributes, true, true, true));
  EXPECT_FALSE(FileExists());
}

TEST_F(FileStreamTest, WritesReachTheFile) {
  IvoStream* stream = CreateFileStream(path_, true, true, true);
  ASSERT_NE(nullptr, stream);
  const IoResult written = WriteData(stream, Pattern(5, 0x61));
  EXPECT_EQ(S_OK, written.hr);
  EXPECT_EQ(5u, written.count);
  // This write continues at position 5 and passes no count pointer.
  EXPECT_EQ(S_OK, stream->Write("x", 1, nullptr));
  EXPECT_EQ(S_OK, stream->Flush());
  SeekTo(stream, 0, 0);
  Bytes got;
  // Six bytes are asked for and six are there: an exact read is S_OK, not the end of the stream.
  EXPECT_EQ(S_OK, ReadData(stream, 6, &got).hr);
  stream->Release();
  Bytes expected = Pattern(5, 0x61);
  expected.push_back('x');
  EXPECT_EQ(expected, got);
  EXPECT_EQ(expected, FileBytes());
}

}  // namespace
