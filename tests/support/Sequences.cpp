/*
 * Compares two string lists and, when they differ, builds the failure text for EXPECT_SEQUENCE:
 * first the position where they part, then a table of both with differing rows marked.
 */
#include "Sequences.h"

#include <algorithm>
#include <sstream>

::testing::AssertionResult SequencesMatch(const char* expectedExpr, const char* actualExpr,
                                          const std::vector<std::string>& expected,
                                          const std::vector<std::string>& actual) {
  if (expected == actual) return ::testing::AssertionSuccess();
  // Stops at the first mismatch or at the end of the shorter list: {a, b} against {a} gives
  // position 1, with "b" expected and (end) observed.
  size_t first = 0;
  while (first < expected.size() && first < actual.size() && expected[first] == actual[first])
    ++first;
  std::ostringstream out;
  out << expectedExpr << " and " << actualExpr << " differ at position " << first << ": expected "
      << (first < expected.size() ? "\"" + expected[first] + "\"" : "(end)") << ", observed "
      << (first < actual.size() ? "\"" + actual[first] + "\"" : "(end)") << "\n";
  // Starts at the length of the heading "expected", so no padding below goes negative.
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
