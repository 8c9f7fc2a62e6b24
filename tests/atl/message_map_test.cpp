// Message maps: entry order, bHandled passing to the next entry, ranges,
// chaining to a base class's map and alternate maps.
#include <atlwin.h>

#include <gtest/gtest.h>

#include <string>

namespace {

class CBaseHandlers {
public:
  BEGIN_MSG_MAP(CBaseHandlers)
    MESSAGE_HANDLER(WM_APP + 3, OnBase)
  END_MSG_MAP()

  LRESULT OnBase(UINT, WPARAM, LPARAM, BOOL&) {
    calls += "base ";
    return 30;
  }

  std::string calls;
};

// Map 0 tries its entries from top to bottom and ends by chaining to map 0 of the base class. The
// entry after ALT_MSG_MAP(1) is reached only when the caller asks for map 1, which in turn sees
// none of the others.
class CHandlers : public CBaseHandlers {
public:
  BEGIN_MSG_MAP(CHandlers)
    MESSAGE_HANDLER(WM_APP, OnFirst)
    MESSAGE_HANDLER(WM_APP, OnSecond)
    MESSAGE_RANGE_HANDLER(WM_APP + 1, WM_APP + 2, OnRange)
    CHAIN_MSG_MAP(CBaseHandlers)
  ALT_MSG_MAP(1)
    MESSAGE_HANDLER(WM_APP + 4, OnAlternate)
  END_MSG_MAP()

  LRESULT OnFirst(UINT, WPARAM, LPARAM, BOOL& bHandled) {
    calls += "first ";
    // Lets the search go on to OnSecond, whose 2 then replaces the 1 returned here.
    bHandled = FALSE;
    return 1;
  }
  LRESULT OnSecond(UINT, WPARAM, LPARAM, BOOL& bHandled) {
    // Shows whether the map set bHandled back to TRUE after OnFirst cleared it; the other text
    // would fail the comparison.
    calls += bHandled ? "second " : "second-not-preset ";
    return 2;
  }
  LRESULT OnRange(UINT msg, WPARAM, LPARAM, BOOL&) {
    calls += "range ";
    // Tells the two ends of the range apart: WM_APP + 1 gives 11 and WM_APP + 2 gives 12.
    return 10 + static_cast<LRESULT>(msg - WM_APP);
  }
  LRESULT OnAlternate(UINT, WPARAM, LPARAM, BOOL&) {
    calls += "alternate ";
    return 40;
  }
};

TEST(MessageMapTest, EntriesRunInOrderWithinTheRequestedMap) {
  struct Case {
    UINT msg;
    DWORD map;
    BOOL handled;
    LRESULT result;  // when handled
    const char* calls;
  };
  const Case cases[] = {
      {WM_APP, 0, TRUE, 2, "first second "},  // the first passes on, the second gets bHandled TRUE again
      {WM_APP + 1, 0, TRUE, 11, "range "},
      {WM_APP + 2, 0, TRUE, 12, "range "},
      {WM_APP + 3, 0, TRUE, 30, "base "},
      {WM_APP + 4, 0, FALSE, 0, ""},
      {WM_APP + 5, 0, FALSE, 0, ""},
      {WM_APP + 4, 1, TRUE, 40, "alternate "},
      {WM_APP, 1, FALSE, 0, ""},
      {WM_APP + 3, 1, FALSE, 0, ""},
      {WM_APP + 4, 2, FALSE, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("message WM_APP+" + std::to_string(c.msg - WM_APP) + " in map " + std::to_string(c.map));
    // A new object per case keeps calls from earlier cases out of the log.
    CHandlers handlers;
    LRESULT result = 0;
    EXPECT_EQ(c.handled, handlers.ProcessWindowMessage(nullptr, c.msg, 0, 0, result, c.map));
    if (c.handled) {
      EXPECT_EQ(c.result, result);
    }
    EXPECT_EQ(std::string(c.calls), handlers.calls);
  }
}

}  // namespace
