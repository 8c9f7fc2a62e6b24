// One timeline of the store's and the hosted controls' calls, for the page
// tests that compare it with an expected table (EXPECT_SEQUENCE).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "Sequences.h"

// The store's and the hosted controls' calls since the last ClearTimeline,
// in the order they returned: "store Commit(1)", "loop put 10 BoardID(5)".
// A call that failed ends in " -> 0x<result>". The controls' own life
// (load, activate, close) is left out.
std::vector<std::string> Timeline();
void ClearTimeline();

// Timeline entries: printf-formatted text; the store's settings-type write
// and commit; an entry of a call that failed with `hr`.
std::string Format(const char* format, ...);
std::string SetCustom(long board);
std::string Commit(long board);
std::string Failed(const std::string& entry, HRESULT hr = E_FAIL);
