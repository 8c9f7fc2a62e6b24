// Null-safe access to the configuration store. With no store every operation
// fails with E_POINTER and calls nothing; IsAttributeSupported answers 0.
// Every string read is terminated at the end of its buffer and every count
// that comes back is clamped to the caller's capacity.
#pragma once

#include "MotionConfiguration.h"

// Asks the init library for the store object and queries it for the
// interface; null when either step fails. The caller owns the reference.
IMotionConfiguration* AcquireMotionConfiguration();

class StoreAccess {
public:
  explicit StoreAccess(IMotionConfiguration* store) : store_(store) {}

  bool HasStore() const { return store_ != nullptr; }

  HRESULT SetAttribute(long board, long axis, long index, long attribute, long value) const;
  HRESULT GetAttribute(long board, long axis, long index, long attribute, long* value) const;
  HRESULT SetAttributeDouble(long board, long axis, long index, long attribute, double value) const;
  HRESULT SetStringAttribute(long board, long axis, long index, long attribute, const char* text,
                             long size = SETTINGS_NAME_SIZE) const;
  // `buffer` holds `size` bytes (256 for names).
  HRESULT GetStringAttribute(long board, long axis, long index, long attribute, char* buffer,
                             long size = SETTINGS_NAME_SIZE) const;
  HRESULT GetArrayAttribute(long board, long axis, long index, long attribute, long capacity,
                            long* values, long* count) const;
  HRESULT GetAttributeFromSource(long board, long axis, long index, long source, long attribute,
                                 long* value) const;
  HRESULT GetDoubleAttributeFromSource(long board, long axis, long index, long source,
                                       long attribute, double* value) const;
  // The store's raw answer (1 = supported); 0 without a store.
  HRESULT IsAttributeSupported(long board, long axis, long index, long attribute) const;
  HRESULT ApplySettings(long board, const char* name) const;
  HRESULT EditSettingsList(long board, long operation, const char* name) const;
  HRESULT RenameSettings(long board, const char* oldName, const char* newName) const;
  HRESULT CopySettings(long board, const char* sourceName, const char* newName) const;
  // `names` holds SETTINGS_LIST_CAPACITY buffers of SETTINGS_NAME_SIZE bytes.
  HRESULT ListSettings(long board, char** names, long* count) const;
  HRESULT Commit(long board) const;
  HRESULT LoadDefaultSettings(long board, long settingsType) const;

private:
  IMotionConfiguration* store_;
};
