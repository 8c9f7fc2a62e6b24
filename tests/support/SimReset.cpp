// Linked into every test executable that uses the stand-ins: before each
// test, every stand-in goes back to its known default board.
#include <gtest/gtest.h>

#include "sim_controls.h"
#include "sim_driver.h"
#include "sim_firmware.h"
#include "sim_help.h"
#include "sim_init.h"

namespace {

void ResetAll() {
  SimDriver_Reset();
  SimFirmware_Reset();
  SimInit_Reset();
  SimControls_Reset();
  SimHelp_Reset();
}

class ResetListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { ResetAll(); }
  // A failed test must not leave a blocked call or a callback behind.
  void OnTestEnd(const ::testing::TestInfo&) override { ResetAll(); }
};

struct Registrar {
  Registrar() { ::testing::UnitTest::GetInstance()->listeners().Append(new ResetListener); }
} registrar;

}  // namespace
