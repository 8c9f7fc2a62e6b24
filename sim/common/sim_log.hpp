// Header-only helpers for the stand-ins: an ordered, thread-safe call log and
// a table of scripted failures. Each stand-in DLL holds its own instances.
#pragma once

#include "sim_common.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace sim {

class CallLog {
public:
  explicit CallLog(const char* source) : source_(source) {}

  // Appends "text" (printf-style) with the caller's thread and the result.
  void add(long result, const char* fmt, ...) __attribute__((format(printf, 3, 4))) {
    SimCall c{};
    c.seq = SimCommon_NextSeq();
    c.thread = GetCurrentThreadId();
    c.result = result;
    std::snprintf(c.source, sizeof c.source, "%s", source_.c_str());
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(c.text, sizeof c.text, fmt, ap);
    va_end(ap);
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(c);
  }

  void add_text(long result, const std::string& text) { add(result, "%s", text.c_str()); }

  int count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(calls_.size());
  }

  bool get(int i, SimCall* out) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (i < 0 || i >= static_cast<int>(calls_.size()) || !out) return false;
    *out = calls_[static_cast<size_t>(i)];
    return true;
  }

  void clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
  }

private:
  std::string source_;
  mutable std::mutex mutex_;
  std::vector<SimCall> calls_;
};

// Scripted failures: "fail `name` (for `key`, or any key with -1) with
// `status`, `count` times (-1: always)". `write_outputs` says whether the call
// still writes its out-parameters when it fails. A rule may also name a
// second key (`subkey`, e.g. one registry slot of a board); -1 takes any, and
// a call without a second key passes -1, which only such a rule matches.
class FailRules {
public:
  struct Hit {
    long status;
    bool write_outputs;
  };

  void add(const char* name, long key, long status, int count, bool write_outputs,
           long subkey = -1) {
    std::lock_guard<std::mutex> lock(mutex_);
    rules_.push_back(Rule{name ? name : "", key, status, count, write_outputs, subkey});
  }

  // Consumes one use of the first rule that matches.
  bool match(const char* name, long key, Hit* hit, long subkey = -1) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = rules_.begin(); it != rules_.end(); ++it) {
      if (it->name != name) continue;
      if (it->key != -1 && it->key != key) continue;
      if (it->subkey != -1 && it->subkey != subkey) continue;
      if (it->count == 0) continue;
      if (hit) *hit = Hit{it->status, it->write_outputs};
      if (it->count > 0 && --it->count == 0) rules_.erase(it);
      return true;
    }
    return false;
  }

  void clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    rules_.clear();
  }

private:
  struct Rule {
    std::string name;
    long key;
    long status;
    int count;
    bool write_outputs;
    long subkey;
  };
  std::mutex mutex_;
  std::vector<Rule> rules_;
};

// Quotes a string argument for the log ("null" for a null pointer).
inline std::string quote(const char* s) {
  if (!s) return "null";
  return std::string("\"") + s + "\"";
}

}  // namespace sim
