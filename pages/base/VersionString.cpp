#include "VersionString.h"

#include <cstdio>
#include <cstring>

void FormatVersionString(unsigned long version, char* text) {
  if (version > 0x94000000UL) {
    std::strcpy(text, "4.0 or older");
    return;
  }
  if (version == 0) {
    text[0] = 0;
    return;
  }
  char hex[9];
  const int n = std::snprintf(hex, sizeof hex, "%lx", version);
  // Words of fewer than six digits take the minor from the front and the
  // build from all of them: 0xABCD gives "a.ab.abcd".
  const char* major = hex;
  const int majorLength = n == 8 ? 2 : 1;
  const char* minor = n < 6 ? hex : hex + n - 6;
  const int minorLength = n < 2 ? n : 2;
  const char* build = n < 4 ? hex : hex + n - 4;
  std::snprintf(text, VERSION_STRING_SIZE, "%.*s.%.*s.%s", majorLength, major, minorLength, minor,
                build);
}
