// The driver keeps the progress callback of the module with no way to take
// it back: a host that frees the module after a run must not leave the
// driver a callback into unmapped code. Seen from a child process that loads
// the module itself.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "ChildProcess.h"

TEST(InitializeProgressUnload, KeptCallbackStillRunsAfterTheModuleIsFreed) {
  RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Corvane\\VO-Motion");
  const std::string folder = TestOutputFolder("initialize_unload");
  std::string missing;
  ASSERT_TRUE(CopyModuleInto(folder, missing)) << missing;
  ASSERT_TRUE(CopyFromBin("initialize_unload_probe.exe", folder));
  std::string out;
  const DWORD code = RunChild(folder + "initialize_unload_probe.exe", "", out);
  RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Corvane\\VO-Motion");
  EXPECT_EQ(0u, code) << out;
  EXPECT_NE(std::string::npos, out.find("result=0")) << out;
  EXPECT_NE(std::string::npos, out.find("workerEnded=1")) << out;
  EXPECT_NE(std::string::npos, out.find("fired=1")) << out;
  EXPECT_NE(std::string::npos, out.find("lived=1")) << out;
}
