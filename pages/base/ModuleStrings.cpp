/*
 * Reads one text from the module's own string table into a zero-filled buffer, giving an empty
 * string when the module is not found.
 */
#include "ModuleStrings.h"

#include <vector>

std::string ModuleString(UINT id, int bufferSize) {
  if (bufferSize <= 0) return std::string();
  // Never LoadString(NULL, ...): that would read the executable's table.
  HMODULE module = ::GetModuleHandleA("VOMotionConfig.dll");
  if (module == nullptr) return std::string();
  std::vector<char> buffer(static_cast<size_t>(bufferSize), '\0');
  ::LoadStringA(module, id, buffer.data(), bufferSize);
  return buffer.data();
}
