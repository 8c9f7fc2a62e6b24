#include "ModuleString.h"

#include <cstring>
#include <vector>

// The image of whichever module this is linked into.
extern "C" IMAGE_DOS_HEADER __ImageBase;

std::string ModuleString(UINT id, int bufferSize) {
  if (bufferSize < 1) return std::string();
  std::vector<char> buffer(static_cast<size_t>(bufferSize), '\0');
  ::LoadStringA(reinterpret_cast<HMODULE>(&__ImageBase), id, buffer.data(), bufferSize);
  return buffer.data();
}

HMODULE OwnStringModule() { return ::GetModuleHandleA("VOMotionConfig.dll"); }

HMODULE HostStringModule() {
  HMODULE host = ::GetModuleHandleA("VOMotionUI.orx");
  return host ? host : OwnStringModule();
}

bool LoadModuleString(HMODULE module, UINT id, char* buffer, int size) {
  if (!module || !buffer || size <= 0) return false;
  // LoadStringA writes "" into the buffer when the string is missing, so
  // load aside and copy only what was found.
  char loaded[MODULE_STRING_SIZE];
  const int length = ::LoadStringA(module, id, loaded, sizeof loaded);
  if (length <= 0) return false;
  const int copied = length < size ? length : size - 1;
  std::memcpy(buffer, loaded, static_cast<size_t>(copied));
  buffer[copied] = 0;
  return true;
}
