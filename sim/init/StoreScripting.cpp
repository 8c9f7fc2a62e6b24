// The SimStore_* scripting functions over the store object.
#define SIMINIT_BUILD
#include "sim_init.h"

#include "Store.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using siminit::Coordinates;
using siminit::Key;
using siminit::Kind;
using siminit::Store;
using siminit::Value;

namespace {

// Each exported function below reaches the store through this accessor and keeps no reference or
// other state of its own. They all act on whatever Store::Instance() returns, so a value seeded by
// one call is visible to the next.
Store& S() { return Store::Instance(); }

// Fills one member and leaves the others as Value's constructor made them. Nothing in the Value
// says which member counts: the Kind in the accompanying Key does, so this helper must be paired
// with Kind::Int, Real with Kind::Double and Text with Kind::String.
Value Number(long v) {
  Value value;
  value.number = v;
  return value;
}

Value Real(double v) {
  Value value;
  value.real = v;
  return value;
}

// Callers reject a null pointer before they get here, because a std::string cannot be built from
// one.
Value Text(const char* text) {
  Value value;
  value.text = text;
  return value;
}

// Returns the full text length, not the number of characters copied, so a caller sees truncation
// when the result is at least size. With "abcdef" and size 4, n is min(6, 3) = 3, the buffer
// receives "abc" and a NUL, and the result is 6. A null buffer or a size of 0 or less copies
// nothing and merely asks for the length.
int CopyText(const std::string& text, char* buffer, int size) {
  if (buffer && size > 0) {
    // The size > 0 test has to come first: size - 1 would otherwise be negative and turn into a
    // huge size_t. A size of 1 gives n = 0, so just the NUL is written.
    size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
  }
  return static_cast<int>(text.size());
}

// Shared by both string readers, which differ in the committed flag alone. The -1 keeps a failed
// read apart from an empty text, whose length is 0; on -1 the buffer is left untouched, without
// even a NUL.
int ReadString(bool committed, long b, long a, long i, long attr, char* buffer, int size) {
  Value v;
  if (!S().Read(Key{Kind::String, b, a, i, attr}, committed, &v)) return -1;
  return CopyText(v.text, buffer, size);
}

}  // namespace

SIMINIT_API long __cdecl SimStore_RefCount(void) { return S().RefCount(); }
SIMINIT_API long __cdecl SimStore_AddRefCalls(void) { return S().AddRefCalls(); }
SIMINIT_API long __cdecl SimStore_ReleaseCalls(void) { return S().ReleaseCalls(); }

SIMINIT_API int __cdecl SimStore_FailCall(const char* operation, long board, long axis, long index,
                                          long attribute, long status, int count,
                                          int writeOutputs) {
  // A rule is accepted for these exact, case-sensitive names alone, so a misspelling such as
  // "commit" returns 0 instead of adding a rule that never matches. A new store method that should
  // be scriptable needs its name here too.
  static const char* const kOperations[] = {
      "QueryInterface",     "SetAttribute",           "GetAttribute",
      "SetAttributeDouble", "SetStringAttribute",     "GetStringAttribute",
      "GetArrayAttribute",  "GetAttributeFromSource", "GetDoubleAttributeFromSource",
      "IsAttributeSupported", "ApplySettings",        "EditSettingsList",
      "RenameSettings",     "CopySettings",           "ListSettings",
      "Commit",             "LoadDefaultSettings"};
  // Accepts -1 and positive counts; 0 and anything below -1 are refused. The null test also
  // protects the strcmp below.
  if (!operation || count == 0 || count < -1) return 0;
  bool known = std::any_of(std::begin(kOperations), std::end(kOperations),
                           [&](const char* op) { return std::strcmp(op, operation) == 0; });
  if (!known) return 0;
  // The coordinates are passed on unchecked, so a -1 wildcard reaches the rule as it is.
  S().FailRules().add(operation, Coordinates{board, axis, index, attribute}, status, count,
                      writeOutputs != 0);
  return 1;
}

