// Loads an outside library by file name on first use and finds its exports.
// The library is taken from the module's own folder when it is there, else
// from the application's folder, the system folder and the added folders,
// never from the current directory. A failed load is not kept: the next
// lookup tries again.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>

class LazyLibrary {
public:
  explicit LazyLibrary(const char* fileName) : fileName_(fileName) {}
  LazyLibrary(const LazyLibrary&) = delete;
  LazyLibrary& operator=(const LazyLibrary&) = delete;

  // The export by name, or by ordinal with MAKEINTRESOURCE; null when the
  // library or the export cannot be had.
  FARPROC Find(LPCSTR export_);

  // The loaded library, loading it first; null when it cannot be loaded.
  HMODULE Handle();

private:
  const char* fileName_;
  std::atomic<HMODULE> module_{nullptr};
  std::mutex mutex_;
};

// Folder of the file that holds this code (the module, or an executable
// that links it), with its trailing backslash; empty when unknown.
bool GetOwnFolder(char* folder, unsigned long size);

LazyLibrary& DriverLibrary();    // Brisca32.dll
LazyLibrary& InitLibrary();      // VOMCInit.dll
LazyLibrary& FirmwareLibrary();  // BriscaDown.dll
LazyLibrary& HelpLibrary();      // hhctrl.ocx
