// A memory stream over a REG_BINARY value under HKEY_CURRENT_USER
// "Software\Corvane\<key name>". Load fills it; at destruction, when Write
// was called, Save stores the bytes up to the furthest a write reached.
#pragma once

#include <string>

#include "vo/stream/CvoMemoryStream.h"

class CvoRegistryStream : public CvoMemoryStream {
public:
  CvoRegistryStream() = default;
  ~CvoRegistryStream() override;

  // The value's bytes, when it exists and is REG_BINARY; else an empty
  // stream. The position is at the start.
  void Load(const std::string& keyName, const std::string& valueName);
  // Reports nothing: a failed save loses the bytes.
  void Save();

  STDMETHOD(Write)(const void* buffer, ULONG count, ULONG* countWritten) override;

protected:
  void OnBufferReplaced() override { writtenEnd_ = 0; }

private:
  std::string KeyPath() const { return "Software\\Corvane\\" + keyName_; }

  std::string keyName_;
  std::string valueName_;
  bool written_ = false;
  // The furthest offset a Write reached since the buffer was last replaced.
  ULONG writtenEnd_ = 0;
};
