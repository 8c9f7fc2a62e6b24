// Child processes run from folders of their own, for tests of what the
// module finds (or does not find) beside itself.
#pragma once

#include <windows.h>

#include <map>
#include <string>

// The folder of the running test executable (the build's bin folder), with
// a trailing backslash.
std::string BinFolder();

// An empty folder `bin\testout\<name>\`, emptied first if it exists.
std::string TestOutputFolder(const std::string& name);

// Copies `relative` (a path under the bin folder) into `folder`.
bool CopyFromBin(const std::string& relative, const std::string& folder);

// Copies the module and what it loads (the class library, the runtime, the
// outside stand-ins) into `folder`; false with the file that failed in
// `missing`.
bool CopyModuleInto(const std::string& folder, std::string& missing);

// Runs `exe args` with the given working folder (default: the exe's),
// captures its standard output into `out`, and returns its exit code
// (0xFFFFFFFF when it could not start or did not end within `timeoutMs`).
DWORD RunChild(const std::string& exe, const std::string& args, std::string& out,
               DWORD timeoutMs = 60000, const std::string& workingFolder = "");

// The "key=value" lines of a child's output (a later key wins).
std::map<std::string, std::string> KeyValues(const std::string& out);

// Wine's Windows version for one executable of the tests' own prefix
// (HKEY_CURRENT_USER "Software\Wine\AppDefaults\<exe>", value "Version"),
// removed again at the end of the scope.
class WineVersionFor {
public:
  WineVersionFor(const std::string& exe, const char* version);
  ~WineVersionFor();
  WineVersionFor(const WineVersionFor&) = delete;
  WineVersionFor& operator=(const WineVersionFor&) = delete;

private:
  std::string key_;
};
