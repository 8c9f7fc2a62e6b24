// Texts of the module's own string table. The module is found by its file
// name, so the helper works from any binary that has it loaded; each page
// gives the buffer size its Part fixes, and a longer text is cut to fit.
#pragma once

#include <windows.h>

#include <string>

// The text of `id`, at most `bufferSize` - 1 characters; empty when the
// module or the string is missing.
std::string ModuleString(UINT id, int bufferSize);
