/*
 * Creates a named mapping together with a view of it, and takes both down again.
 */
#include "vo/stream/SharedMemory.h"

namespace {
const DWORD kReserved = 4;
}

void* CreateSharedMemory(const std::string& name, DWORD size, SharedMemoryBlock& block) {
  block.view = nullptr;
  block.mapping = nullptr;
  // Keeps the sum from wrapping: a size of 0xFFFFFFFC plus 4 would become 0.
  if (size > MAXDWORD - kReserved) return nullptr;
  block.mapping = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                     size + kReserved, name.c_str());
  block.view = MapViewOfFile(block.mapping, FILE_MAP_WRITE, 0, 0, size + kReserved);
  return block.view;
}

void ReleaseSharedMemory(void* view, HANDLE mapping) {
  if (view != nullptr) UnmapViewOfFile(view);
  if (mapping != nullptr) CloseHandle(mapping);
}
