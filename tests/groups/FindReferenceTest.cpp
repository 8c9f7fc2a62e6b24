// What the find-reference pages do beyond the shared table: the find type
// in a guard of its own before the board, told again at every board call.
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
  EXPECT_SEQUENCE(
      (Sequence{Failed(Put(forward, 17, "FindType", 2), E_FAIL), Put(forward, 10, "BoardID", 2)}),
      Timeline());

  page->SetAxisNumber(3);
  ClearTimeline();
  page->SetBoardID(2);
  EXPECT_SEQUENCE((Sequence{Put(forward, 17, "FindType", 2), Put(forward, 10, "BoardID", 2),
                            Failed(ReadName(2, 3, 1, 132), SIMSTORE_E_NOT_SET)}),
                  Timeline());
}

}  // namespace
