// GetOSType under each Windows version Wine can report, each in a child
// process that the test runs with that version set for it; GetOSString's
// texts; DeleteDevice on an NT 5 system.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <map>
#include <string>

#include "ChildProcess.h"
#include "MotionUtilities.h"

namespace {

// Serves both as the file to start and as the name under which the Wine version is set, so the two
// cannot differ.
const char kProbe[] = "utility_probe.exe";

std::map<std::string, std::string> RunProbe(const char* version, const std::string& args,
                                            std::string& out) {
  // Has to live until the child has ended, which is why it is a named local and not a temporary.
  WineVersionFor set(kProbe, version);
  // A failed child gives an empty map. Looking up "os_type" in it then yields "", which equals no
  // number, so the test fails and prints the output.
  if (RunChild(BinFolder() + kProbe, args, out) != 0) return {};
  return KeyValues(out);
}

struct OsCase {
  const char* version;  // Wine's name; what GetVersionExA then reports
  unsigned long type;
};

class OsType : public ::testing::TestWithParam<OsCase> {};

}  // namespace

TEST_P(OsType, MapsTheReportedVersion) {
  std::string out;
  auto seen = RunProbe(GetParam().version, "", out);
  // Compared as text: the probe prints decimal, so 0xFFFF is expected as "65535".
  EXPECT_EQ(std::to_string(GetParam().type), seen["os_type"]) << out;
}

INSTANTIATE_TEST_SUITE_P(
    WineVersions, OsType,
    ::testing::Values(OsCase{"win31", 0xFFFF},  // Win32s 3.10
                      OsCase{"win95", 0},       // 9x 4.0
                      OsCase{"win98", 2},       // 9x 4.10
                      OsCase{"winme", 0xFFFF},  // 9x 4.90
                      OsCase{"nt40", 3},        // NT 4.0
                      OsCase{"win2k", 4},       // NT 5.0
                      OsCase{"winxp", 4},       // NT 5.1
                      OsCase{"win10", 3}),      // NT 6.2 (what Wine reports without a manifest)
    [](const ::testing::TestParamInfo<OsCase>& info) { return std::string(info.param.version); });

TEST(OsType, TheTestsOwnSystemIsNtOtherThanFive) {
  // Calls the function in this process, without the probe. The DeleteDevice tests that expect
  // driver calls depend on this answer, since type 4 only shows a message.
  EXPECT_EQ(3UL, GetOSType());
}

TEST(OsString, CopiesTheTextAndItsNulOnly) {
  const struct {
    unsigned long type;
    const char* text;
  } cases[] = {{0, "Windows 95"},     {1, "Unknown OS"},         {2, "Windows 98"},
               {3, "Windows NT 4.0"}, {4, "Windows 2000"},       {5, "Unknown OS"},
               {0xFFFF, "Unknown OS"}, {0x12345, "Unknown OS"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // Exactly fits the longest text: "Windows NT 4.0" has 14 characters and its NUL is the 15th.
    char buffer[15];
    std::memset(buffer, 0x7F, sizeof buffer);
    GetOSString(c.type, buffer);
    const size_t length = std::strlen(c.text);
    EXPECT_EQ(std::string(c.text), std::string(buffer, length));
    EXPECT_EQ(0, buffer[length]);
    // The filler must survive behind the NUL. For "Windows 95" the NUL is at index 10 and indexes
    // 11 to 14 stay 0x7F.
    for (size_t i = length + 1; i < sizeof buffer; ++i) EXPECT_EQ(0x7F, buffer[i]) << i;
  }
}

TEST(DeleteDeviceOnWindows2000, OnlyPointsToTheDeviceManager) {
  // Board 0 gets the same message and result 0 as board 5, so on this system the board number is
  // not checked first.
  for (const char* board : {"5", "0"}) {
    SCOPED_TRACE(board);
    std::string out;
    auto seen = RunProbe("win2k", std::string("delete ") + board, out);
    EXPECT_EQ("4", seen["os_type"]) << out;
    EXPECT_EQ("1", seen["boxes"]);
    EXPECT_EQ("Please delete the device using the Device Manager.", seen["text"]);
    EXPECT_EQ("VO-Motion Configuration Error", seen["caption"]);
    EXPECT_EQ("error", seen["icon"]);
    EXPECT_EQ("0", seen["result"]);
    EXPECT_EQ("", seen["calls"]);
    EXPECT_EQ(1u, seen.count("calls"));
  }
}
