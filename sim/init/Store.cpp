/*
 * Implements a simulated motion configuration object whose values, settings names and support
 * answers live in maps. Attribute writes go into a pending layer, Commit moves a board's entries
 * to the committed layer, and reads look in pending first. Most interface methods pass two
 * closures to Call, one for the log text and one for the work; Call applies scripted failures,
 * turns exceptions into codes and logs the result. The bodies take mutex_ themselves, so the lock
 * is free again when Call logs. The scripting functions at the end change the same maps directly,
 * without fail rules or log entries.
 */
#include "Store.h"

#include "SharedLog.h"
#include "sim_init.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace siminit {
namespace {

constexpr size_t kNameSize = static_cast<size_t>(sim::kSettingsNameSize);

Key MakeKey(Kind kind, long board, long axis, long index, long attribute) {
  return Key{kind, board, axis, index, attribute};
}

Coordinates At(long board, long axis, long index, long attribute) {
  return Coordinates{board, axis, index, attribute};
}

// For methods that take no axis, index or attribute. kNotTaken satisfies every rule field, so a
// Commit rule keyed (1, 2, -1, -1) still fires for Commit(1).
Coordinates BoardOnly(long board) { return Coordinates{board, kNotTaken, kNotTaken, kNotTaken}; }

// S_OK when `name` is NUL-terminated within a name buffer (and not empty
// unless `allowEmpty`).
HRESULT CheckName(const char* name, bool allowEmpty) {
  if (!name) return E_POINTER;
  size_t n = strnlen(name, kNameSize);
  // No NUL within kNameSize bytes means the name is too long, so the longest accepted name has
  // kNameSize - 1 characters. Callers rely on this check before they build a std::string from the
  // pointer, which needs a non-null, terminated string.
  if (n == kNameSize) return SIMSTORE_E_TOO_LONG;
  if (n == 0 && !allowEmpty) return E_INVALIDARG;
  return S_OK;
}

// Runs for the log text before CheckName has seen the pointer, so it must cope with null and with
// a missing terminator; the limit given to Quote does that.
std::string QuoteName(const char* name) { return Quote(name, kNameSize); }

std::string FormatIid(REFIID iid) {
  return Format("{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", iid.Data1, iid.Data2,
                iid.Data3, iid.Data4[0], iid.Data4[1], iid.Data4[2], iid.Data4[3], iid.Data4[4],
                iid.Data4[5], iid.Data4[6], iid.Data4[7]);
}

std::string FormatSize(const long* size) { return size ? Format("%ld", *size) : "null"; }

// Counts the fixed coordinates, from 0 to 4: (1, -1, -1, 7) gives 2. IsAttributeSupported uses it
// to choose between overlapping patterns.
int Specificity(const Coordinates& c) {
  return (c.board != -1) + (c.axis != -1) + (c.index != -1) + (c.attribute != -1);
}

// Wildcards count on the pattern side only: pattern (1, -1, 0, 7) covers (1, 3, 0, 7) but not (1,
// 3, 2, 7).
bool Covers(const Coordinates& pattern, long board, long axis, long index, long attribute) {
  return (pattern.board == -1 || pattern.board == board) &&
         (pattern.axis == -1 || pattern.axis == axis) &&
         (pattern.index == -1 || pattern.index == index) &&
         (pattern.attribute == -1 || pattern.attribute == attribute);
}

bool Same(const Coordinates& a, const Coordinates& b) {
  return a.board == b.board && a.axis == b.axis && a.index == b.index &&
         a.attribute == b.attribute;
}

}  // namespace

Store& Store::Instance() {
  static Store store;
  return store;
}

HRESULT Store::Call(const char* operation, const Coordinates& key,
                    const std::function<std::string()>& text,
                    const std::function<HRESULT()>& body) {
  std::string entry;
  HRESULT result = E_UNEXPECTED;
  try {
    // The text comes first, so it records the arguments before the body can change them. If
    // building it throws, no fail rule is consumed and the entry falls back to the bare operation
    // name.
    entry = text();
    sim::FailRules::Hit hit{};
    bool failed = fails_.match(operation, key, &hit);
    // A rule without write_outputs replaces the body, so neither state nor output parameters
    // change. With write_outputs the body runs in full and only its result is replaced: a Commit
    // scripted that way still moves the pending values.
    if (failed && !hit.write_outputs) {
      result = hit.status;
    } else {
      result = body();
      if (failed) result = hit.status;
    }
  } catch (const std::bad_alloc&) {
    // Nothing may escape through a COM method. An exception from the body also overrides a matched
    // rule's status, and that rule's use is already spent.
    result = E_OUTOFMEMORY;
  } catch (...) {
    result = E_UNEXPECTED;
  }
  try {
    Log().add("store", result, entry.empty() ? operation : entry);
  } catch (...) {
  }
  return result;
}

