/*
 * Obtains the store from the init library and forwards calls to it. Most methods are a plain
 * forward behind a null check. The reads that return text or counts also repair the output before
 * the caller sees it, whether or not the call succeeded. StoreAccess takes no reference, so
 * whoever acquired the store must outlive it.
 */
#include "StoreAccess.h"

#include "BriscaDriver.h"

IMotionConfiguration* AcquireMotionConfiguration() {
  IUnknown* object = nullptr;
  if (FAILED(GetConfigurationObject(&object))) {
    // No store; an object handed out with the failure is not kept.
    if (object) object->Release();
    return nullptr;
  }
  if (!object) return nullptr;
  IMotionConfiguration* store = nullptr;
  if (FAILED(object->QueryInterface(IID_IMotionConfiguration, reinterpret_cast<void**>(&store))))
    store = nullptr;
  // QueryInterface added a reference of its own on success, so the first object is released on
  // both paths and the store stays alive for the caller.
  object->Release();
  return store;
}

namespace {
// With a capacity of 256, a count of 300 becomes 256 and -1 becomes 0. The zero test comes last,
// so even a negative capacity ends in 0.
void ClampCount(long* count, long capacity) {
  if (!count) return;
  if (*count > capacity) *count = capacity;
  if (*count < 0) *count = 0;
}
}  // namespace

// Forms the whole body of a method, return included. Without a store the call's arguments are not
// evaluated.
#define STORE_CALL(call) return store_ ? store_->call : E_POINTER

HRESULT StoreAccess::SetAttribute(long b, long a, long i, long attr, long value) const {
  STORE_CALL(SetAttribute(b, a, i, attr, value));
}

HRESULT StoreAccess::GetAttribute(long b, long a, long i, long attr, long* value) const {
  STORE_CALL(GetAttribute(b, a, i, attr, value));
}

HRESULT StoreAccess::SetAttributeDouble(long b, long a, long i, long attr, double value) const {
  STORE_CALL(SetAttributeDouble(b, a, i, attr, value));
}

HRESULT StoreAccess::SetStringAttribute(long b, long a, long i, long attr, const char* text,
                                        long size) const {
  STORE_CALL(SetStringAttribute(b, a, i, attr, text, size));
}

HRESULT StoreAccess::GetStringAttribute(long b, long a, long i, long attr, char* buffer,
                                        long size) const {
  if (!store_) return E_POINTER;
  // The store gets a copy to write to; the size it returns is dropped.
  long inOut = size;
  HRESULT hr = store_->GetStringAttribute(b, a, i, attr, buffer, &inOut);
  // With 256 bytes this sets byte 255, so a text that fills the buffer loses its last character.
  if (buffer && size > 0) buffer[size - 1] = 0;
  return hr;
}

HRESULT StoreAccess::GetArrayAttribute(long b, long a, long i, long attr, long capacity,
                                       long* values, long* count) const {
  if (!store_) return E_POINTER;
  HRESULT hr = store_->GetArrayAttribute(b, a, i, attr, capacity, values, count);
  ClampCount(count, capacity);
  return hr;
}

HRESULT StoreAccess::GetAttributeFromSource(long b, long a, long i, long source, long attr,
                                            long* value) const {
  STORE_CALL(GetAttributeFromSource(b, a, i, source, attr, value));
}

HRESULT StoreAccess::GetDoubleAttributeFromSource(long b, long a, long i, long source, long attr,
                                                  double* value) const {
  STORE_CALL(GetDoubleAttributeFromSource(b, a, i, source, attr, value));
}

HRESULT StoreAccess::IsAttributeSupported(long b, long a, long i, long attr) const {
  // E_POINTER would be nonzero and could pass for a yes, hence 0.
  return store_ ? store_->IsAttributeSupported(b, a, i, attr) : 0;
}

HRESULT StoreAccess::ApplySettings(long b, const char* name) const {
  STORE_CALL(ApplySettings(b, name));
}

HRESULT StoreAccess::EditSettingsList(long b, long operation, const char* name) const {
  STORE_CALL(EditSettingsList(b, operation, name));
}

HRESULT StoreAccess::RenameSettings(long b, const char* oldName, const char* newName) const {
  STORE_CALL(RenameSettings(b, oldName, newName));
}

HRESULT StoreAccess::CopySettings(long b, const char* sourceName, const char* newName) const {
  STORE_CALL(CopySettings(b, sourceName, newName));
}

HRESULT StoreAccess::ListSettings(long b, char** names, long* count) const {
  if (!store_) return E_POINTER;
  HRESULT hr = store_->ListSettings(b, 0, 1, names, count);
  ClampCount(count, SETTINGS_LIST_CAPACITY);
  // The count is already clamped here, so the loop stays within the caller's array.
  if (names && count)
    for (long n = 0; n < *count; ++n)
      if (names[n]) names[n][SETTINGS_NAME_SIZE - 1] = 0;
  return hr;
}

HRESULT StoreAccess::Commit(long b) const { STORE_CALL(Commit(b)); }

HRESULT StoreAccess::LoadDefaultSettings(long b, long settingsType) const {
  STORE_CALL(LoadDefaultSettings(b, settingsType));
}
