// A named block of memory backed by the paging file, shared by every process
// that maps the same name.
#pragma once

#include <windows.h>

#include <string>

struct SharedMemoryBlock {
  void* view;
  HANDLE mapping;
};

// Maps `size` bytes and 4 reserved bytes after them, which nothing reads or
// writes, and returns the view's first byte (also in block.view). Null when
// the mapping fails, and for a size whose 4 extra bytes do not fit in 32
// bits: block is then {null, null} and nothing is created.
void* CreateSharedMemory(const std::string& name, DWORD size, SharedMemoryBlock& block);

// Unmaps the view, then closes the mapping.
void ReleaseSharedMemory(void* view, HANDLE mapping);