// The kind is part of the key, so this and SimStore_SetDouble with the same four coordinates
// address two different entries.
SIMINIT_API void __cdecl SimStore_SetInt(long board, long axis, long index, long attribute,
                                         long value) {
  S().Seed(Key{Kind::Int, board, axis, index, attribute}, Number(value));
}

SIMINIT_API void __cdecl SimStore_SetDouble(long board, long axis, long index, long attribute,
                                            double value) {
  S().Seed(Key{Kind::Double, board, axis, index, attribute}, Real(value));
}

SIMINIT_API int __cdecl SimStore_SetString(long board, long axis, long index, long attribute,
                                           const char* text) {
  if (!text) return 0;
  S().Seed(Key{Kind::String, board, axis, index, attribute}, Text(text));
  return 1;
}

SIMINIT_API int __cdecl SimStore_SetArray(long board, long axis, long index, long attribute,
                                          const long* values, int count) {
  // A null pointer is allowed when count is 0: the assign below then covers an empty range and an
  // empty array is seeded. A negative count must stop here, since values + count would lie before
  // values.
  if (count < 0 || (count > 0 && !values)) return 0;
  Value v;
  v.array.assign(values, values + count);
  S().Seed(Key{Kind::Array, board, axis, index, attribute}, v);
  return 1;
}

// Takes bare coordinates instead of a Key, because clearing is not limited to one kind.
SIMINIT_API void __cdecl SimStore_Clear(long board, long axis, long index, long attribute) {
  S().Clear(board, axis, index, attribute);
}

SIMINIT_API void __cdecl SimStore_SetDefaultInt(long board, long axis, long index, long attribute,
                                                long value) {
  S().SetDefault(Key{Kind::Int, board, axis, index, attribute}, Number(value));
}

SIMINIT_API void __cdecl SimStore_SetDefaultDouble(long board, long axis, long index,
                                                   long attribute, double value) {
  S().SetDefault(Key{Kind::Double, board, axis, index, attribute}, Real(value));
}

SIMINIT_API void __cdecl SimStore_SetTypeDefaultInt(long settingsType, long board, long axis,
                                                    long index, long attribute, long value) {
  // The settings type travels beside the key, not inside it, so the same key can be given for
  // several types.
  S().SetTypeDefault(settingsType, Key{Kind::Int, board, axis, index, attribute}, Number(value));
}

SIMINIT_API void __cdecl SimStore_SetTypeDefaultDouble(long settingsType, long board, long axis,
                                                       long index, long attribute, double value) {
  S().SetTypeDefault(settingsType, Key{Kind::Double, board, axis, index, attribute}, Real(value));
}

SIMINIT_API int __cdecl SimStore_SetTypeDefaultString(long settingsType, long board, long axis,
                                                      long index, long attribute,
                                                      const char* text) {
  if (!text) return 0;
  S().SetTypeDefault(settingsType, Key{Kind::String, board, axis, index, attribute}, Text(text));
  return 1;
}

SIMINIT_API int __cdecl SimStore_GetInt(long board, long axis, long index, long attribute,
                                        long* value) {
  Value v;
  // The null test comes first and short-circuits the read. A result of 0 therefore means either a
  // null pointer or no value, and *value is written on success alone, so the caller's variable
  // keeps its old content otherwise.
  if (!value || !S().Read(Key{Kind::Int, board, axis, index, attribute}, false, &v)) return 0;
  *value = v.number;
  return 1;
}

SIMINIT_API int __cdecl SimStore_GetIntCommitted(long board, long axis, long index,
                                                 long attribute, long* value) {
  Value v;
  // Passing true restricts the read to the committed value. Comparing this result with
  // SimStore_GetInt shows whether a write is still waiting for its commit.
  if (!value || !S().Read(Key{Kind::Int, board, axis, index, attribute}, true, &v)) return 0;
  *value = v.number;
  return 1;
}

