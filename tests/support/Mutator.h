// Seeded mutations of byte strings, for tests that feed a reader a few
// thousand damaged inputs: the same seed gives the same inputs, so a failure
// that prints its seed can be replayed.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

class Mutator {
public:
  // `tokens` are inserted whole among the other mutations (e.g. a key of the
  // format, a sign, a long run of digits).
  explicit Mutator(uint32_t seed, std::vector<std::string> tokens = {});

  // One to four mutations of `input`: flipped, inserted, deleted or repeated
  // bytes, a cut, or inserted NUL, CR, LF, signs, blanks, digit runs and
  // tokens.
  std::string Mutate(const std::string& input);

  uint32_t seed() const { return seed_; }

  // 0 to bound - 1, from the same sequence (for inputs a test builds itself).
  uint32_t Below(uint32_t bound);

  // The seed in VO_TEST_SEED when that is set, else `otherwise`: a failure
  // that prints its seed is replayed by setting it.
  static uint32_t SeedFromEnvironment(uint32_t otherwise);

private:
  size_t Position(size_t size);

  uint32_t seed_;
  std::mt19937 random_;
  std::vector<std::string> tokens_;
};

// The bytes with everything outside printable ASCII as \xNN, for failure
// messages.
std::string Printable(const std::string& bytes);
