// The configuration store: one process-wide COM object over in-memory values
// (see sim_init.h for its contract). One lock over all state; the COM methods
// take it, and so do the scripting functions.
#pragma once

#include "KeyedFailRules.h"
#include "motion_configuration.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

namespace siminit {

enum class Kind { Int, Double, String, Array };

// Identifies one value. The kind is part of it, so the same coordinates can hold an Int and a
// String side by side, and a getter of one kind never finds a value set as another.
struct Key {
  Kind kind;
  long board, axis, index, attribute;
  // Compares field by field in declaration order, as std::map needs. A field left out here would
  // make keys that differ only in it share one entry.
  bool operator<(const Key& o) const {
    return std::tie(kind, board, axis, index, attribute) <
           std::tie(o.kind, o.board, o.axis, o.index, o.attribute);
  }
};

// Just one member carries data, chosen by the kind in the key: number for Int, real for Double,
// text for String, array for Array. The others keep their defaults when the store's own setters
// write.
struct Value {
  long number = 0;
  double real = 0.0;
  std::string text;
  std::vector<long> array;
};

using Values = std::map<Key, Value>;

// Holds the simulated configuration state and answers the COM interface from it. Reference counts
// are only recorded and never decide its lifetime, so the scripting functions work whether or not
// a reference is held.
class Store final : public sim::IMotionConfiguration {
public:
  static Store& Instance();

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IMotionConfiguration
  HRESULT STDMETHODCALLTYPE Reserved3() override { return Placeholder(3); }
  // The number in a reserved name is the method's position counted from QueryInterface as 0, so
  // SetAttribute, next in line, is 5. Without a fail rule these calls log themselves and return
  // E_NOTIMPL.
  HRESULT STDMETHODCALLTYPE Reserved4() override { return Placeholder(4); }
  HRESULT STDMETHODCALLTYPE SetAttribute(long board, long axis, long index, long attribute,
                                         long value) override;
  HRESULT STDMETHODCALLTYPE GetAttribute(long board, long axis, long index, long attribute,
                                         long* value) override;
  HRESULT STDMETHODCALLTYPE SetAttributeDouble(long board, long axis, long index, long attribute,
                                               double value) override;
  HRESULT STDMETHODCALLTYPE Reserved8() override { return Placeholder(8); }
  HRESULT STDMETHODCALLTYPE SetStringAttribute(long board, long axis, long index, long attribute,
                                               const char* text, long size) override;
  HRESULT STDMETHODCALLTYPE GetStringAttribute(long board, long axis, long index, long attribute,
                                               char* buffer, long* size) override;
  HRESULT STDMETHODCALLTYPE Reserved11() override { return Placeholder(11); }
  HRESULT STDMETHODCALLTYPE Reserved12() override { return Placeholder(12); }
  HRESULT STDMETHODCALLTYPE Reserved13() override { return Placeholder(13); }
  HRESULT STDMETHODCALLTYPE GetArrayAttribute(long board, long axis, long index, long attribute,
                                              long capacity, long* values, long* count) override;
  HRESULT STDMETHODCALLTYPE Reserved15() override { return Placeholder(15); }
  HRESULT STDMETHODCALLTYPE GetAttributeFromSource(long board, long axis, long index, long source,
                                                   long attribute, long* value) override;
  HRESULT STDMETHODCALLTYPE Reserved17() override { return Placeholder(17); }
  HRESULT STDMETHODCALLTYPE GetDoubleAttributeFromSource(long board, long axis, long index,
                                                         long source, long attribute,
                                                         double* value) override;
  HRESULT STDMETHODCALLTYPE Reserved19() override { return Placeholder(19); }
  HRESULT STDMETHODCALLTYPE IsAttributeSupported(long board, long axis, long index,
                                                 long attribute) override;
  HRESULT STDMETHODCALLTYPE ApplySettings(long board, const char* name) override;
  HRESULT STDMETHODCALLTYPE EditSettingsList(long board, long operation,
                                             const char* name) override;
  HRESULT STDMETHODCALLTYPE RenameSettings(long board, const char* oldName,
                                           const char* newName) override;
  HRESULT STDMETHODCALLTYPE CopySettings(long board, const char* sourceName,
                                         const char* newName) override;
  HRESULT STDMETHODCALLTYPE Reserved25() override { return Placeholder(25); }
  HRESULT STDMETHODCALLTYPE ListSettings(long board, long reserved0, long reserved1, char** names,
                                         long* count) override;
  HRESULT STDMETHODCALLTYPE Commit(long board) override;
  HRESULT STDMETHODCALLTYPE Reserved28() override { return Placeholder(28); }
  HRESULT STDMETHODCALLTYPE LoadDefaultSettings(long board, long settingsType) override;

  // Scripting.
  void Reset();
  // Hands out the live rule set, which locks itself; rules added here are consumed by the COM
  // methods, the first matching one first.
  KeyedFailRules& FailRules() { return fails_; }
  long RefCount() const { return refs_; }
  long AddRefCalls() const { return addRefs_; }
  long ReleaseCalls() const { return releases_; }

  void Seed(const Key& key, const Value& value);
  void Clear(long board, long axis, long index, long attribute);
  void SetDefault(const Key& key, const Value& value);
  void SetTypeDefault(long settingsType, const Key& key, const Value& value);
  // With committedOnly false, pending values win over committed ones. Returns false and leaves
  // *value alone when nothing is stored.
  bool Read(const Key& key, bool committedOnly, Value* value) const;
  int PendingCount(long board) const;
  int CommitCount(long board) const;
  void SetSupported(const Coordinates& pattern, long answer);
  void SetSupportedDefault(long answer);
  void SetUnterminated(const Coordinates& pattern, bool on);
  void SetSettingsNames(long board, std::vector<std::string> names);
  std::vector<std::string> SettingsNames(long board) const;

private:
  Store() { Reset(); }

  // Logs `text` with the result of `body`, after applying the fail rules of
  // `operation` at `key`; catches everything (a COM method never throws).
  HRESULT Call(const char* operation, const Coordinates& key,
               const std::function<std::string()>& text, const std::function<HRESULT()>& body);
  HRESULT Placeholder(int slot);

  // With the lock held.
  const Value* Find(const Key& key) const;
  // The value under `key` in value source 5 (current) or 2 (defaults); the
  // caller holds the lock.
  HRESULT FindInSource(const Key& key, long source, const Value** value) const;
  // Also needs the lock held, since it walks settings_; std::mutex is not recursive, so it must
  // not lock by itself.
  bool HasName(long board, const std::string& name) const;

  struct Pattern {
    Coordinates key;
    long answer;
  };

  // Mutable so that const readers such as Read can lock. Code that holds it must not call a
  // function that takes it again.
  mutable std::mutex mutex_;
  // Reads see pending_ over committed_; defaults_ is reached only through a value source and is no
  // fallback for an unset value.
  Values committed_, pending_, defaults_;
  // Keyed by settings type; LoadDefaultSettings copies a type's values for one board into
  // pending_.
  std::map<long, Values> typeDefaults_;
  // Maps a board to its settings names in list order; a rename keeps the position.
  std::map<long, std::vector<std::string>> settings_;
  std::map<long, int> commits_;
  std::vector<Pattern> supported_;
  std::vector<Coordinates> unterminated_;
  // The constructor runs Reset, so the value set there is the one that counts.
  long supportedDefault_ = 1;
  KeyedFailRules fails_;
  // Changed with Interlocked calls, outside mutex_.
  volatile LONG refs_ = 0, addRefs_ = 0, releases_ = 0;
};

}  // namespace siminit
