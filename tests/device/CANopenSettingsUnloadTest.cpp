// The host may free the module while the CAN page's read still blocks in the
// driver: the worker keeps the module loaded until it has ended. Seen from a
// child process that loads the module itself.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "ChildProcess.h"

TEST(CANopenSettingsUnload, ModuleStaysUntilTheWorkerHasEnded) {
  const std::string folder = TestOutputFolder("can_unload");
  std::string missing;
  ASSERT_TRUE(CopyModuleInto(folder, missing)) << missing;
  ASSERT_TRUE(CopyFromBin("can_unload_probe.exe", folder));
  std::string out;
  const DWORD code = RunChild(folder + "can_unload_probe.exe", "", out, 30000);
  EXPECT_EQ(0u, code) << out;
  EXPECT_NE(std::string::npos, out.find("loadedWhileRead=1")) << out;
  EXPECT_NE(std::string::npos, out.find("readReturned=1")) << out;
  EXPECT_NE(std::string::npos, out.find("unloaded=1")) << out;
}
