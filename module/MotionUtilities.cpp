#include "MotionUtilities.h"

#include <cstring>

#include "BriscaDriver.h"
#include "ModuleString.h"
#include "MotionConstants.h"

namespace {

constexpr UINT IDS_DELETE_FAILED = 32983;
constexpr UINT IDS_USE_DEVICE_MANAGER = 32984;
constexpr UINT IDS_CONFIGURATION_ERROR = 33168;

constexpr unsigned long kSoftwareTypes = sizeof MotionSoftwareKeys / sizeof MotionSoftwareKeys[0];
const char kMakerKey[] = "SOFTWARE\\Corvane\\";
const char kCurrentVersion[] = "\\CurrentVersion";
constexpr DWORD kValueSize = 256;
constexpr DWORD kNameSize = 256;

// An open key, closed on every path out.
class RegKey {
public:
  RegKey() = default;
  ~RegKey() {
    if (key_) ::RegCloseKey(key_);
  }
  RegKey(const RegKey&) = delete;
  RegKey& operator=(const RegKey&) = delete;

  LONG Open(HKEY parent, const char* path) {
    return ::RegOpenKeyExA(parent, path, 0, KEY_READ, &key_);
  }
  HKEY get() const { return key_; }

private:
  HKEY key_ = nullptr;
};

// A string value into `text` (kValueSize bytes), always terminated. Only
// REG_SZ and REG_EXPAND_SZ (not expanded) count. The read does not terminate
// a value that fills the buffer: such a value gives its first 255
// characters.
LONG ReadTextValue(HKEY key, const char* name, char* text) {
  DWORD type = 0;
  DWORD size = kValueSize;
  const LONG status =
      ::RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
  if (status != ERROR_SUCCESS) return status;
  if (type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_UNSUPPORTED_TYPE;
  text[size < kValueSize ? size : kValueSize - 1] = 0;
  return ERROR_SUCCESS;
}

// `value` of "SOFTWARE\Corvane\<key>\CurrentVersion" into the caller's
// buffer: 1, or 0 with "" in it.
int ReadSoftwareValue(unsigned long softwareType, const char* value, char* buffer) {
  const CString path = CString(kMakerKey) + MotionSoftwareKeys[softwareType] + kCurrentVersion;
  char text[kValueSize];
  RegKey key;
  if (key.Open(HKEY_LOCAL_MACHINE, path) != ERROR_SUCCESS ||
      ReadTextValue(key.get(), value, text) != ERROR_SUCCESS) {
    buffer[0] = 0;
    return 0;
  }
  std::memcpy(buffer, text, std::strlen(text) + 1);
  return 1;
}

// The key texts of types 1 to 4 are paths under the maker's key, those of 0,
// 5 and 6 names of its direct sub-keys.
bool IsKeyPath(unsigned long softwareType) {
  return std::strchr(MotionSoftwareKeys[softwareType], '\\') != nullptr;
}

// Whether the sub-key `name` is the software of the type: for a path its
// last component, equal without case as registry names are; for a name,
// containing the key text (case-sensitive; the empty text of type 0
// matches every name).
bool IsSoftwareChild(const char* name, unsigned long softwareType) {
  const char* keyText = MotionSoftwareKeys[softwareType];
  if (IsKeyPath(softwareType))
    return ::lstrcmpiA(name, std::strrchr(keyText, '\\') + 1) == 0;
  return std::strstr(name, keyText) != nullptr;
}

// The name of the sub-key at `index`. The size goes in afresh for every
// call: after a one-character name Wine answers ERROR_MORE_DATA to any
// longer one, so a size carried over would end an enumeration early.
LONG EnumSubKey(HKEY key, DWORD index, char* name) {
  DWORD size = kNameSize;
  return ::RegEnumKeyExA(key, index, name, &size, nullptr, nullptr, nullptr, nullptr);
}

void ShowDeleteError(UINT textId) {
  char text[MODULE_STRING_SIZE] = "";
  char caption[MODULE_STRING_SIZE] = "";
  const HMODULE strings = HostStringModule();
  LoadModuleString(strings, textId, text);
  LoadModuleString(strings, IDS_CONFIGURATION_ERROR, caption);
  ::MessageBoxA(nullptr, text, caption, MB_ICONERROR);
}

}  // namespace

extern "C" {

unsigned long __cdecl GetOSType() {
  OSVERSIONINFOA info = {};
  info.dwOSVersionInfoSize = sizeof info;
  if (!::GetVersionExA(&info)) return OS_TYPE_UNKNOWN;
  switch (info.dwPlatformId) {
    case VER_PLATFORM_WIN32_WINDOWS:
      if (info.dwMinorVersion == 0) return OS_TYPE_WINDOWS_95;
      if (info.dwMinorVersion == 10) return OS_TYPE_WINDOWS_98;
      return OS_TYPE_UNKNOWN;
    case VER_PLATFORM_WIN32_NT:
      return info.dwMajorVersion == 5 ? OS_TYPE_WINDOWS_2000 : OS_TYPE_WINDOWS_NT;
    default:
      return OS_TYPE_UNKNOWN;
  }
}

void __cdecl GetOSString(unsigned long osType, char* buffer) {
  const char* text;
  switch (osType) {
    case OS_TYPE_WINDOWS_95: text = "Windows 95"; break;
    case OS_TYPE_WINDOWS_98: text = "Windows 98"; break;
    case OS_TYPE_WINDOWS_NT: text = "Windows NT 4.0"; break;
    case OS_TYPE_WINDOWS_2000: text = "Windows 2000"; break;
    default: text = "Unknown OS"; break;
  }
  std::memcpy(buffer, text, std::strlen(text) + 1);
}

long __cdecl DeleteDevice(unsigned char board) {
  if (GetOSType() != OS_TYPE_WINDOWS_NT) {
    ShowDeleteError(IDS_USE_DEVICE_MANAGER);
    return 0;
  }
  // The board's entry is index board - 1 of 32.
  if (board < 1 || board > BRISCA_MAX_BOARDS) {
    ShowDeleteError(IDS_DELETE_FAILED);
    return -1;
  }
  unsigned short ioAddresses[BRISCA_MAX_BOARDS];
  unsigned short table2[BRISCA_MAX_BOARDS];
  unsigned short table3[BRISCA_MAX_BOARDS];
  long status = brisca_read_addr_arrays(ioAddresses, table2, table3, BRISCA_MAX_BOARDS);
  if (status == 0) {
    ioAddresses[board - 1] = 0;
    table2[board - 1] = BRISCA_NO_IRQ;
    table3[board - 1] = BRISCA_NO_IRQ;
    status = brisca_write_addr_arrays(ioAddresses, table2, table3, BRISCA_MAX_BOARDS);
    if (status == 0) return 0;
  }
  ShowDeleteError(IDS_DELETE_FAILED);
  return status;
}

int __cdecl GetMotionControlSWVersion(unsigned long softwareType, char* buffer) {
  if (softwareType != 1 && softwareType != 2 && softwareType != 5) return 0;
  return ReadSoftwareValue(softwareType, "Version", buffer);
}

int __cdecl GetMotionControlSWPath(unsigned long softwareType, char* buffer) {
  if (softwareType != 1) return 0;
  return ReadSoftwareValue(softwareType, "Path", buffer);
}

int __cdecl CheckIfBoardIsPresent(unsigned char board) {
  unsigned long value = 0;
  return brisca_get_motion_board_info(board, BOARD_INFO_PRESENT, &value) == 0 ? 1 : 0;
}

int __cdecl AreMotionVIsInstalled(unsigned long softwareType) {
  if (softwareType >= kSoftwareTypes) return 0;
  RegKey key;
  if (IsKeyPath(softwareType))
    return key.Open(HKEY_LOCAL_MACHINE, CString(kMakerKey) + MotionSoftwareKeys[softwareType]) ==
                   ERROR_SUCCESS
               ? 1
               : 0;
  if (key.Open(HKEY_LOCAL_MACHINE, kMakerKey) != ERROR_SUCCESS) return 0;
  char name[kNameSize];
  for (DWORD index = 0; EnumSubKey(key.get(), index, name) == ERROR_SUCCESS; ++index)
    if (IsSoftwareChild(name, softwareType)) return 1;
  return 0;
}

unsigned long __cdecl GetVIsChildInfo(HKEY key, unsigned long index, unsigned long softwareType,
                                      CString& version, CString& path, CString& third) {
  char name[kNameSize];
  const LONG listed = EnumSubKey(key, index, name);
  if (listed != ERROR_SUCCESS) return static_cast<unsigned long>(listed);
  if (softwareType >= kSoftwareTypes || !IsSoftwareChild(name, softwareType))
    return VI_CHILD_NO_MATCH;

  RegKey current;
  const LONG opened = current.Open(key, CString(name) + kCurrentVersion);
  if (opened != ERROR_SUCCESS) return static_cast<unsigned long>(opened);
  char text[kValueSize];
  LONG status = ReadTextValue(current.get(), "Path", text);
  if (status != ERROR_SUCCESS) return static_cast<unsigned long>(status);
  path = text;
  status = ReadTextValue(current.get(), "Version", text);
  if (status != ERROR_SUCCESS) return static_cast<unsigned long>(status);
  version = text;
  third = name;
  return 0;
}

}  // extern "C"
