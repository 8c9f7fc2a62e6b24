// Shared memory: the block, its size with the 4 reserved bytes, sharing by
// name, release, and sizes whose extra bytes would wrap.
#include <gtest/gtest.h>

#include <string>

#include "vo/stream/SharedMemory.h"

namespace {

// Creates named blocks, examines them from outside through the platform's own mapping calls, and
// releases them. The process id in each name keeps test runs going on at the same time from
// opening each other's blocks. A block's name lasts as long as a handle to it is open, so a test
// has to close its own handles before it checks that the name is gone.
std::string Name(const char* what) {
  return std::string("VOTestShared") + what + std::to_string(GetCurrentProcessId());
}

// Closes the handle it opens at once, since keeping it would itself hold the name alive. Any
// failure to open counts as absent.
bool Exists(const std::string& name) {
  HANDLE h = OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str());
  if (h) CloseHandle(h);
  return h != nullptr;
}

TEST(SharedMemory, BlockIsSharedByNameAndGoneAfterRelease) {
  const std::string name = Name("Block");
  SharedMemoryBlock block = {};
  void* view = CreateSharedMemory(name, 100, block);
  ASSERT_NE(nullptr, view);
  EXPECT_EQ(block.view, view);
  EXPECT_NE(nullptr, block.mapping);

  auto* bytes = static_cast<unsigned char*>(view);
  // 104 is the 100 bytes asked for plus the extra four. Values run from 1 to 104, so fresh zeroed
  // memory cannot pass for shared data.
  for (int i = 0; i < 104; ++i) bytes[i] = static_cast<unsigned char>(i + 1);
  HANDLE second = OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str());
  ASSERT_NE(nullptr, second);
  const void* other = MapViewOfFile(second, FILE_MAP_READ, 0, 0, 104);
  ASSERT_NE(nullptr, other);
  const auto* read = static_cast<const unsigned char*>(other);
  for (int i = 0; i < 104; ++i) ASSERT_EQ(i + 1, read[i]) << "byte " << i;
  UnmapViewOfFile(other);
  CloseHandle(second);

  ReleaseSharedMemory(block.view, block.mapping);
  EXPECT_FALSE(Exists(name));
}

// Views are whole pages: size + 4 crosses a page boundary at 4093.
TEST(SharedMemory, MappingHoldsFourBytesMoreThanAsked) {
  // 4092 + 4 = 4096 fills one page exactly; 4093 + 4 = 4097 needs a second, giving 8192.
  const struct {
    DWORD size;
    SIZE_T region;
  } cases[] = {{4092, 4096}, {4093, 8192}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    SharedMemoryBlock block = {};
    void* view = CreateSharedMemory(Name("Size") + std::to_string(c.size), c.size, block);
    ASSERT_NE(nullptr, view);
    MEMORY_BASIC_INFORMATION info = {};
    ASSERT_NE(0u, VirtualQuery(view, &info, sizeof info));
    EXPECT_EQ(c.region, info.RegionSize);
    ReleaseSharedMemory(block.view, block.mapping);
  }
}

TEST(SharedMemory, SizesWhoseExtraBytesWrapCreateNothing) {
  // In 32 bits, 0xFFFFFFFD + 4 wraps to 1 and 0xFFFFFFFF + 4 to 3, which would otherwise make a
  // tiny block.
  for (DWORD size : {0xFFFFFFFDu, 0xFFFFFFFFu}) {
    SCOPED_TRACE(size);
    const std::string name = Name("Wrap") + std::to_string(size);
    // Both fields start non-null, so the null checks show that the failing call cleared them.
    SharedMemoryBlock block = {reinterpret_cast<void*>(1), reinterpret_cast<HANDLE>(1)};
    EXPECT_EQ(nullptr, CreateSharedMemory(name, size, block));
    EXPECT_EQ(nullptr, block.view);
    EXPECT_EQ(nullptr, block.mapping);
    EXPECT_FALSE(Exists(name));
  }
}

}  // namespace