// All reserved slots share the operation name "Reserved" for fail rules, and only the logged text
// tells them apart: slot 8 logs Reserved8().
HRESULT Store::Placeholder(int slot) {
  return Call("Reserved", Coordinates{kNotTaken, kNotTaken, kNotTaken, kNotTaken},
              [&] { return Format("Reserved%d()", slot); }, [] { return E_NOTIMPL; });
}

// ---- IUnknown

HRESULT Store::QueryInterface(REFIID riid, void** object) {
  // Works without Call because a scripted failure must still null the out pointer, while Call
  // would skip the body and leave it untouched.
  const Coordinates none{kNotTaken, kNotTaken, kNotTaken, kNotTaken};
  std::string text;
  HRESULT result = E_UNEXPECTED;
  try {
    text = "QueryInterface(" + FormatIid(riid) + ")";
    sim::FailRules::Hit hit{};
    bool failed = fails_.match("QueryInterface", none, &hit);
    // Checked after the rule lookup, so a null out pointer uses up a matching rule yet returns
    // E_POINTER.
    if (!object) {
      result = E_POINTER;
    } else if (failed && !hit.write_outputs) {
      *object = nullptr;
      result = hit.status;
    } else if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, sim::kIID_IMotionConfiguration)) {
      *object = static_cast<sim::IMotionConfiguration*>(this);
      // The reference is counted even when a write_outputs rule turns the result into a failure,
      // since the pointer has been handed out.
      AddRef();
      result = failed ? hit.status : S_OK;
    } else {
      *object = nullptr;
      result = failed ? hit.status : E_NOINTERFACE;
    }
  } catch (...) {
    if (object) *object = nullptr;
    result = E_OUTOFMEMORY;
  }
  try {
    Log().add("store", result, text);
  } catch (...) {
  }
  return result;
}

ULONG Store::AddRef() {
  InterlockedIncrement(&addRefs_);
  LONG n = InterlockedIncrement(&refs_);
  return n > 0 ? static_cast<ULONG>(n) : 0;
}

// The object is static: the count reaching 0 destroys nothing.
ULONG Store::Release() {
  InterlockedIncrement(&releases_);
  LONG n = InterlockedDecrement(&refs_);
  // refs_ itself may go below 0 on surplus releases and RefCount shows that, but ULONG is
  // unsigned, so the return value stops at 0.
  return n > 0 ? static_cast<ULONG>(n) : 0;
}

// ---- values

const Value* Store::Find(const Key& key) const {
  // Pending shadows committed, so a value just set is readable before Commit. The pointer leads
  // into a map and holds only while the caller keeps the lock.
  auto p = pending_.find(key);
  if (p != pending_.end()) return &p->second;
  auto c = committed_.find(key);
  return c != committed_.end() ? &c->second : nullptr;
}

HRESULT Store::SetAttribute(long board, long axis, long index, long attribute, long value) {
  return Call(
      "SetAttribute", At(board, axis, index, attribute),
      [&] {
        return Format("SetAttribute(%ld,%ld,%ld,%ld,%ld)", board, axis, index, attribute, value);
      },
      [&] {
        std::lock_guard<std::mutex> lock(mutex_);
        // operator[] creates the entry or reuses the pending one; the committed value stays as it
        // was until Commit.
        pending_[MakeKey(Kind::Int, board, axis, index, attribute)].number = value;
        return S_OK;
      });
}

HRESULT Store::GetAttribute(long board, long axis, long index, long attribute, long* value) {
  return Call(
      "GetAttribute", At(board, axis, index, attribute),
      [&] { return Format("GetAttribute(%ld,%ld,%ld,%ld)", board, axis, index, attribute); },
      [&] {
        if (!value) return E_POINTER;
        std::lock_guard<std::mutex> lock(mutex_);
        const Value* v = Find(MakeKey(Kind::Int, board, axis, index, attribute));
        if (!v) return SIMSTORE_E_NOT_SET;
        *value = v->number;
        return S_OK;
      });
}

