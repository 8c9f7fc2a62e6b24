/*
 * Lays out one allocation as guard page, data pages, guard page, and pushes the bytes up against
 * the second guard.
 */
#include "GuardedBlock.h"

#include <windows.h>

#include <cstring>
#include <new>

GuardedBlock::GuardedBlock(const std::string& bytes) : size_(bytes.size()) {
  SYSTEM_INFO info;
  ::GetSystemInfo(&info);
  const size_t page = info.dwPageSize;
  // Rounds up: with 4096-byte pages, 5000 bytes take 2 pages and start 3192 bytes into the first;
  // 0 bytes take none, and the guards adjoin.
  const size_t dataPages = (size_ + page - 1) / page;
  // A no-access page, the data pages, a no-access page.
  const size_t total = (dataPages + 2) * page;
  base_ = ::VirtualAlloc(nullptr, total, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (!base_) throw std::bad_alloc();
  char* first = static_cast<char*>(base_) + page;
  char* guard = first + dataPages * page;
  DWORD old = 0;
  ::VirtualProtect(base_, page, PAGE_NOACCESS, &old);
  ::VirtualProtect(guard, page, PAGE_NOACCESS, &old);
  data_ = guard - size_;
  if (size_) std::memcpy(data_, bytes.data(), size_);
}

GuardedBlock::~GuardedBlock() {
  if (base_) ::VirtualFree(base_, 0, MEM_RELEASE);
}
