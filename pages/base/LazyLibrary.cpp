/*
 * Loads an outside DLL on first use and looks up its exports. Handle tries the module's own
 * folder, found by GetOwnFolder, then the default DLL directories, and keeps the handle in module_
 * for later calls of Find.
 */
#include "LazyLibrary.h"

#include <cstring>

bool GetOwnFolder(char* folder, unsigned long size) {
  if (!folder || size == 0) return false;
  folder[0] = 0;
  HMODULE self = nullptr;
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                              GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCSTR>(&GetOwnFolder), &self))
    return false;
  char path[MAX_PATH] = {};
  DWORD n = GetModuleFileNameA(self, path, sizeof path);
  if (n == 0 || n >= sizeof path) return false;
  char* slash = std::strrchr(path, '\\');
  if (!slash) return false;
  slash[1] = 0;
  if (std::strlen(path) >= size) return false;
  std::strcpy(folder, path);
  return true;
}

HMODULE LazyLibrary::Handle() {
  HMODULE h = module_.load();
  if (h) return h;
  std::lock_guard<std::mutex> lock(mutex_);
  // Another thread may have finished the load while this one waited for the lock.
  h = module_.load();
  if (h) return h;
  char path[MAX_PATH];
  if (GetOwnFolder(path, sizeof path) && std::strlen(path) + std::strlen(fileName_) < sizeof path) {
    std::strcat(path, fileName_);
    if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES)
      h = LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  }
  if (!h) h = LoadLibraryExA(fileName_, nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
  // A failed load is not stored, so the next call searches again.
  if (h) module_.store(h);
  return h;
}

FARPROC LazyLibrary::Find(LPCSTR export_) {
  HMODULE h = Handle();
  return h ? GetProcAddress(h, export_) : nullptr;
}

LazyLibrary& DriverLibrary() {
  static LazyLibrary library("Brisca32.dll");
  return library;
}

LazyLibrary& InitLibrary() {
  static LazyLibrary library("VOMCInit.dll");
  return library;
}

LazyLibrary& FirmwareLibrary() {
  static LazyLibrary library("BriscaDown.dll");
  return library;
}

LazyLibrary& HelpLibrary() {
  static LazyLibrary library("hhctrl.ocx");
  return library;
}