HRESULT Store::SetAttributeDouble(long board, long axis, long index, long attribute,
                                  double value) {
  return Call(
      "SetAttributeDouble", At(board, axis, index, attribute),
      [&] {
        return Format("SetAttributeDouble(%ld,%ld,%ld,%ld,%s)", board, axis, index, attribute,
                      FormatDouble(value).c_str());
      },
      [&] {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_[MakeKey(Kind::Double, board, axis, index, attribute)].real = value;
        return S_OK;
      });
}

HRESULT Store::SetStringAttribute(long board, long axis, long index, long attribute,
                                  const char* text, long size) {
  // Never read past the caller's size, nor past one name-sized buffer.
  const size_t limit =
      size > 0 && static_cast<size_t>(size) < kNameSize ? static_cast<size_t>(size) : kNameSize;
  return Call(
      "SetStringAttribute", At(board, axis, index, attribute),
      [&] {
        return Format("SetStringAttribute(%ld,%ld,%ld,%ld,%s,%ld)", board, axis, index, attribute,
                      Quote(text, limit).c_str(), size);
      },
      [&] {
        if (!text) return E_POINTER;
        if (size <= 0) return E_INVALIDARG;
        size_t n = strnlen(text, limit);
        // The terminator must lie within the limit: "ABC" needs size 4, and with size 3 the scan
        // stops at n == limit and nothing is stored.
        if (n == limit) return SIMSTORE_E_TOO_LONG;
        std::lock_guard<std::mutex> lock(mutex_);
        pending_[MakeKey(Kind::String, board, axis, index, attribute)].text.assign(text, n);
        return S_OK;
      });
}

HRESULT Store::GetStringAttribute(long board, long axis, long index, long attribute, char* buffer,
                                  long* size) {
  return Call(
      "GetStringAttribute", At(board, axis, index, attribute),
      [&] {
        return Format("GetStringAttribute(%ld,%ld,%ld,%ld,%s)", board, axis, index, attribute,
                      FormatSize(size).c_str());
      },
      [&] {
        if (!buffer || !size) return E_POINTER;
        std::lock_guard<std::mutex> lock(mutex_);
        const Value* v = Find(MakeKey(Kind::String, board, axis, index, attribute));
        if (!v) return SIMSTORE_E_NOT_SET;
        const std::string& s = v->text;
        bool unterminated = std::any_of(
            unterminated_.begin(), unterminated_.end(),
            [&](const Coordinates& p) { return Covers(p, board, axis, index, attribute); });
        if (unterminated) {
          // Scripted misbehaviour: fills the whole buffer, leaves out the NUL and does not update
          // *size. With "ABC" and *size 8 the buffer gets ABC#####; a size of 0 or less writes
          // nothing.
          size_t cap = *size > 0 ? static_cast<size_t>(*size) : 0;
          size_t n = std::min(cap, s.size());
          std::memcpy(buffer, s.data(), n);
          std::memset(buffer + n, '#', cap - n);
          return S_OK;
        }
        long length = static_cast<long>(s.size());
        // Room for the NUL is needed, but the size reported back leaves it out: for "ABC", *size 4
        // succeeds and *size 3 fails, and both end with *size at 3. The buffer stays untouched on
        // failure.
        if (*size < length + 1) {
          *size = length;
          return SIMSTORE_E_BUFFER_TOO_SMALL;
        }
        std::memcpy(buffer, s.c_str(), s.size() + 1);
        *size = length;
        return S_OK;
      });
}

HRESULT Store::GetArrayAttribute(long board, long axis, long index, long attribute,
                                 long capacity, long* values, long* count) {
  return Call(
      "GetArrayAttribute", At(board, axis, index, attribute),
      [&] {
        return Format("GetArrayAttribute(%ld,%ld,%ld,%ld,%ld)", board, axis, index, attribute,
                      capacity);
      },
      [&] {
        if (!count) return E_POINTER;
        std::lock_guard<std::mutex> lock(mutex_);
        const Value* v = Find(MakeKey(Kind::Array, board, axis, index, attribute));
        if (!v) return SIMSTORE_E_NOT_SET;
        // A negative capacity counts as 0. With capacity 2 and 5 stored values, 2 are copied and
        // *count becomes 5, so capacity 0 with null values asks for the length alone.
        size_t n = std::min(static_cast<size_t>(std::max(capacity, 0L)), v->array.size());
        if (n > 0 && !values) return E_POINTER;
        std::copy(v->array.begin(), v->array.begin() + static_cast<long>(n), values);
        *count = static_cast<long>(v->array.size());
        return S_OK;
      });
}

