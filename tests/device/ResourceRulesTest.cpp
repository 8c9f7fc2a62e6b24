// The resource editor's rules as plain functions: the address switches both
// ways, the valid values, the arrow step and the overlap of two ranges.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ResourceRules.h"

namespace {

// Values are compared as hex text so that a failure prints 0x2F8 rather than 760. Sixteen
// characters hold the prefix, the eight digits of a 32-bit long and the terminator.
std::string Hex(unsigned long v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%lX", v);
  return text;
}

// The address loses its low three bits, and the bitmap counts how many steps of 8 it then lies
// below 0x3F8: for 0x300 that is 0xF8 / 8 = 0x1F. So 0x205 gives the same 0x3F as 0x200.
TEST(ResourceRules, AddressSwitchesBothWays) {
  const struct {
    unsigned long address, switches;
  } toSwitches[] = {{0x200, 0x3F}, {0x300, 0x1F}, {0x2F8, 0x20}, {0x3F8, 0x00}, {0x205, 0x3F}};
  for (const auto& c : toSwitches)
    EXPECT_EQ(Hex(c.switches), Hex(DipSwitchBitmapForAddress(c.address))) << Hex(c.address);

  // An empty bitmap does not round-trip: 0x3F8 gives 0x00, but 0x00 hands back the address passed
  // in. Bits above the low six are ignored in a non-zero bitmap, so 0x40 means 0x3F8.
  const unsigned long kBefore = 0x2A0;
  const struct {
    unsigned long switches, address;
  } toAddress[] = {{0x3F, 0x200}, {0x1F, 0x300}, {0x20, 0x2F8}, {0x01, 0x3F0},
                   {0x40, 0x3F8}, {0xC0, 0x3F8}, {0x00, kBefore}};
  for (const auto& c : toAddress)
    EXPECT_EQ(Hex(c.address), Hex(AddressFromDipSwitch(c.switches, kBefore))) << Hex(c.switches);
}

TEST(ResourceRules, ValidValues) {
  // 65545 is 65536 + 9 and would pass as interrupt 9 if it were cut to 16 bits. An I/O address
  // need not be a multiple of 8.
  const struct {
    bool interrupt;
    unsigned long value;
    bool valid;
  } cases[] = {{false, 0x1F8, false}, {false, 0x200, true}, {false, 0x205, true},
               {false, 0x3F8, true},  {false, 0x3FF, false}, {true, 8, false},
               {true, 9, true},       {true, 13, false},     {true, 15, true},
               {true, 16, false},     {true, 65545, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE((c.interrupt ? "interrupt " : "I/O ") + std::to_string(c.value));
    EXPECT_EQ(c.valid, c.interrupt ? IsValidInterrupt(c.value) : IsValidIoAddress(c.value));
  }
}

TEST(ResourceRules, TypedTextsKeepTheirWholeValue) {
  EXPECT_EQ(65545UL, ParseInterrupt("65545"));
  // A number too large for 32 bits saturates instead of wrapping to a small, valid-looking one.
  EXPECT_EQ(0xFFFFFFFFUL, ParseInterrupt("99999999999"));
  EXPECT_EQ(kNoInterrupt, ParseInterrupt(""));
  EXPECT_EQ(12UL, ParseInterrupt("12"));
  EXPECT_EQ(0x200UL, ParseIoAddress("200 - 207"));
  EXPECT_EQ(0x3FFUL, ParseIoAddress("3ff"));
  EXPECT_EQ(0UL, ParseIoAddress(""));
}

TEST(ResourceRules, ArrowsStayInsideTheRangeAndNeverWrap) {
  // A value outside the range may step towards it but not further away: 0x500 goes down to 0x4F8
  // and ignores up. Interrupts skip the invalid 13. 0xFFFFFFFC + 8 would wrap to 4, so that
  // address stays put.
  const struct {
    bool interrupt;
    unsigned long from;
    bool up;
    unsigned long to;
  } cases[] = {
      {false, 0x300, true, 0x308},       {false, 0x3F8, true, 0x3F8},
      {false, 0x200, false, 0x200},      {false, 0x500, false, 0x4F8},
      {false, 0x500, true, 0x500},       {false, 4, false, 4},
      {false, 4, true, 0xC},             {false, 0xFFFFFFFC, true, 0xFFFFFFFC},
      {true, kNoInterrupt, true, 15},    {true, kNoInterrupt, false, 9},
      {true, 12, true, 14},              {true, 14, false, 12},
      {true, 15, true, 15},              {true, 9, false, 9},
      {true, 20, false, 19},             {true, 0, false, 0},
      {true, 4294967295UL, true, 4294967295UL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.interrupt ? "interrupt " : "I/O ") + Hex(c.from) +
                 (c.up ? " up" : " down"));
    EXPECT_EQ(Hex(c.to), Hex(c.interrupt ? StepInterrupt(c.from, c.up)
                                         : StepIoAddress(c.from, c.up)));
  }
}

TEST(ResourceRules, RangesOverlapWithoutWrappingAround) {
  EXPECT_TRUE(IoRangesOverlap(0x200, 0x205));
  EXPECT_TRUE(IoRangesOverlap(0x205, 0x200));
  EXPECT_TRUE(IoRangesOverlap(0x300, 0x300));
  EXPECT_FALSE(IoRangesOverlap(0x200, 0x208));
  EXPECT_FALSE(IoRangesOverlap(0x208, 0x200));
  EXPECT_FALSE(IoRangesOverlap(0, 0x200));
  // The last address of this range, 0xFFFFFFFC + 7, wraps to 3 in 32 bits, so a plain comparison
  // of ends would see it reach 2.
  EXPECT_FALSE(IoRangesOverlap(0xFFFFFFFC, 0x2));
}

}  // namespace
