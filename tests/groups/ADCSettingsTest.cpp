// The ADC page's own apply: with axis 0 it writes no name, yet goes on as if
// the write had succeeded; the commit runs whatever the type write returned.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GroupPages.h"
#include "GroupsTestSupport.h"
#include "HostWindow.h"
#include "sim_init.h"

namespace {

using Sequence = std::vector<std::string>;

class ADCSettingsPage : public ::testing::Test {
protected:
  // The page at board 1 and the given axis and index, with "N" typed.
  void Open(unsigned long axis, unsigned long index) {
    page = OpenPage(adc, view.hwnd(), nullptr);
    ASSERT_NE(nullptr, page);
    page->SetBoardID(1);
    page->SetAxisNumber(axis);
    page->SetThirdCoordinate(index);
    TypeName(adc, *page, "N");
    ClearTimeline();
  }
  const GroupPageRow& adc = GroupPage("ADC");
  const std::string apply = Method(adc, 5, "Apply", 1);
  HostWindow view;
  std::unique_ptr<GroupPageUnderTest> page;
};

TEST_F(ADCSettingsPage, WithAxisZeroTheApplyWritesTheTypeCommitsAndAppliesOnlyIfBothSucceeded) {
  struct Case {
    const char* name;
    const char* failing;  // the store operation that fails (null: none)
    Sequence expected;
  };
  const Case cases[] = {
      {"all succeed", nullptr, {SetCustom(1), Commit(1), apply}},
      {"the type write fails", "SetAttribute", {Failed(SetCustom(1), E_FAIL), Commit(1)}},
      {"the commit fails", "Commit", {SetCustom(1), Failed(Commit(1), E_FAIL)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page.reset();
    SimInit_Reset();
    Open(0, 2);
    if (c.failing) SimStore_FailCall(c.failing, -1, -1, -1, -1, E_FAIL, 1, 0);
    page->OnApplyChanges(1);
    EXPECT_SEQUENCE(c.expected, Timeline());

    // The cache took the text: the next apply goes straight to the control.
    ClearTimeline();
    page->OnApplyChanges(1);
    EXPECT_SEQUENCE((Sequence{apply}), Timeline());

    char stored[256] = {};
    EXPECT_EQ(-1, SimStore_GetStringCommitted(1, 0, 2, 137, stored, sizeof stored));
  }
}

TEST_F(ADCSettingsPage, WithIndexZeroTheApplyOnlyApplies) {
  Open(3, 0);
  page->OnApplyChanges(1);
  EXPECT_SEQUENCE((Sequence{apply}), Timeline());
}

}  // namespace
