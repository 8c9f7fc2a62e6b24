#include "ModuleString.h"

#include <vector>

// The image of whichever module this is linked into.
extern "C" IMAGE_DOS_HEADER __ImageBase;

std::string ModuleString(UINT id, int bufferSize) {
  if (bufferSize < 1) return std::string();
  std::vector<char> buffer(static_cast<size_t>(bufferSize), '\0');
  ::LoadStringA(reinterpret_cast<HMODULE>(&__ImageBase), id, buffer.data(), bufferSize);
  return buffer.data();
}
