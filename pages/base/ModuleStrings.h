// String tables the module reads: its own (the module's file by name) and
// the host plug-in's ("VOMotionUI.orx", which holds some of the same ids).
// Nothing here ever loads from a null module handle: that would read the
// host executable's table.
#pragma once

#include <windows.h>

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
