// Strings of this module's own string table. One loader for every page: the
// host's tables hold some of the same ids with other texts, so the module's
// handle is named, never the process's.
#pragma once

#include <afxapi.h>

#include <string>
#include <vector>

// The string `id`, cut to bufferSize - 1 characters; empty when it does not
// load.
inline std::string ModuleString(UINT id, int bufferSize) {
  if (bufferSize <= 0) return std::string();
  std::vector<char> buffer(static_cast<size_t>(bufferSize), '\0');
  ::LoadStringA(AFX_THIS_MODULE, id, buffer.data(), bufferSize);
  buffer.back() = '\0';
  return buffer.data();
}
