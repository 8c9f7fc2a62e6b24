// Places a test may fill and that are removed when it ends.
#pragma once

#include <windows.h>

#include <string>

// A key of its own under HKEY_CURRENT_USER "Software\Corvane\", not
// created until something writes it; removed with everything under it.
class ScratchRegistryKey {
public:
  ScratchRegistryKey();
  ~ScratchRegistryKey();
  ScratchRegistryKey(const ScratchRegistryKey&) = delete;
  ScratchRegistryKey& operator=(const ScratchRegistryKey&) = delete;

  // The name below "Software\Corvane\".
  const std::string& name() const { return name_; }
  // "Software\Corvane\<name>", below HKEY_CURRENT_USER.
  std::string path() const { return "Software\\Corvane\\" + name_; }
  bool exists() const;

private:
  std::string name_;
};

// A new folder under the temporary folder; removed with its files.
class ScratchFolder {
public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  // The path of a file in it.
  std::string file(const std::string& name) const { return path_ + "\\" + name; }

private:
  std::string path_;
};
