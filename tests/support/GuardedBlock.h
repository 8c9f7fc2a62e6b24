// Bytes placed so that the byte after the last one is a no-access page, and
// for a whole number of pages the byte before the first one too: a read past
// either end faults at once. For reading: attach it to a memory stream with
// AttachBuffer and take it back with DetachBuffer before the release (a
// growing write would hand it to realloc).
#pragma once

#include <windows.h>

#include <cstddef>
#include <vector>

class GuardedBlock {
public:
  explicit GuardedBlock(size_t size);
  explicit GuardedBlock(const std::vector<unsigned char>& bytes);
  ~GuardedBlock();
  GuardedBlock(const GuardedBlock&) = delete;
  GuardedBlock& operator=(const GuardedBlock&) = delete;

  unsigned char* data() const { return data_; }
  size_t size() const { return size_; }

private:
  void* region_ = nullptr;
  unsigned char* data_ = nullptr;
  size_t size_ = 0;
};
