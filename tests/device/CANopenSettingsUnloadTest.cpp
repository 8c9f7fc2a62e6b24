// The host may free the module while the CAN page's read still blocks in the
// driver: the worker keeps the module loaded until it has ended. Seen from a
// child process that loads the module itself.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "ChildProcess.h"

TEST(CANopenSettingsUnload, ModuleStaysUntilTheWorkerHasEnded) {
  const std::string folder = TestOutputFolder("can_unload");
  for (const char* file :
       {"can_unload_probe.exe", "VOMotionConfig.dll", "AfxCore.dll", "libgcc_s_dw2-1.dll",
        "libstdc++-6.dll", "libwinpthread-1.dll", "SimCommon.dll", "VOMCInit.dll",
        "BriscaDown.dll", "Brisca32.dll"})
    ASSERT_TRUE(CopyFromBin(file, folder)) << file;
  std::string out;
  const DWORD code = RunChild(folder + "can_unload_probe.exe", "", out, 30000);
  EXPECT_EQ(0u, code) << out;
  EXPECT_NE(std::string::npos, out.find("loadedWhileRead=1")) << out;
  EXPECT_NE(std::string::npos, out.find("readReturned=1")) << out;
  EXPECT_NE(std::string::npos, out.find("unloaded=1")) << out;
}
