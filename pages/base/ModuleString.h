// Texts from the module's own string table (the host's tables hold the same
// ids, so the module asks its own), and from the host plug-in's
// ("VOMotionUI.orx") where a text is to come from there. Nothing here ever
// loads from a null module handle: that would read the host executable's
// table.
#pragma once

#include <windows.h>

#include <string>

// At most bufferSize - 1 characters; empty when the id is missing.
std::string ModuleString(UINT id, int bufferSize = 256);

// Size of the text buffers the pages and the exported functions load into.
constexpr int MODULE_STRING_SIZE = 256;

// The module's own file, "VOMotionConfig.dll"; null when it is not loaded
// under that name.
HMODULE OwnStringModule();
// The host plug-in when it is loaded, else the module's own file.
HMODULE HostStringModule();

// Loads string `id` of `module` into `buffer` (`size` bytes). On success
// true; on failure (no module, no such string, an empty one) false with the
// buffer as it was.
bool LoadModuleString(HMODULE module, UINT id, char* buffer, int size = MODULE_STRING_SIZE);
