// The motion I/O and I/O mapping pages beyond the shared table: motion I/O
// keeps its name under one attribute, and the I/O mapping page shows the
// axis's name read only, reporting its cache rather than what was typed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CallbackRecorder.h"
#include "GroupPages.h"
#include "GroupsTestSupport.h"
#include "HostWindow.h"
#include "sim_init.h"

namespace {

using Sequence = std::vector<std::string>;

TEST(MotionIOPage, ReadsAndWritesItsNameUnderOneAttributeOnly) {
  const GroupPageRow& row = GroupPage("MotionIO");
  HostWindow view;
  std::vector<std::string> all;
  // Counts by prefix, because a failed read carries its result code after the same text. The
  // timeline is not cleared within a pass, so the counts below add up: one after the setters, two
  // after SetDisplayedName.
  auto reads = [](const Sequence& timeline) {
    const std::string read = ReadName(1, 2, 1, 241);  // found or not
    return std::count_if(timeline.begin(), timeline.end(),
                         [&](const std::string& entry) { return entry.rfind(read, 0) == 0; });
  };
  // Neither setter can read the name alone, so whichever comes second does it. Both orders run to
  // show that the page does not depend on board or axis coming first.
  for (bool boardFirst : {true, false}) {
    SCOPED_TRACE(boardFirst ? "board first" : "axis first");
    ClearTimeline();
    auto page = OpenPage(row, view.hwnd(), nullptr);
    ASSERT_NE(nullptr, page);
    if (boardFirst) page->SetBoardID(1);
    page->SetAxisNumber(2);
    if (!boardFirst) page->SetBoardID(1);
    EXPECT_EQ(1, reads(Timeline()));  // the setter that completed the coordinates
    page->SetDisplayedName();
    EXPECT_EQ(2, reads(Timeline()));
    TypeName(row, *page, "X");
    page->OnApplyChanges(1);
    const Sequence timeline = Timeline();
    all.insert(all.end(), timeline.begin(), timeline.end());
  }
  // Looks at the store entries of both passes together; the control's own entries are left out,
  // since the rule concerns store access.
  for (const std::string& entry : all) {
    if (entry.rfind("store ", 0) == 0) {
      EXPECT_EQ(std::string::npos, entry.find(",130,")) << entry;
    }
  }
  // Shows that a name write did take place, so the loop above did not pass merely because nothing
  // was written.
  EXPECT_NE(all.end(), std::find(all.begin(), all.end(), WriteName(1, 2, 1, 241, "X")));
}

class IOMappingPage : public ::testing::Test {
protected:
  // The name is stored before the setters run, so they find it and load the cache. The recorder
  // goes in at opening and sees the page's callbacks from the start.
  void SetUp() override {
    SimStore_SetString(1, 2, 0, 251, "Axis X");
    page = OpenPage(row, view.hwnd(), &recorder);
    ASSERT_NE(nullptr, page);
    edit = ::GetDlgItem(page->Window().GetSafeHwnd(), row.nameEdit);
  }
  // What a user's key in the edit sends.
  std::vector<CallbackEvent> Key(char c) {
    // Dropping earlier events leaves just those caused by this key.
    recorder.clear();
    ::SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(c), 1);
    return recorder.events();
  }
  // Returns the callbacks of one SetSettingsName call and, through setTexts, how often it set the
  // edit's text. The name is copied first because the page takes a writable buffer.
  std::vector<CallbackEvent> Push(const std::string& text, int* setTexts) {
    SetTextCounter counter(edit);
    recorder.clear();
    std::string name = text;
    page->SetSettingsName(&name[0]);
    *setTexts = counter.count;
    return recorder.events();
  }
  const GroupPageRow& row = GroupPage("IOMapping");
  HostWindow view;
  // Declared before the page, as is the view, so that both outlive it: members are destroyed in
  // reverse order.
  CallbackRecorder recorder;
  std::unique_ptr<GroupPageUnderTest> page;
  HWND edit = nullptr;
};

TEST_F(IOMappingPage, ShowsTheAxisNameReadOnlyAndReportsItsCache) {
  {
    SetTextCounter counter(edit);
    page->SetBoardID(1);
    page->SetAxisNumber(2);
    EXPECT_EQ(0, counter.count);
  }
  // The setters filled the cache but left the edit empty, so the key below reports "Axis X"
  // although the edit never showed it.
  EXPECT_EQ("", NameShown(row, *page));
  EXPECT_EQ(std::vector<CallbackEvent>{}, recorder.events());
  EXPECT_EQ(std::vector<CallbackEvent>{recorder.Text(1, "Axis X")}, Key('z'));

  int setTexts = -1;
  // The pushed text is compared with the cache, not with the empty edit, so an equal name sets
  // nothing. "Other" differs; the cache takes it before the edit changes, which is why the
  // callback already carries it.
  EXPECT_EQ(std::vector<CallbackEvent>{}, Push("Axis X", &setTexts));
  EXPECT_EQ(0, setTexts);
  EXPECT_EQ(std::vector<CallbackEvent>{recorder.Text(1, "Other")}, Push("Other", &setTexts));
  EXPECT_EQ(1, setTexts);
  EXPECT_EQ("Other", NameShown(row, *page));

  // The edit changes before the cache does.
  SimStore_SetString(1, 2, 0, 251, "Axis Y");
  // Setting the edit raises the callback while the cache still holds "Other", so the host gets the
  // old name here and the new one with the next key.
  recorder.clear();
  page->SetDisplayedName();
  EXPECT_EQ("Axis Y", NameShown(row, *page));
  EXPECT_EQ(std::vector<CallbackEvent>{recorder.Text(1, "Other")}, recorder.events());
  EXPECT_EQ(std::vector<CallbackEvent>{recorder.Text(1, "Axis Y")}, Key('q'));

  ClearTimeline();
  page->OnApplyChanges(1);
  EXPECT_SEQUENCE((Sequence{"iomap method 1 Apply()"}), Timeline());
}

TEST_F(IOMappingPage, ALongPushedNameIsCutToTheCachesSizeAndTheSameTextAgainChangesNothing) {
  page->SetBoardID(1);
  page->SetAxisNumber(2);
  // The cache holds 255 characters and a terminator. The second push must be cut before it is
  // compared, or 300 characters would differ from the 255 kept and set the edit again.
  const std::string text(300, 'n');
  const std::string cut(255, 'n');
  int setTexts = -1;
  EXPECT_EQ(std::vector<CallbackEvent>{recorder.Text(1, cut)}, Push(text, &setTexts));
  EXPECT_EQ(1, setTexts);
  EXPECT_EQ(cut, NameShown(row, *page));
  EXPECT_EQ(std::vector<CallbackEvent>{}, Push(text, &setTexts));
  EXPECT_EQ(0, setTexts);
}

}  // namespace
