/*
 * Derives the help file's path from the host executable's folder: GetModuleFolder yields the
 * folder, and HelpPathForHostFolder cuts it back to its parent and appends the file name.
 */
#include "HelpPath.h"

#include "MotionConstants.h"

std::string GetModuleFolder(HMODULE module) {
  char name[MAX_PATH];
  ZeroMemory(name, sizeof name);
  const DWORD length = GetModuleFileNameA(module, name, MAX_PATH);
  // A length of MAX_PATH means a cut name.
  if (length == 0 || length >= MAX_PATH) return std::string();
  std::string folder(name, length);
  const std::string::size_type slash = folder.rfind('\\');
  if (slash == std::string::npos) return std::string();
  folder.erase(slash + 1);
  return folder;
}

void StripLastFolder(std::string& path) {
  std::string::size_type slash = path.rfind('\\');
  // A final backslash is passed over first: "C:\Host\Bin\" becomes "C:\Host\", while "C:\" has no
  // earlier one and ends up empty.
  if (slash != std::string::npos && slash + 1 == path.size())
    slash = slash == 0 ? std::string::npos : path.rfind('\\', slash - 1);
  if (slash == std::string::npos)
    path.clear();
  else
    path.erase(slash + 1);
}

std::string HelpPathForHostFolder(const std::string& hostFolder) {
  if (hostFolder.empty()) return std::string();
  std::string parent = hostFolder;
  StripLastFolder(parent);
  if (parent.empty()) parent = hostFolder;
  return parent + HelpFileName;
}
