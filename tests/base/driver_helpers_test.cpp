// The shared driver protocols: the two-call error text and the virtual-board
// query, seen in the stand-ins' logs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DriverHelpers.h"
#include "sim_driver.h"
#include "sim_init.h"

// The module's own driver wrapper, from a file that does not see the
// stand-in's declarations.
long ReadCsrThroughModule(unsigned long board);

namespace {

// Tests the error text helper and the virtual-board query by the calls they leave in the logs as
// well as by their results. DriverCalls copies the driver log by index until no further entry is
// given, and Timeline merges it with the init library's log into one sequence. The logs keep
// growing within a test, so tests that loop over cases reset them before each case. Expected call
// lists are compared whole, which means an extra call fails a test just as a missing one does.
std::vector<std::string> DriverCalls() {
  std::vector<std::string> calls;
  SimCall c{};
  for (int i = 0; SimDriver_GetCall(i, &c); ++i) calls.push_back(c.text);
  return calls;
}

// Init and driver calls in the order they happened.
std::vector<std::string> Timeline() {
  std::vector<SimCall> all;
  SimCall c{};
  for (int i = 0; SimDriver_GetCall(i, &c); ++i) all.push_back(c);
  for (int i = 0; SimInit_GetCall(i, &c); ++i) all.push_back(c);
  // Works because the sequence numbers of the two logs can be compared with each other; the log
  // indices alone would not give the order between libraries.
  std::sort(all.begin(), all.end(), [](const SimCall& a, const SimCall& b) { return a.seq < b.seq; });
  std::vector<std::string> texts;
  for (const auto& e : all) texts.push_back(e.text);
  return texts;
}

}  // namespace

// The first call passes a null buffer and length 0 to learn the length, 24. The second offers 25
// bytes, one more for the terminator. The 7 and 3 must arrive unchanged in both calls.
TEST(DriverErrorText, LengthFirstThenTextInABufferOneLonger) {
  SimDriver_SetErrorDescription(-70500, "Axis 3 is not configured");  // 24 characters
  std::string text = "stale";
  EXPECT_EQ(DriverTextResult::Ok, GetDriverErrorText(-70500, 7, 3, text));
  EXPECT_EQ("Axis 3 is not configured", text);
  const std::vector<std::string> expected = {
      "brisca_get_error_description(0,-70500,7,3,null,0)",
      "brisca_get_error_description(0,-70500,7,3,buf,25)",
  };
  EXPECT_EQ(expected, DriverCalls());
}

TEST(DriverErrorText, FailedLengthQueryAndFailedTextCallAreTold) {
  struct Case {
    const char* name;
    int failCount;  // the first n calls fail
    bool writeOutputs;
    DriverTextResult result;
    size_t calls;
  } cases[] = {
      {"length query fails", 1, false, DriverTextResult::NoLength, 1},
      {"text call fails", -1, true, DriverTextResult::TextFailed, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the log, so that the call count below belongs to this case alone.
    SimDriver_Reset();
    SimDriver_SetErrorDescription(-70500, "text");
    if (c.failCount == 1) {
      SimDriver_FailCall("brisca_get_error_description", -1, -70020, 1, 0);
    } else {
      // The length query succeeds; the second call fails.
      SimDriver_FailCall("brisca_get_error_description", -1, 0, 1, 1);
      SimDriver_FailCall("brisca_get_error_description", -1, -70020, 1, 1);
    }
    std::string text = "stale";
    EXPECT_EQ(c.result, GetDriverErrorText(-70500, 0, 0, text));
    // Both failures must clear the caller's string; "stale" would otherwise pass for the error's
    // text.
    EXPECT_EQ("", text);
    // A failed length query ends the exchange after one call, as there is no length to size a
    // buffer with.
    EXPECT_EQ(c.calls, DriverCalls().size());
  }
}

// With the terminator left out, the helper has to rely on the reported length: 4 characters of
// "abcd" from a buffer of 5.
TEST(DriverErrorText, TextFillingItsBufferIsCutAtTheLength) {
  SimDriver_SetErrorDescription(-70500, "abcd");
  SimDriver_SetUnterminated("brisca_get_error_description", 1);
  std::string text;
  EXPECT_EQ(DriverTextResult::Ok, GetDriverErrorText(-70500, 0, 0, text));
  EXPECT_EQ("abcd", text);
}

// A board counts as virtual when attribute 284 reads 0 or cannot be read, and as real when it
// reads 1. The driver call that follows must come after the closing bracket.
TEST(VirtualBoard, AttributeReadBetweenTheBrackets) {
  struct Case {
    const char* name;
    bool set;
    long value;
    bool isVirtual;
  } cases[] = {
      {"284 reads 0", true, 0, true},
      {"284 reads 1", true, 1, false},
      {"284 cannot be read", false, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimInit_Reset();
    SimDriver_Reset();
    if (c.set)
      SimInit_SetBoardAttribute(257, 284, c.value);
    else
      SimInit_ClearBoardAttribute(257, 284);
    EXPECT_EQ(c.isVirtual, IsVirtualBoard(257));
    // The init library is asked about the full number 257, 0x101, while the driver logs the same
    // board as 1.
    ReadCsrThroughModule(257);
    const std::vector<std::string> expected = {
        "BeginAttributeAccess()", "GetBoardAttribute(257,0,284)", "EndAttributeAccess()",
        "brisca_read_csr_rtn(1)"};
    EXPECT_EQ(expected, Timeline());
    // A depth of 0 shows that the bracket is closed even in the case where the read fails.
    EXPECT_EQ(0, SimInit_AccessDepth());
  }
}
