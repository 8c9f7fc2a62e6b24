// The CAN settings file of a Lumera target, "c:\vo-rt\system\dmCANZR.ini":
// what the CAN settings page reads from its bytes and the bytes it writes.
// The bytes come from the target: the reader looks at nothing beyond the
// count it is given.
#pragma once

#include <cstddef>
#include <string>

namespace canfile {

inline constexpr char kPath[] = "c:\\vo-rt\\system\\dmCANZR.ini";

constexpr int kBitRateCount = 7;
// Bit rates in bit/s, by bit-rate index.
inline constexpr unsigned long kBitRates[kBitRateCount] = {1000000, 800000, 500000, 250000,
                                                          125000,  50000,  20000};
constexpr int kPortCount = 64;  // CAN0 to CAN63

struct Values {
  long bitRateIndex = -1;  // 0 to 6, -1: not in the table
  long extended = 1;       // 0 only for exactly "FALSE"
  long port = 0;           // as read; the page shows 0 to 63
  long vendorIndex = -1;   // 0 for "CC", else -1
};

// The text after the first occurrence of `key` up to (not including) the
// next line feed or the end; empty when the key does not occur.
std::string GetValueFromValueName(const std::string& text, const std::string& key);
// 0 to 6, or -1 for a rate not in the table.
long ConvertBaudRateValueToEnumeration(unsigned long bitRate);
// 0 for exactly "CC", else -1.
long ConvertVendorIDValueToEnumeration(const std::string& vendorId);
// Leading blanks, one sign and digits, as atoi reads them; a number beyond
// the 32-bit signed range saturates.
long ReadInteger(const std::string& value);

// The values of the first `count` bytes, up to the first NUL among them.
Values Read(const char* bytes, size_t count);

// The whole file: the vendor id is always "CC".
std::string Write(unsigned long bitRate, bool extended, long port);

}  // namespace canfile
