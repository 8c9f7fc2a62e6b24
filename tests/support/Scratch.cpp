/*
 * Gives each test its own registry key name and temporary folder, and deletes them with their
 * contents in the destructors. Both names come from UniqueName, so parallel processes and several
 * objects in one process don't collide. The folder is created at once, while the key's constructor
 * only forms a name.
 */
#include "Scratch.h"

#include <string>

namespace {
// Unique within the machine: the process id and a count.
std::string UniqueName(const char* prefix) {
  static LONG counter = 0;
  return std::string(prefix) + std::to_string(GetCurrentProcessId()) + "-" +
         std::to_string(InterlockedIncrement(&counter));
}

void RemoveFolder(const std::string& path) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((path + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      // The listing includes the folder itself and its parent; following them would recurse
      // without end or climb out of it.
      if (name == "." || name == "..") continue;
      const std::string child = path + "\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveFolder(child);
      } else {
        // DeleteFile refuses a read-only file, so the attribute is cleared first.
        SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(child.c_str());
      }
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  RemoveDirectoryA(path.c_str());
}
}  // namespace

ScratchRegistryKey::ScratchRegistryKey() : name_(UniqueName("VoTest-")) {}

ScratchRegistryKey::~ScratchRegistryKey() { RegDeleteTreeA(HKEY_CURRENT_USER, path().c_str()); }

bool ScratchRegistryKey::exists() const {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, path().c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}

ScratchFolder::ScratchFolder() {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  path_ = std::string(temp) + UniqueName("vo-test-");
  CreateDirectoryA(path_.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() { RemoveFolder(path_); }
