// VOMotionConfig.dll loaded and unloaded at run time, as a host's plug-in
// does: its resources join the class library's chain and leave it again.
#include <gtest/gtest.h>

#include <afxwin.h>

namespace {
const UINT kControlLoopTemplate = 382;
const UINT kProgressTemplate = 435;

HINSTANCE Holder(UINT id) {
  return AfxFindResourceHandle(MAKEINTRESOURCEA(id), reinterpret_cast<LPCSTR>(RT_DIALOG));
}
}  // namespace

TEST(ModuleLoad, TemplatesAreFoundWhileTheModuleIsLoaded) {
  ASSERT_EQ(nullptr, GetModuleHandleA("VOMotionConfig.dll"));
  EXPECT_EQ(nullptr, Holder(kControlLoopTemplate));

  HMODULE module = LoadLibraryA("VOMotionConfig.dll");
  ASSERT_NE(nullptr, module);
  EXPECT_EQ(module, Holder(kControlLoopTemplate));
  EXPECT_EQ(module, Holder(kProgressTemplate));
  CString loaded;
  EXPECT_TRUE(loaded.LoadString(367));

  ASSERT_TRUE(FreeLibrary(module));
  ASSERT_EQ(nullptr, GetModuleHandleA("VOMotionConfig.dll"));
  // Nothing of the unloaded module is left in the chain.
  EXPECT_EQ(nullptr, Holder(kControlLoopTemplate));
  CString text;
  EXPECT_FALSE(text.LoadString(367));
}

TEST(ModuleLoad, FailedRegistrationFailsTheLoad) {
  AfxTestFailNextExtensionModuleInit();
  EXPECT_EQ(nullptr, LoadLibraryA("VOMotionConfig.dll"));
  EXPECT_EQ(nullptr, Holder(kControlLoopTemplate));
  // The next load registers again.
  HMODULE module = LoadLibraryA("VOMotionConfig.dll");
  ASSERT_NE(nullptr, module);
  EXPECT_EQ(module, Holder(kControlLoopTemplate));
  FreeLibrary(module);
}
