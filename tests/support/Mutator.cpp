#include "Mutator.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {
unsigned ChooseSeed() {
  if (const char* text = std::getenv("VO_TEST_SEED")) return std::strtoul(text, nullptr, 0);
  return GetTickCount() ^ (GetCurrentProcessId() << 16);
}
}  // namespace

Mutator::Mutator() : Mutator(ChooseSeed()) {}

std::string Mutator::SeedText() const { return "VO_TEST_SEED=" + std::to_string(seed_); }

unsigned Mutator::Below(unsigned bound) {
  return std::uniform_int_distribution<unsigned>(0, bound - 1)(random_);
}

Mutator::Bytes Mutator::Mutate(Bytes bytes) {
  const unsigned steps = 1 + Below(3);
  for (unsigned i = 0; i < steps; ++i) {
    switch (Below(4)) {
      case 0:
        if (!bytes.empty()) bytes[Below(bytes.size())] ^= static_cast<unsigned char>(1 + Below(255));
        break;
      case 1:
        if (!bytes.empty()) bytes[Below(bytes.size())] = Byte();
        break;
      case 2:
        bytes.resize(Below(bytes.size() + 1));
        break;
      default:
        for (unsigned n = 1 + Below(8); n > 0; --n) bytes.push_back(Byte());
        break;
    }
  }
  return bytes;
}

std::string HexBytes(const std::vector<unsigned char>& bytes) {
  std::string text;
  char hex[4];
  for (unsigned char b : bytes) {
    std::snprintf(hex, sizeof hex, text.empty() ? "%02X" : " %02X", b);
    text += hex;
  }
  return text;
}
