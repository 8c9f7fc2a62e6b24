// The firmware version word as the pages show it: "1.02.0003" for
// 0x01020003. One formatter for every page that shows or exports it.
#pragma once

// Writes the text of `version` into `text`, which holds at least
// VERSION_STRING_SIZE bytes: "" for 0, "4.0 or older" above 0x94000000,
// else major "." minor "." build cut from the lower-case hexadecimal digits.
constexpr unsigned VERSION_STRING_SIZE = 13;
void FormatVersionString(unsigned long version, char* text);
