/*
 * Converts between board addresses and switch settings, parses and checks typed values, steps them
 * within a range and tests address ranges for overlap. The functions keep no state. Parsing does
 * not validate, so a parsed value still has to go through the matching IsValid function.
 */
#include "ResourceRules.h"

#include <cstdlib>

namespace {

constexpr unsigned long kDipSwitchBase = 0x200;
constexpr int kAddressSwitches = 6;
constexpr unsigned long kFirstSwitchWeight = 8;

}  // namespace

// For 0x300 the offset is 0x100, the weight of switch 6, so that switch is off and 1 to 5 are on:
// 0x1F. AddressFromDipSwitch turns 0x1F back into 0x300.
unsigned long DipSwitchBitmapForAddress(unsigned long address) {
  const unsigned long offset = address - kDipSwitchBase;
  unsigned long switches = 0;
  for (int k = 1; k <= kAddressSwitches; ++k)
    if (!(offset & (kFirstSwitchWeight << (k - 1)))) switches |= 1UL << (k - 1);
  return switches;
}

unsigned long AddressFromDipSwitch(unsigned long switches, unsigned long address) {
  if (switches == 0) return address;
  unsigned long result = kDipSwitchBase;
  for (int k = 1; k <= kAddressSwitches; ++k)
    if (!(switches & (1UL << (k - 1)))) result += kFirstSwitchWeight << (k - 1);
  return result;
}

unsigned long ParseIoAddress(const char* text) { return std::strtoul(text, nullptr, 16); }

unsigned long ParseInterrupt(const char* text) {
  if (!*text) return kNoInterrupt;
  return std::strtoul(text, nullptr, 10);
}

bool IsValidIoAddress(unsigned long address, const ResourceRange& range) {
  return address >= range.low && address <= range.high;
}

bool IsValidInterrupt(unsigned long irq, const ResourceRange& range) {
  return irq >= range.low && irq <= range.high && irq != kSkippedInterrupt;
}

// Compared before computed, so nothing wraps around.
static unsigned long Step(unsigned long value, bool up, const ResourceRange& range) {
  if (up) return value <= range.high - range.step ? value + range.step : value;
  return value >= range.low + range.step ? value - range.step : value;
}

unsigned long StepIoAddress(unsigned long address, bool up, const ResourceRange& range) {
  return Step(address, up, range);
}

unsigned long StepInterrupt(unsigned long irq, bool up, const ResourceRange& range) {
  // Starting at the bound makes the step below stay there: up gives 15, down gives 9.
  if (irq == kNoInterrupt) irq = up ? range.high : range.low;
  irq = Step(irq, up, range);
  // A second step in the same direction passes 13: 12 goes up to 14, 14 down to 12.
  if (irq == kSkippedInterrupt) irq = Step(irq, up, range);
  return irq;
}

bool IoRangesOverlap(unsigned long a, unsigned long b, unsigned long length) {
  // Widened so that adding the length cannot wrap.
  const unsigned long long a0 = a, b0 = b;
  return a0 < b0 + length && b0 < a0 + length;
}
