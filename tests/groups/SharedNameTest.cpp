// Pages that keep their settings name in one attribute show each other's
// names: static friction, torque and control loop (249 at board, axis and
// index), the five finds of an axis (132 at index 1), and the trajectory
// settings and move-constraints pages (131 at index 1). A motion I/O page
// finds the name a motion I/O page wrote.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GroupPages.h"
#include "HostWindow.h"

namespace {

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
        SharedName{"Home", {"Index", "ForwardLimit", "ReverseLimit", "Center"}, false, "Find A"},
        SharedName{"Trajectory", {"MoveConstraints"}, false, "T"},
        SharedName{"MoveConstraints", {"Trajectory"}, false, "T"},
        // Read where the page writes it.
        SharedName{"MotionIO", {"MotionIO"}, false, "X"}),
    [](const ::testing::TestParamInfo<SharedName>& info) {
      return std::string(info.param.writer);
    });

}  // namespace
