/*
 * Checks that resources and runtime classes are found across the executable and its extension
 * DLLs. The search takes the application's resource module first and the extensions after it, and
 * dialogs, strings and direct handle lookups are all tested against that order. One extension is
 * linked in and stays loaded, while afx_testdyn.dll is loaded and freed within tests to show that
 * its entries come and go with it. Tests that change the thread locale or the resource handle put
 * the old value back, because other tests depend on it.
 */
#include <gtest/gtest.h>

#include <string>

#include "AfxTestSupport.h"
#include "TestResources.h"
#include "afxdllx.h"
#include "testext/TestExt.h"

namespace {
class ExtensionModuleTest : public ::testing::Test {
 protected:
  CWnd* Parent() { return CWnd::FromHandle(host.hwnd()); }
  HMODULE Exe() const { return GetModuleHandleA(nullptr); }
  TestWindow host;
};

// Selects a thread language for one scope.
class ThreadLanguage {
 public:
  // The current locale is read before it is replaced, so that the destructor can restore it even
  // when a failed assertion leaves the scope early.
  explicit ThreadLanguage(LANGID lang) : saved_(GetThreadLocale()) {
    SetThreadLocale(MAKELCID(lang, SORT_DEFAULT));
  }
  ~ThreadLanguage() { SetThreadLocale(saved_); }

 private:
  LCID saved_;
};

// Gives the client width in dialog units, which does not depend on the dialog's font.
// MapDialogRect turns 4 horizontal units into pixels, and the client width is scaled by that. With
// 4 units at 6 pixels, a client 135 pixels wide gives 135 * 4 / 6 = 90 units.
int DialogWidthUnits(HWND dialog) {
  RECT client;
  GetClientRect(dialog, &client);
  RECT units = {0, 0, 4, 8};
  MapDialogRect(dialog, &units);
  return MulDiv(client.right, 4, units.right);
}
}  // namespace

TEST_F(ExtensionModuleTest, TemplateOnlyInTheExtensionShowsTheExtensionsIcon) {
  CDialog page;
  ASSERT_TRUE(page.Create(IDD_EXT_ONLY, Parent()));
  HICON shown = reinterpret_cast<HICON>(page.SendDlgItemMessage(IDC_EXT_ICON, STM_GETICON));
  ASSERT_NE(nullptr, shown);
  // Both modules hold an icon under this id but with different pixels, so comparing pixels tells
  // which module the dialog took its icon from. The handles themselves would not show it.
  HICON extIcon = LoadIconA(TestExtModule(), MAKEINTRESOURCEA(IDI_EXT));
  HICON exeIcon = LoadIconA(Exe(), MAKEINTRESOURCEA(IDI_EXT));
  ASSERT_NE(nullptr, extIcon);
  ASSERT_NE(nullptr, exeIcon);
  EXPECT_TRUE(IconPixels(shown) == IconPixels(extIcon));
  EXPECT_FALSE(IconPixels(shown) == IconPixels(exeIcon));
  // The dialog window must also carry the instance of the module that supplied the template.
  EXPECT_EQ(reinterpret_cast<HINSTANCE>(TestExtModule()),
            reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(page.m_hWnd, GWLP_HINSTANCE)));
  page.DestroyWindow();
}

TEST_F(ExtensionModuleTest, ApplicationTemplateWinsOverTheExtensions) {
  CDialog page;
  ASSERT_TRUE(page.Create(IDD_SHARED, Parent()));
  // Each copy of the template has a control the other lacks, so the controls present reveal which
  // copy was used.
  EXPECT_NE(nullptr, page.GetDlgItem(IDC_FROM_EXE));
  EXPECT_EQ(nullptr, page.GetDlgItem(IDC_FROM_EXT));
  page.DestroyWindow();
}

TEST_F(ExtensionModuleTest, FindResourceHandleSearchesApplicationThenExtensions) {
  struct Case {
    const char* name;
    UINT id;
    LPCSTR type;
    HMODULE expected;
  };
  // An id present in both modules resolves to the executable. The row for IDD_DYN expects null,
  // which holds only while afx_testdyn.dll is not loaded, so tests that load it must free it
  // again.
  const Case cases[] = {
      {"dialog only in the extension", IDD_EXT_ONLY, RT_DIALOG, TestExtModule()},
      {"dialog in both", IDD_SHARED, RT_DIALOG, Exe()},
      {"icon in both", IDI_EXT, RT_GROUP_ICON, Exe()},
      {"dialog of a module not loaded", IDD_DYN, RT_DIALOG, nullptr},
      {"German-only dialog", IDD_GERMAN_ONLY, RT_DIALOG, TestExtModule()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(reinterpret_cast<HINSTANCE>(c.expected),
              AfxFindResourceHandle(MAKEINTRESOURCEA(c.id), c.type));
  }
}

TEST_F(ExtensionModuleTest, TemplateInTheThreadsLanguageElseAnyLanguage) {
  struct Case {
    const char* name;
    LANGID language;
    UINT id;
    int width;
  };
  const Case cases[] = {
      {"English thread", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), IDD_LANGUAGES, EXT_ENGLISH_WIDTH},
      {"German thread", MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), IDD_LANGUAGES, EXT_GERMAN_WIDTH},
      {"English thread, German-only template", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
       IDD_GERMAN_ONLY, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The language has to be set before Create looks up the template, and it is restored at the
    // end of each pass.
    ThreadLanguage language(c.language);
    CDialog page;
    ASSERT_TRUE(page.Create(c.id, Parent()));
    // Pixels are whole numbers, so converting back to units can be off by one.
    EXPECT_NEAR(c.width, DialogWidthUnits(page.m_hWnd), 1);
    page.DestroyWindow();
  }
}

