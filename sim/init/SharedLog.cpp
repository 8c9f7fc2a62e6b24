/*
 * Keeps a process-wide call log in memory and the text helpers that build its entries. Callers
 * format a line with Format, Quote or FormatDouble and hand it to add on the single Log() object;
 * count, get and countPrefix read the entries back. One mutex guards the vector, so a reader sees
 * whole entries.
 */
#include "SharedLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace siminit {

void SharedLog::add(const char* source, long result, const std::string& text) {
  SimCall c{};
  c.seq = SimCommon_NextSeq();
  c.thread = GetCurrentThreadId();
  c.result = result;
  // Source and text are cut to their fixed fields, with the NUL kept.
  std::snprintf(c.source, sizeof c.source, "%s", source);
  std::snprintf(c.text, sizeof c.text, "%s", text.c_str());
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.push_back(c);
}

int SharedLog::count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(calls_.size());
}

bool SharedLog::get(int index, SimCall* out) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!out || index < 0 || index >= static_cast<int>(calls_.size())) return false;
  *out = calls_[static_cast<size_t>(index)];
  return true;
}

int SharedLog::countPrefix(const char* prefix) const {
  if (!prefix) return 0;
  size_t n = std::strlen(prefix);
  std::lock_guard<std::mutex> lock(mutex_);
  int found = 0;
  for (const auto& c : calls_)
    if (std::strncmp(c.text, prefix, n) == 0) ++found;
  return found;
}

void SharedLog::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.clear();
}

SharedLog& Log() {
  static SharedLog log;
  return log;
}

std::string Format(const char* fmt, ...) {
  char buffer[1024];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buffer, sizeof buffer, fmt, ap);
  va_end(ap);
  return buffer;
}

std::string FormatDouble(double value) {
  char buffer[40];
  // Tries more digits until the text parses back to the same double: 0.5 stops at precision 1,
  // while NaN never compares equal and leaves with the 17-digit attempt.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  return buffer;
}

std::string Quote(const char* text, size_t limit) {
  if (!text) return "null";
  return "\"" + std::string(text, strnlen(text, limit)) + "\"";
}

}  // namespace siminit
