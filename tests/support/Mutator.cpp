/*
 * Damages a string by one to four random edits, each working on the result of the one before.
 * Every draw comes from a single generator, so an output depends on the seed and on all earlier
 * calls; adding or removing one draw changes what follows. A separate function makes the bytes
 * readable.
 */
#include "Mutator.h"

#include <cstdio>
#include <cstdlib>

Mutator::Mutator(uint32_t seed, std::vector<std::string> tokens)
    : seed_(seed), random_(seed), tokens_(std::move(tokens)) {}

// Includes size itself, which is valid for an insertion; byte accesses therefore reduce it modulo
// the size.
size_t Mutator::Position(size_t size) {
  return std::uniform_int_distribution<size_t>(0, size)(random_);
}

uint32_t Mutator::Below(uint32_t bound) {
  // bound must be at least 1, since 0 - 1 wraps to the largest uint32_t.
  return std::uniform_int_distribution<uint32_t>(0, bound - 1)(random_);
}

uint32_t Mutator::SeedFromEnvironment(uint32_t otherwise) {
  const char* text = std::getenv("VO_TEST_SEED");
  // Base 0 accepts prefixes: "0x10" gives 16 and "010" gives 8. Text without a number gives 0.
  return text != nullptr ? static_cast<uint32_t>(std::strtoul(text, nullptr, 0)) : otherwise;
}

std::string Mutator::Mutate(const std::string& input) {
  static const char* const kSpecials[] = {"\r", "\n", "-", "+", " ", "\t", "   ", "\r\n"};
  std::string s = input;
  const int count = std::uniform_int_distribution<int>(1, 4)(random_);
  for (int n = 0; n < count; ++n) {
    // Kinds 7 and 8 both reach the default case, so a token is picked twice as often as any other
    // edit.
    const int kind = std::uniform_int_distribution<int>(0, 8)(random_);
    const size_t at = Position(s.size());
    switch (kind) {
      case 0:  // flip bits of a byte
        // Flips one bit: 'A' (0x41) with bit 1 becomes 'C' (0x43).
        if (!s.empty()) s[at % s.size()] ^= static_cast<char>(1 << (random_() % 8));
        break;
      case 1:  // insert a random byte
        s.insert(at, 1, static_cast<char>(random_() & 0xFF));
        break;
      case 2:  // delete a run
        if (!s.empty()) s.erase(at % s.size(), 1 + random_() % 8);
        break;
      case 3: {  // repeat a run
        if (s.empty()) break;
        const size_t from = at % s.size();
        const std::string run = s.substr(from, 1 + random_() % 16);
        // With "abcd", from 1 and a run of 2, the result is "abcbcd".
        s.insert(from, run);
        break;
      }
      case 4:  // cut the text
        s.resize(at);
        break;
      case 5:
        // NUL needs its own insert, because as a C string it would count as empty.
        if (random_() % 4 == 0)
          s.insert(at, 1, '\0');
        else
          s.insert(at, kSpecials[random_() % (sizeof kSpecials / sizeof kSpecials[0])]);
        break;
      case 6: {  // a long run of digits
        std::string digits(1 + random_() % 30, '0');
        for (char& c : digits) c = static_cast<char>('0' + random_() % 10);
        s.insert(at, digits);
        break;
      }
      default:
        if (!tokens_.empty()) s.insert(at, tokens_[random_() % tokens_.size()]);
        break;
    }
  }
  return s;
}

std::string Printable(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    // The backslash is escaped too, as \x5C, so an escape in the output can't be confused with
    // literal text.
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}