SIMINIT_API int __cdecl SimStore_GetDouble(long board, long axis, long index, long attribute,
                                           double* value) {
  Value v;
  if (!value || !S().Read(Key{Kind::Double, board, axis, index, attribute}, false, &v)) return 0;
  *value = v.real;
  return 1;
}

SIMINIT_API int __cdecl SimStore_GetDoubleCommitted(long board, long axis, long index,
                                                    long attribute, double* value) {
  Value v;
  if (!value || !S().Read(Key{Kind::Double, board, axis, index, attribute}, true, &v)) return 0;
  *value = v.real;
  return 1;
}

SIMINIT_API int __cdecl SimStore_GetString(long board, long axis, long index, long attribute,
                                           char* buffer, int size) {
  return ReadString(false, board, axis, index, attribute, buffer, size);
}

SIMINIT_API int __cdecl SimStore_GetStringCommitted(long board, long axis, long index,
                                                    long attribute, char* buffer, int size) {
  return ReadString(true, board, axis, index, attribute, buffer, size);
}

// Returns the stored length even when fewer values were copied: an array of 5 read with capacity 3
// fills three elements and returns 5. Passing null values or a capacity of 0 gives the length
// first, for sizing a buffer.
SIMINIT_API int __cdecl SimStore_GetArray(long board, long axis, long index, long attribute,
                                          long* values, int capacity) {
  Value v;
  if (!S().Read(Key{Kind::Array, board, axis, index, attribute}, false, &v)) return -1;
  // The capacity > 0 test keeps a negative capacity from becoming a huge size_t in the cast.
  if (values && capacity > 0)
    std::copy_n(v.array.begin(), std::min(v.array.size(), static_cast<size_t>(capacity)), values);
  return static_cast<int>(v.array.size());
}

SIMINIT_API int __cdecl SimStore_PendingCount(long board) { return S().PendingCount(board); }

SIMINIT_API int __cdecl SimStore_CommitCount(long board) { return S().CommitCount(board); }

SIMINIT_API void __cdecl SimStore_SetSupported(long board, long axis, long index, long attribute,
                                               long answer) {
  S().SetSupported(Coordinates{board, axis, index, attribute}, answer);
}

SIMINIT_API void __cdecl SimStore_SetSupportedDefault(long answer) {
  S().SetSupportedDefault(answer);
}

SIMINIT_API void __cdecl SimStore_SetUnterminated(long board, long axis, long index,
                                                  long attribute, int on) {
  S().SetUnterminated(Coordinates{board, axis, index, attribute}, on != 0);
}

SIMINIT_API int __cdecl SimStore_SetSettingsNames(long board, const char* const* names,
                                                  int count) {
  if (count < 0 || (count > 0 && !names)) return 0;
  std::vector<std::string> list;
  // The whole list is built before the store is touched, so a null entry at any position returns 0
  // and leaves the board's names as they were. A count of 0 skips the loop and sets an empty list.
  for (int i = 0; i < count; ++i) {
    if (!names[i]) return 0;
    list.emplace_back(names[i]);
  }
  S().SetSettingsNames(board, std::move(list));
  return 1;
}

SIMINIT_API int __cdecl SimStore_SettingsCount(long board) {
  return static_cast<int>(S().SettingsNames(board).size());
}

// Unlike SimStore_GetString, this returns 1 and not the length, so truncation is not reported, and
// a null buffer is refused instead of serving as a length query.
SIMINIT_API int __cdecl SimStore_GetSettingsName(long board, int index, char* buffer, int size) {
  std::vector<std::string> names = S().SettingsNames(board);
  // Valid indexes run from 0 to size - 1, so an empty list refuses every index. Ruling out
  // negatives here makes the size_t cast below sound.
  if (index < 0 || index >= static_cast<int>(names.size()) || !buffer || size <= 0) return 0;
  CopyText(names[static_cast<size_t>(index)], buffer, size);
  return 1;
}