TEST_F(ExtensionModuleTest, FreedModuleLeavesNothingInTheChain) {
  const std::string path = ExeDirectory() + "afx_testdyn.dll";
  HMODULE dyn = LoadLibraryA(path.c_str());
  ASSERT_NE(nullptr, dyn);
  EXPECT_EQ(reinterpret_cast<HINSTANCE>(dyn), AfxFindResourceHandle(MAKEINTRESOURCEA(IDD_DYN), RT_DIALOG));
  CString text;
  EXPECT_TRUE(text.LoadString(IDS_DYN));
  EXPECT_EQ(CString("from the loaded module"), text);
  CRuntimeClass* pClass = CRuntimeClass::FromName("CTestDynObject");
  ASSERT_NE(nullptr, pClass);
  // The object's code lives in the loaded DLL, so it has to be destroyed before FreeLibrary.
  delete pClass->CreateObject();
  {
    // The inner scope makes sure this dialog object is gone before its module is freed.
    CDialog page;
    EXPECT_TRUE(page.Create(IDD_DYN, Parent()));
    page.DestroyWindow();
  }

  ASSERT_TRUE(FreeLibrary(dyn));
  // Proves that the DLL was really unmapped. If another reference kept it loaded, the checks below
  // would say nothing about cleanup.
  ASSERT_EQ(nullptr, GetModuleHandleA("afx_testdyn.dll"));
  EXPECT_EQ(nullptr, AfxFindResourceHandle(MAKEINTRESOURCEA(IDD_DYN), RT_DIALOG));
  EXPECT_FALSE(text.LoadString(IDS_DYN));
  EXPECT_EQ(nullptr, CRuntimeClass::FromName("CTestDynObject"));
  CDialog page;
  EXPECT_FALSE(page.Create(IDD_DYN, Parent()));
  // The linked extension is still there.
  EXPECT_EQ(reinterpret_cast<HINSTANCE>(TestExtModule()),
            AfxFindResourceHandle(MAKEINTRESOURCEA(IDD_EXT_ONLY), RT_DIALOG));
}

TEST_F(ExtensionModuleTest, FailedInitializationFailsTheLoadAndLeavesNothing) {
  const std::string path = ExeDirectory() + "afx_testdyn.dll";
  // Makes the next extension initialization fail once. The load must then return null and leave
  // neither a class nor a resource entry behind, and the load after it succeeds again.
  AfxTestFailNextExtensionModuleInit();
  EXPECT_EQ(nullptr, LoadLibraryA(path.c_str()));
  EXPECT_EQ(nullptr, CRuntimeClass::FromName("CTestDynObject"));
  EXPECT_EQ(nullptr, AfxFindResourceHandle(MAKEINTRESOURCEA(IDD_DYN), RT_DIALOG));
  // The next load works.
  HMODULE dyn = LoadLibraryA(path.c_str());
  ASSERT_NE(nullptr, dyn);
  EXPECT_NE(nullptr, CRuntimeClass::FromName("CTestDynObject"));
  FreeLibrary(dyn);
}

TEST_F(ExtensionModuleTest, ResourceHandleOfTheApplicationIsSearchedFirst) {
  HINSTANCE saved = AfxGetResourceHandle();
  EXPECT_EQ(reinterpret_cast<HINSTANCE>(Exe()), saved);
  EXPECT_EQ(reinterpret_cast<HINSTANCE>(Exe()), AfxGetInstanceHandle());
  // With the extension as the application's resource module, its copy wins.
  AfxSetResourceHandle(TestExtModule());
  // The executable has this dialog too, so finding the extension's copy shows that the handle just
  // set takes precedence over the usual order.
  EXPECT_EQ(reinterpret_cast<HINSTANCE>(TestExtModule()),
            AfxFindResourceHandle(MAKEINTRESOURCEA(IDD_SHARED), RT_DIALOG));
  // The resource handle is shared state; left changed, it would alter the lookups of later tests.
  AfxSetResourceHandle(saved);
  EXPECT_EQ(reinterpret_cast<HINSTANCE>(Exe()),
            AfxFindResourceHandle(MAKEINTRESOURCEA(IDD_SHARED), RT_DIALOG));
}
