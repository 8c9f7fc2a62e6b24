#include "GuardedBlock.h"

#include <cstring>
#include <new>

namespace {
size_t PageSize() {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return info.dwPageSize;
}
}  // namespace

GuardedBlock::GuardedBlock(size_t size) : size_(size) {
  const size_t page = PageSize();
  const size_t body = (size + page - 1) / page * page;
  // A no-access page, the body, a no-access page.
  region_ = VirtualAlloc(nullptr, body + 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_NOACCESS);
  if (region_ == nullptr) throw std::bad_alloc();
  unsigned char* first = static_cast<unsigned char*>(region_) + page;
  DWORD old = 0;
  if (body != 0 && !VirtualProtect(first, body, PAGE_READWRITE, &old)) {
    VirtualFree(region_, 0, MEM_RELEASE);
    throw std::bad_alloc();
  }
  data_ = first + body - size;
}

GuardedBlock::GuardedBlock(const std::vector<unsigned char>& bytes) : GuardedBlock(bytes.size()) {
  if (!bytes.empty()) std::memcpy(data_, bytes.data(), bytes.size());
}

GuardedBlock::~GuardedBlock() { VirtualFree(region_, 0, MEM_RELEASE); }
