// One timeline of the stand-ins' logs, for tests where the order across the
// store, the driver and the hosted controls matters, and a comparison of
// sequences that shows where they part.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The store's, the driver's and the hosted controls' calls since the last
// ClearTimeline, in the order they returned: "store Commit(1)",
// "driver brisca_get_motion_board_info(1,2080)", "loop put 10 BoardID(5)".
// A call that failed (a negative result) ends in " -> 0x<result>". The init library's ordinals
// and the controls' own life (load, activate, close) are left out.
std::vector<std::string> Timeline();
// The entries of one source ("store", "driver") alone, without the source.
std::vector<std::string> TimelineOf(const char* source);
void ClearTimeline();

// EXPECT_SEQUENCE(expected, actual): on a difference prints the first
// differing position with both entries, then both sequences side by side.
::testing::AssertionResult SequencesMatch(const char* expectedExpr, const char* actualExpr,
                                          const std::vector<std::string>& expected,
                                          const std::vector<std::string>& actual);
#define EXPECT_SEQUENCE(expected, actual) EXPECT_PRED_FORMAT2(SequencesMatch, expected, actual)

// Timeline entries: printf-formatted text; the store's settings-type write
// and commit; an entry of a call that failed with `hr`.
std::string Format(const char* format, ...);
std::string SetCustom(long board);
std::string Commit(long board);
std::string Failed(const std::string& entry, HRESULT hr = E_FAIL);
