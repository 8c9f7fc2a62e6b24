// The one-byte id under which the driver addresses an axis or another
// numbered resource of a board.
#pragma once

// Index `n` of resource class `resourceClass` (only its high four bits
// count). Indices 0 to 15 add n to the class; 16 to 30 go to a second range
// per class. An index above 30, or a class without a range, gives 0.
inline unsigned char MakeResourceId(unsigned long n, unsigned long resourceClass) {
  if (n > 30) return 0;
  const bool high = n >= 16;
  const unsigned long low = high ? n - 15 : n;
  unsigned long base;
  switch (resourceClass & 0xF0) {
    case 0x00: base = high ? 0xB0 : 0x00; break;
    case 0x10: base = 0x10; break;
    case 0x20: base = high ? 0xC0 : 0x20; break;
    case 0x30: base = high ? 0xD0 : 0x30; break;
    case 0x40: base = high ? 0xE0 : 0x40; break;
    case 0x50: base = high ? 0xF0 : 0x50; break;
    case 0xA0: base = high ? 0x60 : 0xA0; break;
    default: return 0;
  }
  return static_cast<unsigned char>(base + low);
}
