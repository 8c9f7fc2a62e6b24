#include "GuardedBlock.h"

#include <windows.h>

#include <cstring>
#include <new>

GuardedBlock::GuardedBlock(const std::string& bytes) : size_(bytes.size()) {
  SYSTEM_INFO info;
  ::GetSystemInfo(&info);
  const size_t page = info.dwPageSize;
  const size_t dataPages = (size_ + page - 1) / page;
  const size_t total = (dataPages + 1) * page;
  base_ = ::VirtualAlloc(nullptr, total, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (!base_) throw std::bad_alloc();
  char* guard = static_cast<char*>(base_) + dataPages * page;
  DWORD old = 0;
  ::VirtualProtect(guard, page, PAGE_NOACCESS, &old);
  data_ = guard - size_;
  if (size_) std::memcpy(data_, bytes.data(), size_);
}

GuardedBlock::~GuardedBlock() {
  if (base_) ::VirtualFree(base_, 0, MEM_RELEASE);
}
