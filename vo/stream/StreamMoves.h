// Where a Seek of the memory and lock-bytes streams lands.
#pragma once

#include <windows.h>

namespace StreamMoves {

// The low 32 bits of `move`, taken as signed, from the start (origin 0), the
// position (1) or back from the end (2: a positive move goes back), limited
// to 0 and `size`. Another origin keeps the position.
inline ULONG Target(ULONG position, ULONG size, LARGE_INTEGER move, DWORD origin) {
  const LONGLONG delta = static_cast<LONG>(move.LowPart);
  LONGLONG target = 0;
  switch (origin) {
    case 0: target = delta; break;
    case 1: target = static_cast<LONGLONG>(position) + delta; break;
    case 2: target = static_cast<LONGLONG>(size) - delta; break;
    default: return position;
  }
  if (target < 0) return 0;
  if (target > static_cast<LONGLONG>(size)) return size;
  return static_cast<ULONG>(target);
}

}  // namespace StreamMoves
