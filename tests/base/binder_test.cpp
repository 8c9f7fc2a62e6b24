// The lazy binders, seen from a child process run from a folder that lacks
// one outside library or holds one that lacks an export.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BriscaDriver.h"
#include "ChildProcess.h"

namespace {

// Checks how the binders act when a library or one of its exports is absent. Each case builds a
// folder with chosen DLLs, runs the probe program there and parses its printed lines into results
// keyed by function name. A separate process and folder are needed because a DLL already loaded in
// the test program would hide its absence. Lines printed before the "restored" mark describe the
// incomplete folder, and those after it the completed one.
struct Line {
  long result;
  bool touched;
};

struct ProbeRun {
  std::map<std::string, Line> before;
  std::map<std::string, Line> after;  // after "restored"
  bool restored = false;
};

// Reads word by word, so "brisca_self_test 0 untouched" becomes an entry with result 0 and touched
// false. The mark has no result behind it and must be recognised before the other two words are
// read.
ProbeRun Parse(const std::string& out) {
  ProbeRun run;
  std::istringstream in(out);
  std::string name;
  while (in >> name) {
    if (name == "restored") {
      run.restored = true;
      continue;
    }
    Line l{};
    std::string touched;
    in >> l.result >> touched;
    l.touched = touched == "touched";
    (run.restored ? run.after : run.before)[name] = l;
  }
  return run;
}

// The child looks for its DLLs in its own folder first, so whatever it needs to start is copied
// next to it.
const char* const kRuntime[] = {"libgcc_s_dw2-1.dll", "libstdc++-6.dll", "libwinpthread-1.dll",
                                "SimCommon.dll", "binder_probe.exe"};
const char* const kLibraries[] = {"Brisca32.dll", "VOMCInit.dll", "BriscaDown.dll"};

// A folder with the probe, the runtime and every outside library except
// `missing`.
std::string FolderWithout(const std::string& name, const std::string& missing) {
  std::string folder = TestOutputFolder("binder_" + name);
  for (const char* f : kRuntime) CopyFromBin(f, folder);
  // The comparison is by content because missing is a std::string. A name that matches nothing
  // would leave the folder complete.
  for (const char* f : kLibraries)
    if (missing != f) CopyFromBin(f, folder);
  return folder;
}

struct MissingCase {
  const char* library;
  const char* probe;
  long failure;  // every function's result while the library is missing
};

}  // namespace

TEST(Binder, MissingLibraryGivesFailureAndTheRestoredLibraryIsLoaded) {
  // The 0 for the init library is a filler that is not compared, since its functions fail in
  // different ways.
  const MissingCase cases[] = {
      {"Brisca32.dll", "driver", BRISCA_NOT_LOADED},
      {"VOMCInit.dll", "init", 0},
      {"BriscaDown.dll", "firmware", FIRMWARE_NOT_LOADED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.library);
    std::string folder = FolderWithout(c.probe, c.library);
    std::string out;
    // The source path is quoted so that a folder with spaces stays one argument.
    ASSERT_EQ(0u, RunChild(folder + "binder_probe.exe",
                           std::string(c.probe) + " restore \"" + BinFolder() + c.library + "\"",
                           out))
        << out;
    ProbeRun run = Parse(out);
    ASSERT_TRUE(run.restored) << out;
    // An empty map would let the loop below pass without checking anything.
    ASSERT_FALSE(run.before.empty());
    for (const auto& [name, line] : run.before) {
      SCOPED_TRACE(name);
      EXPECT_FALSE(line.touched);
      // Ordinals 29 and 30 return nothing, so for them the untouched check above is all there is.
      if (std::string(c.probe) == "init") {
        if (name == "ordinal31") {
          EXPECT_LT(line.result, 0);
        } else if (name == "ordinal4") {
          EXPECT_EQ(INIT_NOT_LOADED, line.result);
        }
      } else {
        EXPECT_EQ(c.failure, line.result);
      }
    }
    // The failed load was not kept: the next call reaches the library.
    if (std::string(c.probe) == "driver") {
      EXPECT_EQ(0, run.after["brisca_read_csr_rtn"].result);
      // Looking up a name that was not printed creates an entry of 0 and false, so this check also
      // proves that the line was there.
      EXPECT_TRUE(run.after["brisca_read_csr_rtn"].touched);
    } else if (std::string(c.probe) == "init") {
      EXPECT_EQ(0, run.after["ordinal31"].result);
      EXPECT_TRUE(run.after["ordinal31"].touched);
    } else {
      EXPECT_EQ(0, run.after["CheckFirmwareVersion"].result);
    }
  }
}

TEST(Binder, MissingExportGivesFailureOthersWork) {
  {
    SCOPED_TRACE("driver without all but one export");
    std::string folder = FolderWithout("partial_driver", "Brisca32.dll");
    CopyFromBin("binder\\partial_driver\\Brisca32.dll", folder);
    std::string out;
    ASSERT_EQ(0u, RunChild(folder + "binder_probe.exe", "driver", out)) << out;
    // The child runs without "restore", so all its lines land in the first map.
    ProbeRun run = Parse(out);
    for (const auto& [name, line] : run.before) {
      SCOPED_TRACE(name);
      // The one export that is present must work although the others cannot be found, which shows
      // that a missing function does not spoil the whole library.
      if (name == "brisca_get_motion_board_info") {
        EXPECT_EQ(0, line.result);
        EXPECT_TRUE(line.touched);
      } else {
        EXPECT_EQ(BRISCA_NOT_LOADED, line.result);
        EXPECT_FALSE(line.touched);
      }
    }
  }
  {
    SCOPED_TRACE("init library without ordinal 4");
    std::string folder = FolderWithout("partial_init", "VOMCInit.dll");
    CopyFromBin("binder\\partial_init\\VOMCInit.dll", folder);
    std::string out;
    ASSERT_EQ(0u, RunChild(folder + "binder_probe.exe", "init", out)) << out;
    ProbeRun run = Parse(out);
    EXPECT_EQ(INIT_NOT_LOADED, run.before["ordinal4"].result);
    EXPECT_FALSE(run.before["ordinal4"].touched);
    EXPECT_EQ(E_NOTIMPL, run.before["ordinal31"].result);
  }
}
