// The module-wide formatters of the device pages, without a window: the
// firmware version word's text and an axis's resource id.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ResourceId.h"
#include "VersionString.h"

TEST(VersionString, FormatsTheVersionWord) {
  const struct {
    unsigned long version;
    const char* text;
  } cases[] = {
      {0x01020304, "1.02.0304"},   {0x12345678, "12.34.5678"}, {0x94000000, "94.00.0000"},
      {0x94000001, "4.0 or older"}, {0xFFFFFFFF, "4.0 or older"}, {0, ""},
      // Fewer than seven digits repeat digits between the parts.
      {0xABCD, "a.ab.abcd"},       {0x123456, "1.12.3456"},    {0x5, "5.5.5"},
      {0x0A0B0C0D, "a.0b.0c0d"},   {0x93FFFFFF, "93.ff.ffff"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    char text[VERSION_STRING_SIZE];
    std::memset(text, 'x', sizeof text);
    FormatVersionString(c.version, text);
    EXPECT_EQ(std::string(c.text), std::string(text, strnlen(text, sizeof text)));
  }
}

TEST(ResourceId, EncodesIndexAndClass) {
  const struct {
    unsigned long n, resourceClass;
    unsigned id;
  } cases[] = {
      {0, 0x00, 0x00},  {1, 0x00, 0x01},  {15, 0x00, 0x0F}, {16, 0x00, 0xB1}, {30, 0x00, 0xBF},
      {31, 0x00, 0},    {1, 0x10, 0x11},  {16, 0x10, 0x11}, {5, 0x20, 0x25},  {16, 0x20, 0xC1},
      {16, 0x30, 0xD1}, {16, 0x40, 0xE1}, {30, 0x50, 0xFF}, {0, 0xA0, 0xA0},  {16, 0xA0, 0x61},
      {1, 0x60, 0},     // a class without a range
      {1, 0x0F, 0x01},  {16, 0x1F, 0x11},  // the low four bits do not count
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.id, MakeResourceId(c.n, c.resourceClass))
        << "n " << c.n << ", class 0x" << std::hex << c.resourceClass;
}
