// Seeded mutations of byte strings. The seed is VO_TEST_SEED when that is
// set, else a new one per run; put seed() into every failure message
// (SCOPED_TRACE) so a failing input can be made again.
#pragma once

#include <random>
#include <string>
#include <vector>

class Mutator {
public:
  using Bytes = std::vector<unsigned char>;

  Mutator();
  explicit Mutator(unsigned seed) : seed_(seed), random_(seed) {}

  unsigned seed() const { return seed_; }
  // "VO_TEST_SEED=<seed>", for a failure message.
  std::string SeedText() const;

  // 0 to bound - 1.
  unsigned Below(unsigned bound);
  unsigned char Byte() { return static_cast<unsigned char>(Below(256)); }

  // One to three of: a byte's bits flipped, a byte replaced, the bytes cut
  // at a random length, one to eight random bytes appended.
  Bytes Mutate(Bytes bytes);

private:
  unsigned seed_;
  std::mt19937 random_;
};

// The bytes as hex, for failure messages.
std::string HexBytes(const std::vector<unsigned char>& bytes);
