// The streams as COM objects: their interface map, reference counts and
// slot layout, and the two support classes.
#include <gtest/gtest.h>

#include <functional>

#include "RawCall.h"
#include "Scratch.h"
#include "StreamCalls.h"
#include "StreamFakes.h"
#include "vo/stream/CvoComPtr.h"
#include "vo/stream/CvoHResult.h"
#include "vo/stream/StreamFactory.h"

namespace {

// Runs one set of COM checks over a stream from each factory in a table, then calls a memory
// stream's operations through its raw vtable to pin slot order and argument sizes. The last tests
// cover the classes that turn failed results into exceptions and hold references. Reference counts
// are followed exactly throughout, so each added reference has to be given back before the next
// count is checked.
struct FactoryCase {
  const char* name;
  std::function<IvoStream*()> make;
};

class StreamComTest : public ::testing::Test {
protected:
  ScratchRegistryKey key_;
  ScratchFolder folder_;
};

TEST_F(StreamComTest, EveryFactoryHandsOutOneReferenceToAnIvoStreamOnly) {
  // Held by the test for the whole table. The count of 0 at the end shows that the lock bytes
  // stream gave back any reference it took.
  ILockBytes* lockBytes = CreatePatternLockBytes(100);
  ASSERT_NE(nullptr, lockBytes);
  const FactoryCase cases[] = {
      {"memory, heap", [] { return CreateMemoryStream(false); }},
      {"memory, global", [] { return CreateMemoryStream(true); }},
      {"registry", [&] { return CreateRegistryStream(key_.name(), "value"); }},
      {"file", [&] { return CreateFileStream(folder_.file("plain.bin"), true, true, true); }},
      {"file with attributes",
       [&] { return CreateFileStream(folder_.file("attributes.bin"), nullptr, true, true, true); }},
      {"lock bytes", [&] { return CreateLockBytesStream(lockBytes); }},
      {"null", [] { return CreateNULLStream(); }},
  };
  for (const FactoryCase& c : cases) {
    SCOPED_TRACE(c.name);
    IvoStream* stream = c.make();
    ASSERT_NE(nullptr, stream);

    void* found = nullptr;
    EXPECT_EQ(S_OK, stream->QueryInterface(__uuidof(IvoStream), &found));
    EXPECT_EQ(static_cast<void*>(stream), found);
    // A successful query adds a reference; without this release the counts below would be too
    // high.
    if (found) static_cast<IUnknown*>(found)->Release();
    found = nullptr;
    EXPECT_EQ(S_OK, stream->QueryInterface(IID_IUnknown, &found));
    EXPECT_NE(nullptr, found);
    if (found) static_cast<IUnknown*>(found)->Release();
    // Starts non-null so that the check below proves a refused query sets the pointer to null.
    found = reinterpret_cast<void*>(1);
    EXPECT_EQ(E_NOINTERFACE, stream->QueryInterface(IID_IStream, &found));
    EXPECT_EQ(nullptr, found);

    // 2 here means the factory handed out exactly one reference and the queries above left none
    // behind.
    EXPECT_EQ(2u, stream->AddRef());
    EXPECT_EQ(1u, stream->Release());
    EXPECT_EQ(0u, stream->Release());
  }
  EXPECT_EQ(0u, lockBytes->Release());
}

// Each operation is stdcall: it pops `this` and its arguments (a
// LARGE_INTEGER is two words).
TEST(StreamSlots, EachOperationPopsItsArguments) {
  IvoStream* stream = CreateMemoryStream(false);
  // A COM object starts with its vtable pointer. IUnknown takes slots 0 to 2, so the stream's own
  // operations start at 3.
  const void* const* vtable = *reinterpret_cast<const void* const* const*>(stream);
  const unsigned long self = reinterpret_cast<uintptr_t>(stream);
  unsigned char buffer[4] = {1, 2, 3, 4};
  const unsigned long bytes = reinterpret_cast<uintptr_t>(buffer);
  ULONG count = 0;
  const unsigned long counted = reinterpret_cast<uintptr_t>(&count);
  ULARGE_INTEGER at = {};
  const unsigned long position = reinterpret_cast<uintptr_t>(&at);

  struct Slot {
    const char* name;
    int index;
    // One entry per 32-bit stack word, `this` first. Seek passes its offset as low word 1 and high
    // word 0, then the origin and the result pointer: 5 words, so 20 bytes popped.
    std::vector<unsigned long> args;
    long result;
    int popped;
  };
  // The order matters, as all rows share one stream and buffer: Write supplies the data, Seek
  // moves back to 1, and Read then has bytes to deliver.
  const Slot slots[] = {
      {"Write", 4, {self, bytes, 4, counted}, S_OK, 16},
      {"Seek", 5, {self, 1, 0, 0, position}, S_OK, 20},
      {"Read", 3, {self, bytes, 2, counted}, S_OK, 16},
      {"SetSize", 6, {self, 8, 0}, S_OK, 12},
      {"Flush", 7, {self}, S_OK, 4},
  };
  for (const Slot& slot : slots) {
    SCOPED_TRACE(slot.name);
    int popped = -1;
    const long result = RawCall(vtable[slot.index], slot.args.data(),
                                static_cast<int>(slot.args.size()), &popped);
    EXPECT_EQ(slot.result, result);
    EXPECT_EQ(slot.popped, popped);
  }
  // What the calls did: 4 bytes written, the position set to 1, 2 read.
  EXPECT_EQ(2u, count);
  EXPECT_EQ(1u, at.QuadPart);
  // The read from position 1 put the written bytes 2 and 3 at the front of the same buffer.
  EXPECT_EQ(2, buffer[0]);
  EXPECT_EQ(3, buffer[1]);
  // SetSize grew the stream from the 4 written bytes to 8.
  EXPECT_EQ(8u, SizeOf(stream));
  stream->Release();
}

TEST(CvoHResult, HoldsSuccessesAndThrowsFailuresAsLong) {
  CvoHResult hr;
  EXPECT_EQ(S_OK, hr.value());
  // S_FALSE is a success code other than zero, so it must be kept rather than thrown.
  EXPECT_NO_THROW(hr = S_FALSE);
  EXPECT_EQ(S_FALSE, hr.value());
  try {
    // The assignment itself throws, so the next line is reached only if it did not.
    hr = E_OUTOFMEMORY;
    ADD_FAILURE() << "no exception";
  } catch (long thrown) {
    EXPECT_EQ(static_cast<long>(0x8007000E), thrown);
  }
}

TEST(CvoComPtr, AttachAddsOrTakesAReferenceAndDestructionReleases) {
  FakeStream p(0, FakeStream::Beyond::Fail);
  FakeStream q(0, FakeStream::Beyond::Fail);
  {
    CvoComPtr<IvoStream> ptr;
    EXPECT_FALSE(ptr);
    // With true the pointer adds its own reference: p goes from 1 to 2.
    ptr.Attach(&p, true);
    EXPECT_TRUE(ptr);
    EXPECT_EQ(2, p.refs());
    // With false it takes over the caller's reference, so q stays at 1, while the p held before is
    // released back to 1.
    ptr.Attach(&q, false);
    EXPECT_EQ(1, p.refs());
    EXPECT_EQ(1, q.refs());
    EXPECT_EQ(&q, ptr.get());
  }
  EXPECT_EQ(1, p.refs());
  // The reference taken over from the test was q's only one, so destruction leaves 0; p keeps the
  // one it started with.
  EXPECT_EQ(0, q.refs());
}

}  // namespace
