/*
 * Turns the text of the CAN settings file into table indexes and numbers and builds the same text
 * back. Read cuts one value out per key and converts it; a missing key gives an empty string,
 * which each conversion turns into its own default. Write uses the same keys, so Read finds its
 * values again.
 */
#include "CANopenSettingsFile.h"

#include <climits>
#include <cstring>

namespace canfile {

std::string GetValueFromValueName(const std::string& text, const std::string& key) {
  const size_t at = text.find(key);
  if (at == std::string::npos) return std::string();
  const size_t begin = at + key.size();
  const size_t end = text.find('\n', begin);
  return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

long ConvertBaudRateValueToEnumeration(unsigned long bitRate) {
  for (int i = 0; i < kBitRateCount; ++i)
    if (kBitRates[i] == bitRate) return i;
  return -1;
}

long ConvertVendorIDValueToEnumeration(const std::string& vendorId) {
  return vendorId == "CC" ? 0 : -1;
}

long ReadInteger(const std::string& value) {
  size_t i = 0;
  // The blanks atoi skips; bytes above 0x7F are plain characters.
  while (i < value.size() && (value[i] == ' ' || (value[i] >= '\t' && value[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
  long long n = 0;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
    n = n * 10 + (value[i] - '0');
    // Clamped at each digit, so the next multiplication cannot overflow however long the number
    // is. The one above INT_MAX lets -2147483648 come out exactly.
    if (n > static_cast<long long>(INT_MAX) + 1) n = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) return static_cast<long>(-n);
  return n > INT_MAX ? INT_MAX : static_cast<long>(n);
}

Values Read(const char* bytes, size_t count) {
  // A null pointer reads as an empty file.
  const std::string text(bytes, bytes ? strnlen(bytes, count) : 0);
  Values v;
  // Speed= 500000 gives index 2; a negative number becomes a huge unsigned one and gives -1.
  v.bitRateIndex = ConvertBaudRateValueToEnumeration(
      static_cast<unsigned long>(ReadInteger(GetValueFromValueName(text, "Speed= "))));
  v.extended = GetValueFromValueName(text, "EXTENDED= ") == "FALSE" ? 0 : 1;
  v.port = ReadInteger(GetValueFromValueName(text, "PORT= "));
  v.vendorIndex = ConvertVendorIDValueToEnumeration(GetValueFromValueName(text, "Extension= "));
  return v;
}

std::string Write(unsigned long bitRate, bool extended, long port) {
  return "[CONFIGURATION]\nSpeed= " + std::to_string(bitRate) + "\nEXTENDED= " +
         (extended ? "TRUE" : "FALSE") + "\nPORT= " + std::to_string(port) +
         "\nExtension= CC\n\n";
}

}  // namespace canfile
