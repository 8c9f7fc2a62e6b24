// The driver-version gate of the initialization progress dialog, seen from a
// child process run from a folder that holds one driver variant beside the
// module: the version read is that of the driver file the module loads.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>

#include "ChildProcess.h"

namespace {

const char kBadDriver[] =
    "Unable to Initialize.  An incompatible version of Brisca32.dll has been detected.  Please "
    "make sure the version of Brisca32.dll is greater than 5.1.1.";

const char* const kFiles[] = {"initialize_probe.exe", "VOMotionConfig.dll", "AfxCore.dll",
                              "libgcc_s_dw2-1.dll",   "libstdc++-6.dll",    "libwinpthread-1.dll",
                              "SimCommon.dll",        "VOMCInit.dll",       "BriscaDown.dll"};

struct GateCase {
  const char* name;
  const char* variant;  // folder under bin\variants
  bool passes;
};

void PrintTo(const GateCase& c, std::ostream* os) { *os << c.variant; }

class InitializeProgressVersionGate : public ::testing::TestWithParam<GateCase> {
protected:
  void SetUp() override { RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Corvane\\VO-Motion"); }
  void TearDown() override { RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Corvane\\VO-Motion"); }
};

std::map<std::string, std::string> RunProbe(const GateCase& c, std::string& out) {
  const std::string folder = TestOutputFolder(std::string("initialize_gate_") + c.name);
  for (const char* file : kFiles) EXPECT_TRUE(CopyFromBin(file, folder)) << file;
  EXPECT_TRUE(CopyFromBin(std::string("variants\\") + c.variant + "\\Brisca32.dll", folder));
  if (RunChild(folder + "initialize_probe.exe", "", out) != 0) return {};
  return KeyValues(out);
}

}  // namespace

TEST_P(InitializeProgressVersionGate, OnlyVersionsAboveFiveOneOnePass) {
  const GateCase& c = GetParam();
  std::string out;
  std::map<std::string, std::string> seen = RunProbe(c, out);
  ASSERT_EQ("1", seen["created"]) << out;
  // Either way InitializeController returns 0 and Esc then closes.
  EXPECT_EQ("0", seen["result"]);
  EXPECT_EQ("1", seen["done"]);
  EXPECT_EQ("1", seen["ok"]);
  EXPECT_EQ("0", seen["stop"]);
  EXPECT_EQ("1", seen["closed"]);
  if (c.passes) {
    EXPECT_EQ("Initialization Successful", seen["status"]);
    EXPECT_EQ("1", seen["focused"]);
    EXPECT_EQ("1", seen["success"]);
    EXPECT_EQ("0", seen["failure"]);
    EXPECT_EQ(
        "brisca_verify_ORRERY_resource(1);brisca_initialize_callback(1,ptr,ptr);"
        "brisca_initialize_controller(1,\"\")",
        seen["calls"]);
  } else {
    EXPECT_EQ(kBadDriver, seen["status"]);
    EXPECT_EQ("0", seen["focused"]);
    EXPECT_EQ("0", seen["success"]);
    EXPECT_EQ("1", seen["failure"]);
    // No resource check, no callback registration.
    EXPECT_EQ("", seen["calls"]);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Variants, InitializeProgressVersionGate,
    // Each field decides only when the ones before it are equal; the fourth
    // never does.
    ::testing::Values(GateCase{"v4_9", "4.9.0.0", false}, GateCase{"v5_0_9", "5.0.9.0", false},
                      GateCase{"v5_1_1", "5.1.1.0", false}, GateCase{"v5_1_1_9", "5.1.1.9", false},
                      GateCase{"v5_1_2", "5.1.2.0", true}, GateCase{"v5_2_0", "5.2.0.0", true},
                      GateCase{"v6_0", "6.0.0.0", true},
                      GateCase{"NoVersionResource", "none", false}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });
