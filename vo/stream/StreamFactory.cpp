/*
 * Builds each kind of stream as a reference-counted COM object and returns it through the common
 * interface. A shared helper creates the object and takes the caller's reference; where a kind
 * needs setting up, its factory does that before handing the stream out.
 */
#include "vo/stream/StreamFactory.h"

#include "vo/stream/CvoFileStream.h"
#include "vo/stream/CvoHResult.h"
#include "vo/stream/CvoLockBytesStream.h"
#include "vo/stream/CvoMemoryStream.h"
#include "vo/stream/CvoNULLStream.h"
#include "vo/stream/CvoRegistryStream.h"

namespace {
// A new object holding the caller's reference.
template <class T>
CComObject<T>* CreateObject() {
  CComObject<T>* object = nullptr;
  CvoHResult hr;
  // A failure throws from this assignment, before `object` is used.
  hr = CComObject<T>::CreateInstance(&object);
  // CreateInstance leaves the reference count at 0; this makes it 1.
  object->AddRef();
  return object;
}
}  // namespace

IvoStream* CreateMemoryStream(bool useHGlobal) {
  CComObject<CvoMemoryStream>* stream = CreateObject<CvoMemoryStream>();
  stream->SetGlobalMemoryMode(useHGlobal);
  return stream;
}

IvoStream* CreateRegistryStream(const std::string& keyName, const std::string& valueName) {
  CComObject<CvoRegistryStream>* stream = CreateObject<CvoRegistryStream>();
  // A value that is missing or of another type still gives a stream, an empty one.
  stream->Load(keyName, valueName);
  return stream;
}

IvoStream* CreateFileStream(const std::string& path, bool create, bool read, bool write) {
  return CreateFileStream(path, nullptr, create, read, write);
}

IvoStream* CreateFileStream(const std::string& path, SECURITY_ATTRIBUTES* attributes,
                            bool create, bool read, bool write) {
  CComObject<CvoFileStream>* stream = CreateObject<CvoFileStream>();
  if (!stream->Open(path, create, read, write, attributes)) {
    // Drops the only reference, which destroys the object.
    stream->Release();
    return nullptr;
  }
  return stream;
}

IvoStream* CreateLockBytesStream(ILockBytes* lockBytes) {
  CComObject<CvoLockBytesStream>* stream = CreateObject<CvoLockBytesStream>();
  stream->Attach(lockBytes);
  return stream;
}

IvoStream* CreateNULLStream() { return CreateObject<CvoNULLStream>(); }
