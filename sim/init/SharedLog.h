// The one ordered log of the init library and its store: unlike
// sim::CallLog each entry names its own source, so the ordinals ("init") and
// the store's methods ("store") share one sequence.
#pragma once

#include "sim_common.h"

#include <mutex>
#include <string>
#include <vector>

namespace siminit {

class SharedLog {
public:
  void add(const char* source, long result, const std::string& text);
  int count() const;
  bool get(int index, SimCall* out) const;
  int countPrefix(const char* prefix) const;
  void clear();

private:
  mutable std::mutex mutex_;
  std::vector<SimCall> calls_;
};

SharedLog& Log();

// printf into a std::string.
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// A double in the shortest form that reads back as the same value.
std::string FormatDouble(double value);
// A string argument in double quotes, read up to `limit` bytes; "null" for null.
std::string Quote(const char* text, size_t limit);

}  // namespace siminit
