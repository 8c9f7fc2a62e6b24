#include "vo/stream/CvoRegistryStream.h"

#include <algorithm>
#include <cstdlib>

CvoRegistryStream::~CvoRegistryStream() {
  if (written_) Save();
}

void CvoRegistryStream::Load(const std::string& keyName, const std::string& valueName) {
  keyName_ = keyName;
  valueName_ = valueName;
  HKEY key = nullptr;
  if (RegOpenKeyA(HKEY_CURRENT_USER, KeyPath().c_str(), &key) != ERROR_SUCCESS) return;
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExA(key, valueName_.c_str(), nullptr, &type, nullptr, &size) ==
          ERROR_SUCCESS &&
      type == REG_BINARY) {
    // malloc(0) may give null; an empty value leaves the stream empty anyway.
    void* block = size != 0 ? malloc(size) : nullptr;
    if (block != nullptr) {
      DWORD got = size;
      if (RegQueryValueExA(key, valueName_.c_str(), nullptr, &type, static_cast<BYTE*>(block),
                           &got) == ERROR_SUCCESS &&
          type == REG_BINARY && got <= size) {
        AttachBuffer(block, got);
      } else {
        free(block);
      }
    }
  }
  RegCloseKey(key);
}

void CvoRegistryStream::Save() {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, KeyPath().c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return;
  RegSetValueExA(key, valueName_.c_str(), 0, REG_BINARY, data(), std::min(writtenEnd_, size()));
  RegCloseKey(key);
}

STDMETHODIMP CvoRegistryStream::Write(const void* buffer, ULONG count, ULONG* countWritten) {
  // Only a write that took effect marks the stream: a failed one must not
  // make the release store an empty value over the loaded one.
  const HRESULT hr = CvoMemoryStream::Write(buffer, count, countWritten);
  if (SUCCEEDED(hr)) {
    written_ = true;
    writtenEnd_ = std::max(writtenEnd_, offset());
  }
  return hr;
}
