// The help file's path, computed from the host executable's folder.
#include <gtest/gtest.h>

#include <string>

#include "HelpPath.h"

TEST(HelpPath, FromTheHostFolder) {
  struct Case {
    const char* folder;
    const char* expected;
  } cases[] = {
      {"C:\\Apps\\Host\\", "C:\\Apps\\Help\\vomotion.chm"},
      {"C:\\Apps\\", "C:\\Help\\vomotion.chm"},
      // No parent folder: the help folder lies in the host's own folder.
      {"C:\\", "C:\\Help\\vomotion.chm"},
      {"\\\\server\\share\\host\\", "\\\\server\\share\\Help\\vomotion.chm"},
      // No folder at all: no path, never a relative one.
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    EXPECT_EQ(std::string(c.expected), HelpPathForHostFolder(c.folder));
  }
}

TEST(HelpPath, StripLastFolder) {
  struct Case {
    const char* path;
    const char* expected;
  } cases[] = {
      {"C:\\Apps\\Host\\", "C:\\Apps\\"},
      {"C:\\Apps\\", "C:\\"},
      {"C:\\Apps\\Host\\host.exe", "C:\\Apps\\Host\\"},
      {"C:\\", ""},
      {"Apps\\", ""},
      {"noslash", ""},
      {"", ""},
      {"\\", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::string p = c.path;
    StripLastFolder(p);
    EXPECT_EQ(std::string(c.expected), p);
  }
}

TEST(HelpPath, ModuleFolderOfTheRunningExecutable) {
  char path[MAX_PATH] = {};
  ASSERT_NE(0u, GetModuleFileNameA(nullptr, path, MAX_PATH));
  std::string exe = path;
  const std::string folder = exe.substr(0, exe.rfind('\\') + 1);
  EXPECT_EQ(folder, GetModuleFolder(nullptr));
  // The bin folder's parent, cut by hand.
  const std::string inner = folder.substr(0, folder.size() - 1);
  const std::string parent = inner.substr(0, inner.rfind('\\') + 1);
  ASSERT_FALSE(parent.empty());
  EXPECT_EQ(parent + "Help\\vomotion.chm", HelpPathForHostFolder(GetModuleFolder(nullptr)));
  // A module that is not loaded has no folder.
  EXPECT_EQ("", GetModuleFolder(reinterpret_cast<HMODULE>(0x10)));
}
