/*
 * Checks a simulated firmware export through the module's own export table, with the SimFirmware_
 * functions scripting its answers and reading back its call log. Answers and log outlive a single
 * test, so the fixture resets them before and after each one.
 */
#include "sim_firmware.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

typedef long(__cdecl* CheckFirmwareFn)(unsigned char board);

// The export as the module reaches it: by its undecorated name.
CheckFirmwareFn CheckFirmware() {
  FARPROC p = GetProcAddress(GetModuleHandleA("BriscaDown.dll"), "CheckFirmwareVersion");
  return reinterpret_cast<CheckFirmwareFn>(reinterpret_cast<void*>(p));
}

class FirmwareTest : public ::testing::Test {
protected:
  void SetUp() override { SimFirmware_Reset(); }
  void TearDown() override { SimFirmware_Reset(); }
};

TEST_F(FirmwareTest, AnswersPerBoardAndLogsTheByte) {
  ASSERT_NE(nullptr, CheckFirmware());
  SimFirmware_SetAnswer(1, 1);
  SimFirmware_SetAnswer(2, 2);
  SimFirmware_SetAnswer(3, 7);
  struct {
    unsigned char board;
    // Board 4 has no scripted answer and must give 0. Clearing the log per case makes entry 0 the
    // call just made.
    long answer;
  } const cases[] = {{1, 1}, {2, 2}, {3, 7}, {4, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.board));
    SimFirmware_ClearLog();
    EXPECT_EQ(c.answer, CheckFirmware()(c.board));
    ASSERT_EQ(1, SimFirmware_CallCount());
    SimCall call{};
    ASSERT_EQ(1, SimFirmware_GetCall(0, &call));
    EXPECT_EQ("CheckFirmwareVersion(" + std::to_string(c.board) + ")", std::string(call.text));
    EXPECT_EQ(c.answer, call.result);
    EXPECT_STREQ("firmware", call.source);
    EXPECT_EQ(GetCurrentThreadId(), call.thread);
  }
}

TEST_F(FirmwareTest, ResetForgetsAnswersAndLog) {
  SimFirmware_SetAnswer(1, 2);
  EXPECT_EQ(2, CheckFirmware()(1));
  SimFirmware_Reset();
  EXPECT_EQ(0, SimFirmware_CallCount());
  EXPECT_EQ(0, CheckFirmware()(1));
  // 256 does not fit the export's unsigned char; cut to a byte it would be board 0, so the setter
  // must refuse it.
  EXPECT_EQ(0, SimFirmware_SetAnswer(256, 1));
}

}  // namespace
