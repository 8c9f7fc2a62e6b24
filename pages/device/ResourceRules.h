// The rules of the I/O-range and interrupt editor, apart from its window:
// the board's address switches, which values are valid, what the arrows do,
// and when two boards' resources conflict.
#pragma once

// The values a resource may take: low to high in steps of `step`.
struct ResourceRange {
  unsigned long low;
  unsigned long high;
  unsigned long step;
};

constexpr unsigned long kNoInterrupt = 0xBAD;
constexpr unsigned long kSkippedInterrupt = 13;
// The I/O range's length is its step.
constexpr ResourceRange kIoAddressRange = {0x200, 0x3F8, 8};
constexpr ResourceRange kInterruptRange = {9, 15, 1};

// The address switches of a board at `address`: switch k (bit k - 1, k = 1
// to 6) is on when bit k + 2 of address - 0x200 is clear; 7 and 8 stay off.
unsigned long DipSwitchBitmapForAddress(unsigned long address);
// The address the switches give: 0x200 plus the weights (8 << (k - 1)) of
// switches 1 to 6 that are off. All switches off keep `address`.
unsigned long AddressFromDipSwitch(unsigned long switches, unsigned long address);

// The value edit's text read as an address (hexadecimal; parsing stops at
// the first other character) or as an interrupt (decimal; its whole value,
// 0xFFFFFFFF beyond the range; an empty text is no interrupt).
unsigned long ParseIoAddress(const char* text);
unsigned long ParseInterrupt(const char* text);

bool IsValidIoAddress(unsigned long address, const ResourceRange& range = kIoAddressRange);
bool IsValidInterrupt(unsigned long irq, const ResourceRange& range = kInterruptRange);

// One arrow step. It never leaves the range and never wraps: a value
// outside the range steps toward it or stays. No interrupt starts from the
// high bound (up) or the low one (down); 13 is skipped.
unsigned long StepIoAddress(unsigned long address, bool up,
                            const ResourceRange& range = kIoAddressRange);
unsigned long StepInterrupt(unsigned long irq, bool up,
                            const ResourceRange& range = kInterruptRange);

// Whether [a, a + length) and [b, b + length) share an address.
bool IoRangesOverlap(unsigned long a, unsigned long b, unsigned long length = kIoAddressRange.step);
