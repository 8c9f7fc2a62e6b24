// Bytes that end exactly where a no-access page begins: a read one byte past
// them faults at once, for tests of code that must read only what it is
// given. A no-access page also lies before the first page, so for a whole
// number of pages a read one byte before them faults too.
//
// A memory stream can read from it: AttachBuffer, then DetachBuffer before
// the release (a growing write would hand the block to realloc).
#pragma once

#include <cstddef>
#include <string>

class GuardedBlock {
public:
  explicit GuardedBlock(const std::string& bytes);
  ~GuardedBlock();
  GuardedBlock(const GuardedBlock&) = delete;
  GuardedBlock& operator=(const GuardedBlock&) = delete;

  const char* data() const { return data_; }
  char* data() { return data_; }
  size_t size() const { return size_; }

private:
  void* base_ = nullptr;
  char* data_ = nullptr;
  size_t size_ = 0;
};
