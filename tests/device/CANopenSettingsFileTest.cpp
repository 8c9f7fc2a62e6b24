// The CAN settings file's reader and writer on their own: bytes in, values
// out, and the bytes a save writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CANopenSettingsFile.h"
#include "GuardedBlock.h"
#include "Mutator.h"

namespace {

const std::string kPartFile =
    "[CONFIGURATION]\nSpeed= 125000\nEXTENDED= TRUE\nPORT= 3\nExtension= CC\n\n";

// Passes the length explicitly, so a NUL inside the text reaches the reader instead of cutting the
// text short.
canfile::Values ReadText(const std::string& text) {
  return canfile::Read(text.data(), text.size());
}

std::string Describe(const canfile::Values& v) {
  return "rate " + std::to_string(v.bitRateIndex) + ", extended " + std::to_string(v.extended) +
         ", port " + std::to_string(v.port) + ", vendor " + std::to_string(v.vendorIndex);
}

struct ReadCase {
  // In the expected values, -1 stands for a rate or vendor that is not in the table. A file
  // without a key gives -1 for those two, 1 for extended and 0 for port.
  const char* name;
  std::string text;
  long bitRateIndex, extended, port, vendorIndex;
};

TEST(CANopenSettingsFile, ReaderTakesEachKeysFirstValueUpToTheLineFeed) {
  std::string padded(1000, 'x');
  // The header takes the first 16 bytes and "PORT= 1" the last 7, with x in between. The key
  // therefore follows other text on its line, and the reader is expected to find it there too.
  padded.replace(0, 16, "[CONFIGURATION]\n");
  padded.replace(1000 - 7, 7, "PORT= 1");  // its "2" would be byte 1001
  padded += "2\n";
  // 4295092296 is 2^32 + 125000 and must not wrap round to a known rate; 4294967299 is 2^32 + 3
  // and must give the largest long, not 3. With CR LF the value runs up to the line feed and keeps
  // its CR, so "FALSE" and "CC" no longer match while the numbers still read. A NUL ends the text,
  // so the PORT behind it is not seen.
  const ReadCase cases[] = {
      {"the example file", kPartFile, 4, 1, 3, 0},
      {"other order, other lines",
       "Extension= CC\n; note\nPORT= 3\n[OTHER]\nEXTENDED= TRUE\nx=1\nSpeed= 125000", 4, 1, 3, 0},
      {"a rate not in the table", "Speed= 100000\n", -1, 1, 0, -1},
      {"a rate beyond 32 bits", "Speed= 4295092296\n", -1, 1, 0, -1},
      {"a rate without digits", "Speed= fast\n", -1, 1, 0, -1},
      {"each table rate", "Speed= 20000\n", 6, 1, 0, -1},
      {"a signed rate", "Speed=  +1000000\n", 0, 1, 0, -1},
      {"port 64", "PORT= 64\n", -1, 1, 64, -1},
      {"port -1", "PORT= -1\n", -1, 1, -1, -1},
      {"a port beyond 32 bits", "PORT= 4294967299\n", -1, 1, 2147483647, -1},
      {"a port below 32 bits", "PORT= -4294967299\n", -1, 1, -2147483647 - 1, -1},
      {"no EXTENDED key", "Speed= 500000\n", 2, 1, 0, -1},
      {"lower-case false", "EXTENDED= false\n", -1, 1, 0, -1},
      {"FALSE", "EXTENDED= FALSE\n", -1, 0, 0, -1},
      {"CR LF line ends and FALSE",
       "[CONFIGURATION]\r\nSpeed= 125000\r\nEXTENDED= FALSE\r\nPORT= 3\r\nExtension= CC\r\n\r\n", 4,
       1, 3, -1},
      {"another vendor", "Extension= XY\n", -1, 1, 0, -1},
      {"a key in another case", "speed= 125000\nport= 3\nextension= CC\nExtended= FALSE", -1, 1, 0,
       -1},
      {"a NUL before PORT",
       std::string("[CONFIGURATION]\nSpeed= 125000\nEXTENDED= TRUE\n") + '\0' +
           "PORT= 3\nExtension= CC\n\n",
       4, 1, 0, -1},
      {"the empty file", "", -1, 1, 0, -1},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const canfile::Values v = ReadText(c.text);
    EXPECT_EQ(c.bitRateIndex, v.bitRateIndex);
    EXPECT_EQ(c.extended, v.extended);
    EXPECT_EQ(c.port, v.port);
    EXPECT_EQ(c.vendorIndex, v.vendorIndex);
  }
  // The page hands over at most 1000 bytes: a value cut there reads as far
  // as it goes.
  EXPECT_EQ(1, canfile::Read(padded.data(), 1000).port);
  // Given all the bytes, the same text yields 12, so the 1 above comes from the length alone.
  EXPECT_EQ(12, canfile::Read(padded.data(), padded.size()).port);
}

TEST(CANopenSettingsFile, WriterWritesTheWholeFileWithLineFeedsAlone) {
  struct WriteCase {
    unsigned long bitRate;
    bool extended;
    long port;
    std::string bytes;
  };
  const WriteCase cases[] = {
      {500000, false, 0,
       "[CONFIGURATION]\nSpeed= 500000\nEXTENDED= FALSE\nPORT= 0\nExtension= CC\n\n"},
      {250000, true, 12,
       "[CONFIGURATION]\nSpeed= 250000\nEXTENDED= TRUE\nPORT= 12\nExtension= CC\n\n"},
      {1000000, false, 63,
       "[CONFIGURATION]\nSpeed= 1000000\nEXTENDED= FALSE\nPORT= 63\nExtension= CC\n\n"},
  };
  for (const WriteCase& c : cases) {
    const std::string written = canfile::Write(c.bitRate, c.extended, c.port);
    EXPECT_EQ(c.bytes, written);
    // What it writes reads back as written.
    const canfile::Values v = ReadText(written);
    // The reader returns a table index and not the rate, so the rate written is converted first:
    // 500000 becomes 2.
    EXPECT_EQ(canfile::ConvertBaudRateValueToEnumeration(c.bitRate), v.bitRateIndex);
    EXPECT_EQ(c.extended ? 1 : 0, v.extended);
    EXPECT_EQ(c.port, v.port);
    EXPECT_EQ(0, v.vendorIndex);
  }
  // 16 + 14 + 16 + 8 + 14 bytes for the five lines and 1 for the empty line at the end.
  EXPECT_EQ(69u, canfile::Write(500000, false, 0).size());
}

// Damaged files, each read from a copy that ends where a no-access page
// begins: nothing faults, nothing is read past the bytes, and every value
// stays in its range.
TEST(CANopenSettingsFile, MutatedFilesReadSafelyAndStayInRange) {
  const std::vector<std::string> bases = {
      kPartFile,
      "[CONFIGURATION]\r\nSpeed= 1000000\r\nEXTENDED= FALSE\r\nPORT= 63\r\nExtension= CC\r\n",
      "PORT= 12\nExtension= XY\nSpeed= 20000\nEXTENDED= TRUE\n",
  };
  // Keys to be duplicated or misplaced, and numbers just past or far past what 32 bits can hold.
  const std::vector<std::string> tokens = {"Speed= ", "EXTENDED= ", "PORT= ", "Extension= ",
                                           "FALSE", "CC", "99999999999999999999", "-2147483649"};
  // Fixed, and printed with the input's number on a failure, so that the failing run can be
  // repeated.
  const uint32_t seed = 20261227;
  Mutator mutator(seed, tokens);
  for (int i = 0; i < 3000; ++i) {
    // The three bases take turns, 1000 inputs each.
    const std::string input = mutator.Mutate(bases[static_cast<size_t>(i) % bases.size()]);
    GuardedBlock block(input);
    const canfile::Values v = canfile::Read(block.data(), block.size());
    // The rate table has seven entries, 0 to 6. The port is left out because the reader passes on
    // out-of-table ports as they are, so any long is allowed.
    const bool inRange = v.bitRateIndex >= -1 && v.bitRateIndex <= 6 &&
                         (v.extended == 0 || v.extended == 1) &&
                         (v.vendorIndex == 0 || v.vendorIndex == -1);
    ASSERT_TRUE(inRange) << "seed " << seed << ", input " << i << ": \"" << Printable(input)
                         << "\" gave " << Describe(v);
  }
}

}  // namespace
