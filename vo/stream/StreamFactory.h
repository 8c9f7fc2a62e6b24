// The streams' factories. Each hands out one reference, which the caller
// releases; a failed creation of the object throws its HRESULT as a long.
#pragma once

#include <windows.h>
#include <objidl.h>

#include <string>

#include "vo/stream/IvoStream.h"

IvoStream* CreateMemoryStream(bool useHGlobal);
// HKEY_CURRENT_USER "Software\Corvane\<keyName>", REG_BINARY <valueName>.
IvoStream* CreateRegistryStream(const std::string& keyName, const std::string& valueName);
// Null when the file cannot be opened.
IvoStream* CreateFileStream(const std::string& path, bool create, bool read, bool write);
IvoStream* CreateFileStream(const std::string& path, SECURITY_ATTRIBUTES* attributes,
                            bool create, bool read, bool write);
IvoStream* CreateLockBytesStream(ILockBytes* lockBytes);
IvoStream* CreateNULLStream();
