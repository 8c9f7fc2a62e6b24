// The page classes and the wrappers as the host and the class library reach
// them: the module's export table under each page class's own name, and
// each wrapper found by name, made by CreateObject and creating its control.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GroupPages.h"
#include "GroupsTestSupport.h"
#include "HostWindow.h"
#include "sim_controls.h"

namespace {

// The names the module exports.
std::set<std::string> ExportedNames() {
  // GetModuleHandle finds the module only if it is already loaded; otherwise the set stays empty
  // and the tests fail. The handle is the image's base address, so each relative address below is
  // added to it.
  const auto* base = reinterpret_cast<const BYTE*>(GetModuleHandleA("VOMotionConfig.dll"));
  std::set<std::string> names;
  if (!base) return names;
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
  const auto* nameRvas = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
  for (DWORD i = 0; i < exports->NumberOfNames; ++i)
    names.insert(reinterpret_cast<const char*>(base + nameRvas[i]));
  return names;
}

// A member's exported name in the compiler's scheme, up to its parameters:
// "_ZN8CHomeDlg10SetBoardIDE".
std::string Member(const std::string& cls, const std::string& member) {
  // Each part is preceded by its length, so a match cannot end inside a longer member name. The
  // closing E puts the parameter codes next.
  return "_ZN" + std::to_string(cls.size()) + cls + std::to_string(member.size()) + member + "E";
}

bool Exports(const std::set<std::string>& names, const std::string& prefix) {
  // In sorted order the names that begin with the prefix start at its lower bound, so testing that
  // single name decides.
  auto it = names.lower_bound(prefix);
  return it != names.end() && it->compare(0, prefix.size(), prefix) == 0;
}

class GroupClass : public ::testing::TestWithParam<GroupPageRow> {};

TEST_P(GroupClass, ThePageClassExportsItsOperationsUnderItsOwnName) {
  const GroupPageRow& row = GetParam();
  const std::set<std::string> names = ExportedNames();
  // An empty set would let the checks for absent exports pass.
  ASSERT_FALSE(names.empty());
  const std::string cls = row.className;
  // Left open, without the E, since constructor and destructor codes take the place of a member
  // name: for CHomeDlg, "_ZN8CHomeDlgC1EP4CWnd" is the constructor taking a CWnd*.
  const std::string self = "_ZN" + std::to_string(cls.size()) + cls;
  EXPECT_TRUE(Exports(names, self + "C1EP4CWnd")) << "constructor";
  EXPECT_TRUE(Exports(names, self + "D1Ev")) << "destructor";
  EXPECT_TRUE(Exports(names, self + "D0Ev")) << "virtual destructor";
  for (const char* member :
       {"SetBoardID", "SetAxisNumber", "OnApplyChanges", "Refresh", "ResetToDefaults",
        "SetDisplayedName", "SetSettingsName", "SetCallbackFunction", "DoDataExchange",
        "OnContextHelpUpdate", "OnOK", "OnCancel"})
    EXPECT_TRUE(Exports(names, Member(cls, member))) << member;
  // Null becomes an empty string, which matches neither setter name, so both must then be absent.
  const std::string third = row.thirdSetter ? row.thirdSetter : "";
  const struct {
    const char* member;
    bool expected;
  } optional[] = {
      {"SetIndexNumber", third == "SetIndexNumber"},
      {"SetResourceNumber", third == "SetResourceNumber"},
      {"OnAxisNameChange", row.sendsNameChange},
      {"OnHelpInfo", row.helpInfo},
      {"OnInitDialog", row.initDialog},
  };
  // Compared both ways: an export the row does not announce fails like a missing one.
  for (const auto& o : optional)
    EXPECT_EQ(o.expected, Exports(names, Member(cls, o.member))) << o.member;
  // The flag is an unsigned long, except where the control's Apply takes none;
  // the page exports that form only.
  EXPECT_TRUE(Exports(names, Member(cls, "OnApplyChanges") + (row.readOnly ? "v" : "m")));
  // In these names "m" stands for unsigned long and "v" for no parameters.
  EXPECT_FALSE(Exports(names, Member(cls, "OnApplyChanges") + (row.readOnly ? "m" : "v")));
}

TEST(GroupClasses, TheAxisConfigurationAndStepperPagesExportTheirOwnOperations) {
  const std::set<std::string> names = ExportedNames();
  // Member names and their parameters in the compiler's scheme.
  const struct {
    const char* cls;
    const char* member;
    const char* parameters;
  } members[] = {
      {"CAxisConfigurationDlg", "GetAxisInfo", "Pm"},
      {"CAxisConfigurationDlg", "OnAxisTypeChanged", "l"},
      {"CAxisConfigurationDlg", "OnFeedbackTypeChanged", "l"},
      {"CAxisConfigurationDlg", "OnFeedbackTypeChangedCommitted", "l"},
      {"CStepperSettingsDlg", "FeedbackTypeChagnedUpdate", "m"},
  };
  // Appending the parameter codes checks the signature too: "Pm" is a pointer to unsigned long,
  // "l" a long.
  for (const auto& m : members)
    EXPECT_TRUE(Exports(names, Member(m.cls, m.member) + m.parameters))
        << m.cls << "::" << m.member;
}

TEST_P(GroupClass, TheWrapperIsMadeByNameAndCreatesItsControlAsAChild) {
  const GroupPageRow& row = GetParam();
  // The lookup goes by the registered class name and yields null when no class of that name is
  // registered.
  CRuntimeClass* runtime = CRuntimeClass::FromName(row.wrapper);
  ASSERT_NE(nullptr, runtime);
  EXPECT_EQ(std::string(row.wrapper), runtime->m_lpszClassName);
  // 0xFFFF is the schema MFC gives a class without serialization support.
  EXPECT_EQ(0xFFFFu, runtime->m_wSchema);
  EXPECT_TRUE(runtime->IsDerivedFrom(RUNTIME_CLASS(CWnd)));
  std::unique_ptr<CObject> object(runtime->CreateObject());
  ASSERT_NE(nullptr, object);
  // The cast relies on the CWnd derivation checked above. Ownership stays with object.
  auto* wnd = static_cast<CWnd*>(object.get());

  HostWindow view;
  const RECT rc = {10, 10, 310, 210};
  ASSERT_TRUE(wnd->Create(nullptr, "", WS_CHILD | WS_VISIBLE, rc, CWnd::FromHandle(view.hwnd()),
                          row.control));
  SimControlInfo info = {};
  ASSERT_EQ(1, SimControls_GetInfo(SimControls_FromWindow(wnd->GetSafeHwnd()), &info));
  EXPECT_EQ(std::string(row.kind), info.key);
  EXPECT_EQ(view.hwnd(), info.parent);
  EXPECT_EQ(row.control, info.ctrlId);
  // Locals go in reverse order, view before object, so the child window is destroyed here while
  // both still exist.
  wnd->DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Pages, GroupClass, ::testing::ValuesIn(GroupPages()),
                         [](const ::testing::TestParamInfo<GroupPageRow>& info) {
                           // The row's name becomes the suffix of the test name, so it must be
                           // unique among the rows and valid in a test name.
                           return RowName(info.param);
                         });

}  // namespace
