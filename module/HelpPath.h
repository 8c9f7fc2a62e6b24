// Where the pages' compiled help file lives: "Help\vomotion.chm" under the
// parent of the host executable's folder.
#pragma once

#include <windows.h>

#include <string>

// Folder of `module`'s file (null: the process's executable) with its
// trailing backslash; empty when the name cannot be had in full or has no
// backslash.
std::string GetModuleFolder(HMODULE module);

// Cuts `path` back to its parent folder, keeping the backslash; a path
// without a parent becomes empty.
void StripLastFolder(std::string& path);

// The help file for a host whose executable lies in `hostFolder`. Never a
// relative path: a folder without a parent holds the help folder itself, and
// no folder gives no path.
std::string HelpPathForHostFolder(const std::string& hostFolder);

// The module's help file, set once when the module loads.
extern std::string HelpFilePath;
