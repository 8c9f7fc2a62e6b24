// The page base: one store reference for the page's lifetime, and the
// null-safe store access when there is none.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>

#include "HostWindow.h"
#include "MotionConfigBaseDlg.h"
#include "base_test_ids.h"
#include "sim_init.h"

namespace {

// Makes the protected Store() of CMotionConfigBaseDlg readable from the tests. The store part is
// the second base, so it is reached only if a delete through a CDialog or CWnd pointer runs the
// full destructor.
class StorePage : public CDialog, public CMotionConfigBaseDlg {
public:
  StorePage() : CDialog(IDD_HOVER_PAGE) {}
  bool hasStore() const { return Store().HasStore(); }
  StoreAccess access() const { return Store(); }

protected:
  // Both are emptied because the CDialog versions end a modal dialog, and this page is created
  // modeless.
  void OnOK() override {}
  void OnCancel() override {}
};

}  // namespace

TEST(PageBase, OneReferenceForThePagesLifetime) {
  HostWindow host;
  for (int viaWnd = 0; viaWnd < 2; ++viaWnd) {
    SCOPED_TRACE(viaWnd ? "deleted through CWnd*" : "deleted through CDialog*");
    const long before = SimStore_RefCount();
    auto* page = new StorePage;
    ASSERT_TRUE(page->hasStore());
    EXPECT_EQ(before + 1, SimStore_RefCount());
    ASSERT_TRUE(page->Create(IDD_HOVER_PAGE, CWnd::FromHandle(host.hwnd())));
    // The window still exists here, so the delete covers both window teardown and the release of
    // the store reference.
    if (viaWnd)
      delete static_cast<CWnd*>(page);
    else
      delete static_cast<CDialog*>(page);
    EXPECT_EQ(before, SimStore_RefCount());
  }
}

TEST(PageBase, NoStoreObjectMeansNoQueryInterface) {
  // Armed before the page is built, so the failure is in place whenever the page asks for its
  // store.
  SimInit_FailCall("GetConfigurationObject", -1, E_FAIL, -1, 0);
  const long before = SimStore_RefCount();
  StorePage page;
  EXPECT_FALSE(page.hasStore());
  EXPECT_EQ(0, SimInit_CountCalls("QueryInterface("));
  EXPECT_EQ(before, SimStore_RefCount());
}

TEST(PageBase, FailedQueryInterfaceStillReleasesTheObject) {
  SimStore_FailCall("QueryInterface", -1, -1, -1, -1, E_NOINTERFACE, -1, 0);
  const long before = SimStore_RefCount();
  {
    StorePage page;
    EXPECT_FALSE(page.hasStore());
    EXPECT_EQ(1, SimInit_CountCalls("QueryInterface("));
    // The count is back while the page is still alive, so the object is released at the failure.
    // The check after the block would catch a second release by the destructor.
    EXPECT_EQ(before, SimStore_RefCount());
  }
  EXPECT_EQ(before, SimStore_RefCount());
}

TEST(PageBase, WithoutStoreEveryOperationFailsWithoutACall) {
  SimInit_FailCall("GetConfigurationObject", -1, E_FAIL, -1, 0);
  StorePage page;
  const StoreAccess s = page.access();
  // Cleared after the page and its access object exist, so their own failed lookup is not part of
  // the zero calls expected below.
  SimInit_ClearLog();

  char text[256] = "unchanged";
  long value = 7, count = 3;
  double d = 1.5;
  char* names[1] = {text};
  // The index in the trace tells which call failed: 0 is SetAttribute, 14 is LoadDefaultSettings.
  const HRESULT results[] = {
      s.SetAttribute(1, 0, 0, 139, 4),
      s.GetAttribute(1, 0, 0, 128, &value),
      s.SetAttributeDouble(1, 1, 0, 194, 2.0),
      s.SetStringAttribute(1, 0, 1, 249, "abc"),
      s.GetStringAttribute(1, 0, 1, 249, text),
      s.GetArrayAttribute(1, 0, 0, 258, 1, &value, &count),
      s.GetAttributeFromSource(1, 0, 0, 5, 128, &value),
      s.GetDoubleAttributeFromSource(1, 1, 0, 2, 194, &d),
      s.ApplySettings(1, "a"),
      s.EditSettingsList(1, 1, "a"),
      s.RenameSettings(1, "a", "b"),
      s.CopySettings(1, "a", "b"),
      s.ListSettings(1, names, &count),
      s.Commit(1),
      s.LoadDefaultSettings(1, 3),
  };
  for (size_t i = 0; i < sizeof results / sizeof results[0]; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(E_POINTER, results[i]);
  }
  // This one returns a plain answer and no HRESULT, so a missing store reads as "not supported".
  EXPECT_EQ(0, s.IsAttributeSupported(1, 0, 0, 233));
  EXPECT_EQ(0, SimInit_CallCount());
  EXPECT_EQ(std::string("unchanged"), text);
  EXPECT_EQ(7, value);
  EXPECT_EQ(3, count);
}

TEST(PageBase, StringReadsAreTerminatedAndCountsClamped) {
  StorePage page;
  const StoreAccess s = page.access();
  SimStore_SetString(1, 0, 1, 249, "abc");
  SimStore_SetUnterminated(1, 0, 1, 249, 1);
  char text[256];
  EXPECT_EQ(S_OK, s.GetStringAttribute(1, 0, 1, 249, text));
  // 3 characters plus 252 fillers make 255, which leaves the last of the 256 bytes for the
  // terminator. Without it the std::string would read past the buffer.
  EXPECT_EQ("abc" + std::string(252, '#'), std::string(text));

  const long values[4] = {1, 2, 3, 4};
  SimStore_SetArray(1, 0, 0, 258, values, 4);
  long got[2] = {0, 0};
  long count = 0;
  // The store holds four values and the caller has room for two. The count comes back as 2, so a
  // loop up to it stays inside the array.
  EXPECT_EQ(S_OK, s.GetArrayAttribute(1, 0, 0, 258, 2, got, &count));
  EXPECT_EQ(2, count);
  EXPECT_EQ(1, got[0]);
  EXPECT_EQ(2, got[1]);
}
