// Texts from the module's own string table (the host's tables hold the same
// ids, so the module asks its own).
#pragma once

#include <windows.h>

#include <string>

// At most bufferSize - 1 characters; empty when the id is missing.
std::string ModuleString(UINT id, int bufferSize = 256);
