// The configuration store's COM interface, as the init library hands it out.
// The slot order is the store's: the slots the module never calls are kept
// as placeholders so that every used method sits at its own vtable index.
// No virtual destructor: it would add slots and break the COM layout.
#pragma once

#include <windows.h>
#include <unknwn.h>

// {26BE5B49-2096-4B15-89A1-92444F8B44B0}
extern "C" const IID IID_IMotionConfiguration;

// Goes in the `source` argument of GetAttributeFromSource and GetDoubleAttributeFromSource. The
// numbers cross the COM boundary as plain longs, so they must stay as they are.
enum ValueSource : long {
  VALUE_SOURCE_DEFAULT = 2,
  VALUE_SOURCE_CURRENT = 5,
};

// Goes in the `settingsType` argument of LoadDefaultSettings.
enum SettingsType : long {
  SETTINGS_TYPE_OPEN_LOOP_STEPPER = 1,
  SETTINGS_TYPE_CLOSED_LOOP_STEPPER = 2,
  SETTINGS_TYPE_SERVO = 3,
  SETTINGS_TYPE_CUSTOM = 4,
  SETTINGS_TYPE_SERVO_ONBOARD_COMMUTATION = 5,
};

// Goes in the `operation` argument of EditSettingsList, where one slot serves both adding and
// removing a name.
enum EditSettingsOperation : long {
  SETTINGS_LIST_CREATE = 1,
  SETTINGS_LIST_DELETE = 2,
};

// IUnknown's three methods take slots 0 to 2, so the first method here is slot 3 and the numbers
// at the line ends are vtable indices. Adding, removing or reordering a method shifts every later
// one, and calls would then land in the wrong function.
struct IMotionConfiguration : public IUnknown {
  // The placeholders have no parameter list of their own, so they only take up room. With stdcall
  // the callee removes its arguments, so calling one that really takes arguments would unbalance
  // the stack on 32-bit x86.
  virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetAttribute(long board, long axis, long index, long attribute,
                                                 long value) = 0;                          // 5
  virtual HRESULT STDMETHODCALLTYPE GetAttribute(long board, long axis, long index, long attribute,
                                                 long* value) = 0;                         // 6
  // Needs its own slot because a double argument takes eight bytes where SetAttribute's long takes
  // four.
  virtual HRESULT STDMETHODCALLTYPE SetAttributeDouble(long board, long axis, long index,
                                                       long attribute, double value) = 0;  // 7
  virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetStringAttribute(long board, long axis, long index,
                                                       long attribute, const char* text,
                                                       long size) = 0;                     // 9
  // `size` goes in as the buffer's size in bytes and may come back changed, so pass the address of
  // a copy, as StoreAccess does.
  virtual HRESULT STDMETHODCALLTYPE GetStringAttribute(long board, long axis, long index,
                                                       long attribute, char* buffer,
                                                       long* size) = 0;                    // 10
  virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;
  // `capacity` counts longs, not bytes.
  virtual HRESULT STDMETHODCALLTYPE GetArrayAttribute(long board, long axis, long index,
                                                      long attribute, long capacity,
                                                      long* values, long* count) = 0;      // 14
  virtual HRESULT STDMETHODCALLTYPE Reserved15() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetAttributeFromSource(long board, long axis, long index,
                                                           long source, long attribute,
                                                           long* value) = 0;               // 16
  virtual HRESULT STDMETHODCALLTYPE Reserved17() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDoubleAttributeFromSource(long board, long axis, long index,
                                                                 long source, long attribute,
                                                                 double* value) = 0;       // 18
  virtual HRESULT STDMETHODCALLTYPE Reserved19() = 0;
  // The answer is the HRESULT itself, 1 for supported. SUCCEEDED accepts 0 as well as 1, so
  // compare the value instead.
  virtual HRESULT STDMETHODCALLTYPE IsAttributeSupported(long board, long axis, long index,
                                                         long attribute) = 0;              // 20
  virtual HRESULT STDMETHODCALLTYPE ApplySettings(long board, const char* name) = 0;       // 21
  virtual HRESULT STDMETHODCALLTYPE EditSettingsList(long board, long operation,
                                                     const char* name) = 0;                // 22
  virtual HRESULT STDMETHODCALLTYPE RenameSettings(long board, const char* oldName,
                                                   const char* newName) = 0;               // 23
  virtual HRESULT STDMETHODCALLTYPE CopySettings(long board, const char* sourceName,
                                                 const char* newName) = 0;                 // 24
  virtual HRESULT STDMETHODCALLTYPE Reserved25() = 0;
  // `names` points to an array of buffers the caller has allocated. No capacity is passed, so the
  // array must already have room for SETTINGS_LIST_CAPACITY names of SETTINGS_NAME_SIZE bytes
  // each.
  virtual HRESULT STDMETHODCALLTYPE ListSettings(long board, long reserved0, long reserved1,
                                                 char** names, long* count) = 0;           // 26
  virtual HRESULT STDMETHODCALLTYPE Commit(long board) = 0;                                // 27
  virtual HRESULT STDMETHODCALLTYPE Reserved28() = 0;
  virtual HRESULT STDMETHODCALLTYPE LoadDefaultSettings(long board, long settingsType) = 0; // 29
};

// Settings-name buffers: 256 bytes, at most 255 characters.
constexpr long SETTINGS_NAME_SIZE = 256;
// ListSettings fills at most this many name buffers.
constexpr long SETTINGS_LIST_CAPACITY = 256;
