// The configuration store's COM interface as the init-library stand-in
// implements it. The slot order is the store's: slots nobody calls stay as
// placeholders so that each used method keeps its vtable index. No virtual
// destructor: it would add slots and break the COM layout.
#pragma once

#include <windows.h>
#include <unknwn.h>

namespace sim {

// {26BE5B49-2096-4B15-89A1-92444F8B44B0}
inline constexpr IID kIID_IMotionConfiguration = {
    0x26BE5B49, 0x2096, 0x4B15, {0x89, 0xA1, 0x92, 0x44, 0x4F, 0x8B, 0x44, 0xB0}};

// Value sources of GetAttributeFromSource / GetDoubleAttributeFromSource.
constexpr long kSourceDefaults = 2;
constexpr long kSourceCurrent = 5;

// EditSettingsList operations.
constexpr long kSettingsCreate = 1;
constexpr long kSettingsDelete = 2;

// ListSettings fills at most this many buffers of kSettingsNameSize bytes.
constexpr long kSettingsListCapacity = 256;
// Counts the terminating NUL, so a terminated name has at most 255 characters. A full set of list
// buffers takes 256 * 256 = 65536 bytes.
constexpr long kSettingsNameSize = 256;

// The board's current-settings name, a string at (board, 0, 0).
constexpr long kCurrentSettingsAttribute = 138;

// IUnknown occupies vtable slots 0 to 2, so the first method here is slot 3, and the numbers in
// the placeholder names and trailing comments are those zero-based indexes. Removing Reserved8,
// for example, would move SetStringAttribute from 9 to 8 and send callers built against the old
// layout to the wrong method. Keep the method names distinct as well: MSVC may group overloads of
// one name together in the vtable, whatever their declaration order.
struct IMotionConfiguration : public IUnknown {
  // Placeholders declare no parameters because they just hold a position. On 32-bit x86 the callee
  // pops the arguments, so giving a slot a real use means declaring its exact parameter list
  // first.
  virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetAttribute(long board, long axis, long index, long attribute,
                                                 long value) = 0;                          // 5
  virtual HRESULT STDMETHODCALLTYPE GetAttribute(long board, long axis, long index, long attribute,
                                                 long* value) = 0;                         // 6
  virtual HRESULT STDMETHODCALLTYPE SetAttributeDouble(long board, long axis, long index,
                                                       long attribute, double value) = 0;  // 7
  virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;
  virtual HRESULT STDMETHODCALLTYPE SetStringAttribute(long board, long axis, long index,
                                                       long attribute, const char* text,
                                                       long size) = 0;                     // 9
  // size is in/out: capacity going in, text length coming out. Set it again before each call,
  // because after reading "abc" with 256 it holds 3, too small to read the same text again.
  virtual HRESULT STDMETHODCALLTYPE GetStringAttribute(long board, long axis, long index,
                                                       long attribute, char* buffer,
                                                       long* size) = 0;                    // 10
  virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetArrayAttribute(long board, long axis, long index,
                                                      long attribute, long capacity,
                                                      long* values, long* count) = 0;      // 14
  virtual HRESULT STDMETHODCALLTYPE Reserved15() = 0;
  // source sits between index and attribute, unlike in GetAttribute. All of these are plain longs,
  // so swapping the two compiles without a warning.
  virtual HRESULT STDMETHODCALLTYPE GetAttributeFromSource(long board, long axis, long index,
                                                           long source, long attribute,
                                                           long* value) = 0;               // 16
  virtual HRESULT STDMETHODCALLTYPE Reserved17() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDoubleAttributeFromSource(long board, long axis, long index,
                                                                 long source, long attribute,
                                                                 double* value) = 0;       // 18
  virtual HRESULT STDMETHODCALLTYPE Reserved19() = 0;
  // The answer is the return value itself, with no out-parameter. SUCCEEDED is true for both 0 and
  // 1, so callers have to compare the number instead of testing for success.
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
  // names points to an array of buffers supplied by the caller. count can exceed what was written:
  // with 300 names it reports 300 while 256 buffers are filled, so limit any loop over the result
  // to kSettingsListCapacity.
  virtual HRESULT STDMETHODCALLTYPE ListSettings(long board, long reserved0, long reserved1,
                                                 char** names, long* count) = 0;           // 26
  virtual HRESULT STDMETHODCALLTYPE Commit(long board) = 0;                                // 27
  // Keeps LoadDefaultSettings at slot 29, the last of 30 including IUnknown's three. Further
  // methods can only be appended after it without shifting an existing slot.
  virtual HRESULT STDMETHODCALLTYPE Reserved28() = 0;
  virtual HRESULT STDMETHODCALLTYPE LoadDefaultSettings(long board, long settingsType) = 0; // 29
};

}  // namespace sim