HRESULT Store::GetAttributeFromSource(long board, long axis, long index, long source,
                                      long attribute, long* value) {
  return Call(
      "GetAttributeFromSource", At(board, axis, index, attribute),
      [&] {
        return Format("GetAttributeFromSource(%ld,%ld,%ld,%ld,%ld)", board, axis, index, source,
                      attribute);
      },
      [&] {
        if (!value) return E_POINTER;
        std::lock_guard<std::mutex> lock(mutex_);
        const Value* v = nullptr;
        // The source is not part of the coordinates given to Call, so fail rules cannot tell
        // sources apart; only the log text shows which was asked.
        HRESULT hr = FindInSource(MakeKey(Kind::Int, board, axis, index, attribute), source, &v);
        if (SUCCEEDED(hr)) *value = v->number;
        return hr;
      });
}

HRESULT Store::FindInSource(const Key& key, long source, const Value** value) const {
  *value = nullptr;
  if (source == sim::kSourceCurrent) {
    *value = Find(key);
  } else if (source == sim::kSourceDefaults) {
    auto d = defaults_.find(key);
    if (d != defaults_.end()) *value = &d->second;
  } else {
    return SIMSTORE_E_BAD_SOURCE;
  }
  return *value ? S_OK : SIMSTORE_E_NOT_SET;
}

HRESULT Store::GetDoubleAttributeFromSource(long board, long axis, long index, long source,
                                            long attribute, double* value) {
  return Call(
      "GetDoubleAttributeFromSource", At(board, axis, index, attribute),
      [&] {
        return Format("GetDoubleAttributeFromSource(%ld,%ld,%ld,%ld,%ld)", board, axis, index,
                      source, attribute);
      },
      [&] {
        if (!value) return E_POINTER;
        std::lock_guard<std::mutex> lock(mutex_);
        const Value* v = nullptr;
        HRESULT hr = FindInSource(MakeKey(Kind::Double, board, axis, index, attribute), source, &v);
        if (SUCCEEDED(hr)) *value = v->real;
        return hr;
      });
}

HRESULT Store::IsAttributeSupported(long board, long axis, long index, long attribute) {
  return Call(
      "IsAttributeSupported", At(board, axis, index, attribute),
      [&] {
        return Format("IsAttributeSupported(%ld,%ld,%ld,%ld)", board, axis, index, attribute);
      },
      [&] {
        std::lock_guard<std::mutex> lock(mutex_);
        const Pattern* best = nullptr;
        // The most specific covering pattern wins, and >= lets the later one win a tie. For (1, 2,
        // 0, 7), pattern (1, 2, -1, 7) with 3 fixed fields beats (1, -1, -1, 7) with 2, whichever
        // was added first.
        for (const auto& p : supported_)
          if (Covers(p.key, board, axis, index, attribute) &&
              (!best || Specificity(p.key) >= Specificity(best->key)))
            best = &p;
        return static_cast<HRESULT>(best ? best->answer : supportedDefault_);
      });
}

// ---- named settings

bool Store::HasName(long board, const std::string& name) const {
  auto it = settings_.find(board);
  if (it == settings_.end()) return false;
  return std::find(it->second.begin(), it->second.end(), name) != it->second.end();
}

HRESULT Store::ApplySettings(long board, const char* name) {
  return Call(
      "ApplySettings", BoardOnly(board),
      [&] { return Format("ApplySettings(%ld,%s)", board, QuoteName(name).c_str()); },
      [&] {
        HRESULT check = CheckName(name, true);
        if (check != S_OK) return check;
        std::lock_guard<std::mutex> lock(mutex_);
        if (!HasName(board, name)) return SIMSTORE_E_UNKNOWN_NAME;
        Key current = MakeKey(Kind::String, board, 0, 0, sim::kCurrentSettingsAttribute);
        // The choice takes effect at once, without Commit; a pending value left in place would
        // shadow it in Find. Only the name is recorded, no attribute values are loaded.
        pending_.erase(current);
        committed_[current].text = name;
        return S_OK;
      });
}

