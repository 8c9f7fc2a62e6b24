// What the five find-reference pages do beyond the shared table: the find
// type in a guard of its own before the board, and one settings name for
// the five finds of an axis.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GroupPages.h"
#include "GroupsTestSupport.h"
#include "HostWindow.h"
#include "sim_controls.h"
#include "sim_init.h"

namespace {

using Sequence = std::vector<std::string>;

TEST(FindReferencePage, AFailingFindTypeStillPutsTheBoardAndALaterBoardCallTellsItAgain) {
  const GroupPageRow& forward = GroupPage("ForwardLimit");
  HostWindow view;
  auto page = OpenPage(forward, view.hwnd(), nullptr);
  ASSERT_NE(nullptr, page);
  const int instance = ControlInstance(forward, *page);
  SimControls_FailDispid(instance, nullptr, 17, E_FAIL, 1);
  ClearTimeline();

  page->SetBoardID(2);
  EXPECT_SEQUENCE((Sequence{Failed(Put(forward, 17, "FindType", 2), E_FAIL),
                            Put(forward, 10, "BoardID", 2)}),
                  Timeline());

  page->SetAxisNumber(3);
  ClearTimeline();
  page->SetBoardID(2);
  EXPECT_SEQUENCE((Sequence{Put(forward, 17, "FindType", 2), Put(forward, 10, "BoardID", 2),
                            Failed(ReadName(2, 3, 1, 132), SIMSTORE_E_NOT_SET)}),
                  Timeline());
}

// A name applied on one page is what another page shows at the same place.
struct SharedName {
  const char* writer;
  std::vector<const char*> readers;
  bool index;  // the pages take the index 3 (else their fixed 1)
  const char* name;
};

class SharedNames : public ::testing::TestWithParam<SharedName> {};

TEST_P(SharedNames, ANameAppliedOnOnePageIsWhatTheOthersShow) {
  const SharedName& shared = GetParam();
  HostWindow view;
  auto set = [&](GroupPageUnderTest& page) {
    page.SetBoardID(1);
    page.SetAxisNumber(2);
    if (shared.index) page.SetThirdCoordinate(3);
  };
  const GroupPageRow& writer = GroupPage(shared.writer);
  auto page = OpenPage(writer, view.hwnd(), nullptr);
  ASSERT_NE(nullptr, page);
  set(*page);
  TypeName(writer, *page, shared.name);
  page->OnApplyChanges(1);
  page.reset();

  for (const char* name : shared.readers) {
    SCOPED_TRACE(name);
    const GroupPageRow& reader = GroupPage(name);
    auto other = OpenPage(reader, view.hwnd(), nullptr);
    ASSERT_NE(nullptr, other);
    set(*other);
    other->SetDisplayedName();
    EXPECT_EQ(shared.name, NameShown(reader, *other));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, SharedNames,
    ::testing::Values(
        SharedName{"Stiction", {"Torque", "ControlLoop"}, true, "Shared"},
        SharedName{"Home", {"Index", "ForwardLimit", "ReverseLimit", "Center"}, false, "Find A"}),
    [](const ::testing::TestParamInfo<SharedName>& info) {
      return std::string(info.param.writer);
    });

}  // namespace
