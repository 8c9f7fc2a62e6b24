// Expected sequences of calls or messages, compared as a whole.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// EXPECT_SEQUENCE(expected, actual): on a difference prints the first
// differing position with both entries, then both sequences side by side.
::testing::AssertionResult SequencesMatch(const char* expectedExpr, const char* actualExpr,
                                          const std::vector<std::string>& expected,
                                          const std::vector<std::string>& actual);
#define EXPECT_SEQUENCE(expected, actual) EXPECT_PRED_FORMAT2(SequencesMatch, expected, actual)
