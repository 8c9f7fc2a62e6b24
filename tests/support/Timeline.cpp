/*
 * Merges the logs of the simulated store, driver and controls into one list of text lines in call
 * order, for comparison with expected sequences. Calls gathers, filters and sorts the entries;
 * Source and Text turn each into words; the builders at the end produce expected lines in the same
 * format. The logs are read afresh each time, so ClearTimeline sets the starting point for what
 * follows.
 */
#include "Timeline.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "DriverLog.h"
#include "sim_controls.h"
#include "sim_driver.h"
#include "sim_init.h"

namespace {

// Matches by prefix, parenthesis included, so "close(" is caught whatever its arguments but a
// longer name such as "closeall(" isn't.
bool IsLifeEntry(const char* text) {
  for (const char* prefix : {"load(", "initnew(", "activate(", "close("})
    if (std::strncmp(text, prefix, std::strlen(prefix)) == 0) return true;
  return false;
}

std::string Source(const SimCall& call) {
  std::string source = call.source;
  // "control:abc" becomes "abc"; other sources stay as they are.
  if (source.compare(0, 8, "control:") == 0) source.erase(0, 8);
  return source;
}

std::string Text(const SimCall& call) {
  std::string text = call.text;
  if (call.result < 0) {
    // Room for 14 characters and the terminator, as in " -> 0x80004005" for E_FAIL.
    char hex[16];
    std::snprintf(hex, sizeof hex, " -> 0x%08lX", static_cast<unsigned long>(call.result));
    text += hex;
  }
  return text;
}

std::vector<SimCall> Calls() {
  std::vector<SimCall> calls;
  SimCall call;
  for (int i = 0; SimInit_GetCall(i, &call); ++i)
    if (std::strcmp(call.source, "store") == 0) calls.push_back(call);
  for (const SimCall& c : DriverLog()) calls.push_back(c);
  for (int i = 0; SimControls_GetCall(0, i, &call); ++i)
    if (!IsLifeEntry(call.text)) calls.push_back(call);
  // Each log was appended as a block; sorting by seq interleaves them, which relies on the numbers
  // being comparable across all three.
  std::sort(calls.begin(), calls.end(),
            [](const SimCall& a, const SimCall& b) { return a.seq < b.seq; });
  return calls;
}

}  // namespace

std::vector<std::string> Timeline() {
  std::vector<std::string> texts;
  for (const SimCall& c : Calls()) texts.push_back(Source(c) + " " + Text(c));
  return texts;
}

std::vector<std::string> TimelineOf(const char* source) {
  std::vector<std::string> texts;
  // The comparison uses the name without its "control:" prefix, so callers pass the bare one.
  for (const SimCall& c : Calls())
    if (Source(c) == source) texts.push_back(Text(c));
  return texts;
}

void ClearTimeline() {
  SimInit_ClearLog();
  SimDriver_ClearLog();
  SimControls_ClearLog();
}

::testing::AssertionResult SequencesMatch(const char* expectedExpr, const char* actualExpr,
                                          const std::vector<std::string>& expected,
                                          const std::vector<std::string>& actual) {
  if (expected == actual) return ::testing::AssertionSuccess();
  // If this ends up equal to a list's size, that list ran out there and is shown as (end).
  size_t first = 0;
  while (first < expected.size() && first < actual.size() && expected[first] == actual[first])
    ++first;
  std::ostringstream out;
  out << expectedExpr << " and " << actualExpr << " differ at position " << first << ": expected "
      << (first < expected.size() ? "\"" + expected[first] + "\"" : "(end)") << ", observed "
      << (first < actual.size() ? "\"" + actual[first] + "\"" : "(end)") << "\n";
  size_t width = 8;
  for (const std::string& e : expected) width = std::max(width, e.size());
  out << "   " << std::string("expected").append(width - 8, ' ') << " | observed\n";
  for (size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
    std::string e = i < expected.size() ? expected[i] : "";
    std::string a = i < actual.size() ? actual[i] : "";
    out << (e == a ? "   " : "=> ") << e << std::string(width - e.size(), ' ') << " | " << a
        << "\n";
  }
  return ::testing::AssertionFailure() << out.str();
}

std::string Format(const char* format, ...) {
  // Longer results are cut to 511 characters.
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

// The leading "store " matches the source and space that Timeline puts before each text;
// TimelineOf leaves them out.
std::string SetCustom(long board) { return Format("store SetAttribute(%ld,0,0,139,4)", board); }
std::string Commit(long board) { return Format("store Commit(%ld)", board); }
std::string Failed(const std::string& entry, HRESULT hr) {
  return entry + Format(" -> 0x%08lX", static_cast<unsigned long>(hr));
}
