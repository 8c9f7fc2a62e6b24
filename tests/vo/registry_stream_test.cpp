// The registry stream over a key of the test's own: what it loads, and what
// it stores at its release.
#include <gtest/gtest.h>

#include <functional>

#include "Scratch.h"
#include "StreamCalls.h"
#include "vo/stream/StreamFactory.h"

namespace {

// Each test sets up a value, or none, under a scratch key, opens the stream over it, drives it
// through the shared call helpers, releases it and looks at the registry again. Put and Get go
// straight to the registry API, so the checks do not depend on the stream under test. The last
// Release has to come before the final Get, because that is when a written stream stores its
// bytes.
constexpr char kValue[] = "Blob";

struct Stored {
  bool exists;
  DWORD type;
  Bytes bytes;
};

class RegistryStreamTest : public ::testing::Test {
protected:
  // Creates the key if it is missing and opens it otherwise. The ASSERT leaves only this helper,
  // not the test that called it.
  void Put(DWORD type, const Bytes& bytes) {
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, key_.path().c_str(), 0, nullptr,
                                             0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
    RegSetValueExA(key, kValue, 0, type, bytes.data(), static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
  }
  // A missing key and a missing value give the same result: exists false, type 0 and no bytes.
  Stored Get() const {
    Stored stored{false, 0, {}};
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key_.path().c_str(), 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
      return stored;
    DWORD size = 0;
    // Asked without a buffer, the query gives only the type and size; the second call then fills a
    // buffer of that size.
    if (RegQueryValueExA(key, kValue, nullptr, &stored.type, nullptr, &size) == ERROR_SUCCESS) {
      stored.bytes.resize(size);
      stored.exists = RegQueryValueExA(key, kValue, nullptr, &stored.type, stored.bytes.data(),
                                       &size) == ERROR_SUCCESS;
    }
    RegCloseKey(key);
    return stored;
  }
  // The factory takes the scratch key's name, while Put and Get use its path under
  // HKEY_CURRENT_USER; both have to lead to the same key.
  IvoStream* Open() { return CreateRegistryStream(key_.name(), kValue); }

  ScratchRegistryKey key_;
};

const Bytes kFive = {1, 2, 3, 4, 5};
const Bytes kDword7 = {7, 0, 0, 0};

TEST_F(RegistryStreamTest, AStreamOnlyReadIsNeverStored) {
  struct Case {
    const char* name;
    DWORD type;  // of the value before; REG_NONE: no key
    Bytes value;
    // Bytes asked for. Asking for 8 of the five stored bytes delivers 5 and still reports the end
    // of the stream.
    ULONG read;
    IoResult expected;
    Bytes delivered;
  };
  const Case cases[] = {
      {"no key", REG_NONE, {}, 1, {VO_E_ENDOFSTREAM, 0}, {}},
      {"REG_DWORD", REG_DWORD, kDword7, 1, {VO_E_ENDOFSTREAM, 0}, {}},
      {"REG_BINARY", REG_BINARY, kFive, 8, {VO_E_ENDOFSTREAM, 5}, kFive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case left, so that "no key" really starts without one.
    RegDeleteTreeA(HKEY_CURRENT_USER, key_.path().c_str());
    if (c.type != REG_NONE) Put(c.type, c.value);
    const Stored before = Get();
    IvoStream* stream = Open();
    ASSERT_NE(nullptr, stream);
    // Only a REG_BINARY value is loaded: the four bytes of the REG_DWORD case give a stream of
    // size 0.
    EXPECT_EQ(c.delivered.size(), SizeOf(stream));
    SeekTo(stream, 0, 0);
    Bytes got;
    const IoResult read = ReadData(stream, c.read, &got);
    EXPECT_EQ(c.expected.hr, read.hr);
    EXPECT_EQ(c.expected.count, read.count);
    EXPECT_EQ(c.delivered, got);
    // A count of 0 means the stream is gone, so anything it stores is in place before the next
    // Get.
    EXPECT_EQ(0u, stream->Release());
    const Stored after = Get();
    EXPECT_EQ(before.exists, after.exists);
    EXPECT_EQ(before.type, after.type);
    EXPECT_EQ(before.bytes, after.bytes);
    // Get cannot tell a missing key from a missing value, so this checks separately that reading
    // did not create the key.
    EXPECT_EQ(c.type != REG_NONE, key_.exists());
  }
}

TEST_F(RegistryStreamTest, AWrittenStreamStoresTheBytesUpToTheFurthestWrite) {
  struct Case {
    const char* name;
    bool loaded;  // REG_BINARY 01 02 03 04 05 before
    // Runs between opening and release; what it writes, seeks or cuts decides the stored bytes.
    std::function<void(IvoStream*)> steps;
    Bytes stored;
  };
  const Case cases[] = {
      {"three bytes", false, [](IvoStream* s) { WriteData(s, {0xAA, 0xBB, 0xCC}); },
       {0xAA, 0xBB, 0xCC}},
      {"rewound after writing", false,
       [](IvoStream* s) {
         WriteData(s, Pattern(10, 0x40));
         // The position is 0 at release, yet all ten bytes are stored: the length does not follow
         // the position.
         SeekTo(s, 0, 0);
       },
       Pattern(10, 0x40)},
      {"cut by SetSize", false,
       [](IvoStream* s) {
         WriteData(s, Pattern(10, 0x40));
         // Shrinking after the write lowers the stored length from 10 to 4.
         SetSizeTo(s, 4);
       },
       Pattern(4, 0x40)},
      {"over a loaded value", true, [](IvoStream* s) { WriteData(s, {0xAA, 0xBB}); },
       {0xAA, 0xBB}},
      {"written past the loaded value, then read back", true,
       [](IvoStream* s) {
         // Bytes 1 2 3 come from the loaded value and the write covers offsets 3 to 5, so six
         // bytes are stored. The later read ends at offset 2 and must not shorten that.
         SeekTo(s, 3, 0);
         WriteData(s, {0xAA, 0xBB, 0xCC});
         SeekTo(s, 0, 0);
         ReadData(s, 2);
       },
       {1, 2, 3, 0xAA, 0xBB, 0xCC}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RegDeleteTreeA(HKEY_CURRENT_USER, key_.path().c_str());
    if (c.loaded) Put(REG_BINARY, kFive);
    IvoStream* stream = Open();
    c.steps(stream);
    EXPECT_EQ(0u, stream->Release());
    const Stored after = Get();
    EXPECT_TRUE(after.exists);
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), after.type);
    // Loaded bytes past the furthest write are dropped: two bytes written over five store just AA
    // BB.
    EXPECT_EQ(c.stored, after.bytes);
  }
}

TEST_F(RegistryStreamTest, AFailedWriteLeavesTheLoadedValueStored) {
  Put(REG_BINARY, kFive);
  IvoStream* stream = Open();
  ASSERT_NE(nullptr, stream);
  // Starts at 1 so that the 0 expected below shows the call set it.
  ULONG written = 1;
  // Past the stream's size limit: fails before anything is allocated.
  EXPECT_EQ(E_FAIL, stream->Write(kFive.data(), 0x80000000u, &written));
  EXPECT_EQ(0u, written);
  EXPECT_EQ(0u, stream->Release());
  const Stored after = Get();
  EXPECT_TRUE(after.exists);
  // The failed write must not count as a write, or the five loaded bytes would be cut or replaced
  // at release.
  EXPECT_EQ(kFive, after.bytes);
}

}  // namespace