HRESULT Store::EditSettingsList(long board, long operation, const char* name) {
  return Call(
      "EditSettingsList", BoardOnly(board),
      [&] {
        return Format("EditSettingsList(%ld,%ld,%s)", board, operation, QuoteName(name).c_str());
      },
      [&] {
        if (operation != sim::kSettingsCreate && operation != sim::kSettingsDelete)
          return E_INVALIDARG;
        // An empty name can be deleted but not created.
        HRESULT check = CheckName(name, operation == sim::kSettingsDelete);
        if (check != S_OK) return check;
        std::lock_guard<std::mutex> lock(mutex_);
        auto& names = settings_[board];
        auto it = std::find(names.begin(), names.end(), name);
        if (operation == sim::kSettingsCreate) {
          if (it != names.end()) return SIMSTORE_E_DUPLICATE_NAME;
          names.push_back(name);
        } else {
          if (it == names.end()) return SIMSTORE_E_UNKNOWN_NAME;
          names.erase(it);
        }
        return S_OK;
      });
}

HRESULT Store::RenameSettings(long board, const char* oldName, const char* newName) {
  return Call(
      "RenameSettings", BoardOnly(board),
      [&] {
        return Format("RenameSettings(%ld,%s,%s)", board, QuoteName(oldName).c_str(),
                      QuoteName(newName).c_str());
      },
      [&] {
        HRESULT check = CheckName(oldName, true);
        if (check == S_OK) check = CheckName(newName, false);
        if (check != S_OK) return check;
        std::lock_guard<std::mutex> lock(mutex_);
        auto& names = settings_[board];
        auto it = std::find(names.begin(), names.end(), oldName);
        if (it == names.end()) return SIMSTORE_E_UNKNOWN_NAME;
        // Renaming a set to its own name counts as a duplicate.
        if (HasName(board, newName)) return SIMSTORE_E_DUPLICATE_NAME;
        *it = newName;
        return S_OK;
      });
}

HRESULT Store::CopySettings(long board, const char* sourceName, const char* newName) {
  return Call(
      "CopySettings", BoardOnly(board),
      [&] {
        return Format("CopySettings(%ld,%s,%s)", board, QuoteName(sourceName).c_str(),
                      QuoteName(newName).c_str());
      },
      [&] {
        HRESULT check = CheckName(sourceName, true);
        if (check == S_OK) check = CheckName(newName, false);
        if (check != S_OK) return check;
        std::lock_guard<std::mutex> lock(mutex_);
        if (!HasName(board, sourceName)) return SIMSTORE_E_UNKNOWN_NAME;
        if (HasName(board, newName)) return SIMSTORE_E_DUPLICATE_NAME;
        // A set is only its name here, so copying appends the new name and no values.
        settings_[board].push_back(newName);
        return S_OK;
      });
}

HRESULT Store::ListSettings(long board, long reserved0, long reserved1, char** names,
                            long* count) {
  return Call(
      "ListSettings", BoardOnly(board),
      [&] { return Format("ListSettings(%ld,%ld,%ld)", board, reserved0, reserved1); },
      [&] {
        if (!count) return E_POINTER;
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = settings_.find(board);
        const std::vector<std::string> none;
        const auto& list = it != settings_.end() ? it->second : none;
        // At most kSettingsListCapacity names are written, but *count reports the whole list.
        size_t n = std::min(list.size(), static_cast<size_t>(sim::kSettingsListCapacity));
        if (n > 0 && !names) return E_POINTER;
        // All pointers are checked before the first copy, so a null one leaves every buffer and
        // *count untouched.
        for (size_t i = 0; i < n; ++i)
          if (!names[i]) return E_POINTER;
        for (size_t i = 0; i < n; ++i) {
          const std::string& s = list[i];
          if (s.size() < kNameSize) {
            std::memcpy(names[i], s.c_str(), s.size() + 1);
          } else {
            // Only SetSettingsNames can store so long a name, as the COM methods reject it.
            // Exactly kNameSize bytes go out, with no NUL.
            std::memcpy(names[i], s.data(), kNameSize);
          }
        }
        *count = static_cast<long>(list.size());
        return S_OK;
      });
}

HRESULT Store::Commit(long board) {
  return Call(
      "Commit", BoardOnly(board), [&] { return Format("Commit(%ld)", board); },
      [&] {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = pending_.begin(); it != pending_.end();) {
          // Exact match, so -1 is no wildcard here. erase returns the next iterator, which keeps
          // the loop valid.
          if (it->first.board == board) {
            committed_[it->first] = it->second;
            it = pending_.erase(it);
          } else {
            ++it;
          }
        }
        // Counts also when nothing was pending, but not when a rule skipped the body.
        ++commits_[board];
        return S_OK;
      });
}

