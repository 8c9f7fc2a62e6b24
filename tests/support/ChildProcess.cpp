/*
 * Prepares folders under the test executable's own, runs programs in them and hands back their
 * output and exit code. The folder helpers pass paths that end in a backslash, so names are simply
 * appended. RunChild alternates between draining the child's pipe and a short wait until the child
 * ends or its time is up; KeyValues then splits such output into pairs. WineVersionFor stands
 * apart and ties a registry key to a scope.
 */
#include "ChildProcess.h"

#include <cstring>

#include <sstream>
#include <vector>

std::string BinFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string p(path);
  // The + 1 keeps the backslash: "C:\bin\t.exe" gives "C:\bin\".
  return p.substr(0, p.rfind('\\') + 1);
}

namespace {
// Empties `folder` but leaves the folder itself; it must end in a backslash, since the wildcard
// and names are appended directly.
void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((folder + "*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::string name = fd.cFileName;
      if (name == "." || name == "..") continue;
      std::string full = folder + name;
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        // The contents go first, because RemoveDirectoryA only removes an empty directory.
        RemoveTree(full + "\\");
        RemoveDirectoryA(full.c_str());
      } else {
        // DeleteFileA fails on a read-only file, so the attribute is cleared first.
        SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(full.c_str());
      }
    } while (FindNextFileA(h, &fd));
    FindClose(h);
  }
}
}  // namespace

std::string TestOutputFolder(const std::string& name) {
  std::string base = BinFolder() + "testout\\";
  // CreateDirectoryA makes one level at a time, so the base comes first; failure because it
  // already exists is fine.
  CreateDirectoryA(base.c_str(), nullptr);
  std::string folder = base + name + "\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  RemoveTree(folder);
  return folder;
}

bool CopyFromBin(const std::string& relative, const std::string& folder) {
  std::string source = BinFolder() + relative;
  std::string::size_type slash = relative.rfind('\\');
  // Subfolders are dropped: "sub\a.dll" is copied into `folder` as "a.dll".
  std::string name = slash == std::string::npos ? relative : relative.substr(slash + 1);
  return CopyFileA(source.c_str(), (folder + name).c_str(), FALSE) != 0;
}

DWORD RunChild(const std::string& exe, const std::string& args, std::string& out, DWORD timeoutMs,
               const std::string& workingFolder) {
  out.clear();
  SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &sa, 0)) return 0xFFFFFFFF;
  // Both ends were created inheritable; the child should get only the write end.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOA si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = writeEnd;
  si.hStdError = writeEnd;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION pi = {};
  std::string cmd = "\"" + exe + "\" " + args;
  std::vector<char> line(cmd.begin(), cmd.end());
  line.push_back(0);
  std::string cwd = workingFolder;
  if (cwd.empty()) cwd = exe.substr(0, exe.rfind('\\') + 1);
  BOOL started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                cwd.c_str(), &si, &pi);
  CloseHandle(writeEnd);
  if (!started) {
    CloseHandle(readEnd);
    return 0xFFFFFFFF;
  }
  // Read what is there without blocking, so a child that hangs with its
  // output open still ends at the deadline.
  const DWORD start = GetTickCount();
  char buf[4096];
  bool ended = false;
  for (;;) {
    DWORD available = 0;
    while (PeekNamedPipe(readEnd, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
      DWORD n = 0;
      if (!ReadFile(readEnd, buf, available < sizeof buf ? available : sizeof buf, &n, nullptr) ||
          n == 0)
        break;
      out.append(buf, n);
    }
    // Tested after the drain, so output written between the last read and the child's exit is
    // still collected by one more pass.
    if (ended) break;
    // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 gives 32 ms.
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= timeoutMs) break;
    // The wait of up to 10 ms also keeps the loop from spinning while the pipe is empty.
    ended = WaitForSingleObject(pi.hProcess, 10) == WAIT_OBJECT_0;
  }
  CloseHandle(readEnd);
  DWORD code = 0xFFFFFFFF;
  if (ended)
    GetExitCodeProcess(pi.hProcess, &code);
  else
    TerminateProcess(pi.hProcess, 0xFFFFFFFF);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  return code;
}

bool CopyModuleInto(const std::string& folder, std::string& missing) {
  for (const char* file :
       {"VOMotionConfig.dll", "AfxCore.dll", "libgcc_s_dw2-1.dll", "libstdc++-6.dll",
        "libwinpthread-1.dll", "SimCommon.dll", "VOMCInit.dll", "BriscaDown.dll", "Brisca32.dll",
        "hhctrl.ocx"}) {
    if (!CopyFromBin(file, folder)) {
      missing = file;
      return false;
    }
  }
  return true;
}

std::map<std::string, std::string> KeyValues(const std::string& out) {
  std::map<std::string, std::string> values;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Splits at the first '=', so "a=b=c" gives key "a" and value "b=c"; lines without one are
    // skipped.
    const size_t eq = line.find('=');
    if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return values;
}

WineVersionFor::WineVersionFor(const std::string& exe, const char* version)
    : key_("Software\\Wine\\AppDefaults\\" + exe) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, key_.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return;
  // The size of a REG_SZ value includes its terminating null.
  RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version),
                 static_cast<DWORD>(std::strlen(version) + 1));
  RegCloseKey(key);
}

WineVersionFor::~WineVersionFor() { RegDeleteKeyA(HKEY_CURRENT_USER, key_.c_str()); }