HRESULT Store::LoadDefaultSettings(long board, long settingsType) {
  return Call(
      "LoadDefaultSettings", BoardOnly(board),
      [&] { return Format("LoadDefaultSettings(%ld,%ld)", board, settingsType); },
      [&] {
        std::lock_guard<std::mutex> lock(mutex_);
        // Defaults land in pending and need a Commit. An unknown type changes nothing and still
        // succeeds; keys of other boards are passed over.
        auto it = typeDefaults_.find(settingsType);
        if (it != typeDefaults_.end())
          for (const auto& [key, value] : it->second)
            if (key.board == board) pending_[key] = value;
        return S_OK;
      });
}

// ---- scripting

void Store::Reset() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    committed_.clear();
    pending_.clear();
    defaults_.clear();
    typeDefaults_.clear();
    settings_.clear();
    commits_.clear();
    supported_.clear();
    unterminated_.clear();
    supportedDefault_ = 1;
  }
  // fails_ has its own mutex and the counters are interlocked, so they are reset outside mutex_
  // and not in one step with the maps. The log is left alone.
  fails_.clear();
  InterlockedExchange(&refs_, 0);
  InterlockedExchange(&addRefs_, 0);
  InterlockedExchange(&releases_, 0);
}

void Store::Seed(const Key& key, const Value& value) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Otherwise an older pending value would hide the seeded one.
  pending_.erase(key);
  committed_[key] = value;
}

void Store::Clear(long board, long axis, long index, long attribute) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Takes exact coordinates, with no wildcards, and leaves the defaults in place.
  for (Kind kind : {Kind::Int, Kind::Double, Kind::String, Kind::Array}) {
    Key key = MakeKey(kind, board, axis, index, attribute);
    pending_.erase(key);
    committed_.erase(key);
  }
}

void Store::SetDefault(const Key& key, const Value& value) {
  std::lock_guard<std::mutex> lock(mutex_);
  defaults_[key] = value;
}

void Store::SetTypeDefault(long settingsType, const Key& key, const Value& value) {
  std::lock_guard<std::mutex> lock(mutex_);
  typeDefaults_[settingsType][key] = value;
}

bool Store::Read(const Key& key, bool committedOnly, Value* value) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Value* v = nullptr;
  if (committedOnly) {
    auto c = committed_.find(key);
    if (c != committed_.end()) v = &c->second;
  } else {
    v = Find(key);
  }
  if (!v) return false;
  *value = *v;
  return true;
}

int Store::PendingCount(long board) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // A board of -1 counts the entries of every board.
  return static_cast<int>(std::count_if(pending_.begin(), pending_.end(), [&](const auto& e) {
    return board == -1 || e.first.board == board;
  }));
}

int Store::CommitCount(long board) const {
  std::lock_guard<std::mutex> lock(mutex_);
  int n = 0;
  for (const auto& [b, commits] : commits_)
    if (board == -1 || b == board) n += commits;
  return n;
}

void Store::SetSupported(const Coordinates& pattern, long answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Dropping the same pattern first keeps one answer for each and moves it to the end, where it
  // wins ties in IsAttributeSupported.
  supported_.erase(std::remove_if(supported_.begin(), supported_.end(),
                                  [&](const Pattern& p) { return Same(p.key, pattern); }),
                   supported_.end());
  supported_.push_back(Pattern{pattern, answer});
}

void Store::SetSupportedDefault(long answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  supportedDefault_ = answer;
}

void Store::SetUnterminated(const Coordinates& pattern, bool on) {
  std::lock_guard<std::mutex> lock(mutex_);
  unterminated_.erase(std::remove_if(unterminated_.begin(), unterminated_.end(),
                                     [&](const Coordinates& p) { return Same(p, pattern); }),
                      unterminated_.end());
  // With on false only the identical pattern goes; a wider one that covers the same value still
  // applies.
  if (on) unterminated_.push_back(pattern);
}

void Store::SetSettingsNames(long board, std::vector<std::string> names) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Replaces the whole list without any name checks, so it can hold empty, overlong or duplicate
  // names.
  settings_[board] = std::move(names);
}

std::vector<std::string> Store::SettingsNames(long board) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = settings_.find(board);
  return it != settings_.end() ? it->second : std::vector<std::string>();
}

}  // namespace siminit
