// What only the signal-routing page carries: the exported version
// formatter and popup menu 439.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cstring>
#include <set>
#include <string>

#include "SignalRoutingDlg.h"

namespace {

// The expected texts show the split: 0x12345678 becomes 12, 34 and 5678, and 0x01020003 loses its
// leading zero. A word above 0x94000000 gives a fixed text instead of digits, and 0 gives an empty
// string.
TEST(SignalRoutingVersionString, FormatsTheVersionWord) {
  struct Case {
    unsigned long version;
    const char* text;
  };
  const Case cases[] = {
      {0x01020003, "1.02.0003"},
      {0xABCD, "a.ab.abcd"},     // fewer than six digits: minor from the front
      {0x94000000, "94.00.0000"},  // the highest word with digits
      {0x94000001, "4.0 or older"},
      {0xFFFFFFFF, "4.0 or older"},
      {0, ""},
      {0x12345678, "12.34.5678"},
      {0x5, "5.5.5"},
  };
  CSignalRoutingDlg page;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    // Thirteen bytes exactly hold the longest expected text, the 12 characters of "4.0 or older"
    // plus the NUL.
    char text[13];
    std::memset(text, 'x', sizeof text);
    page.GetVersionString(c.version, text);
    // strnlen stops at the end of the buffer, so a missing terminator shows up as a mismatch
    // instead of a read past the array.
    EXPECT_EQ(std::string(c.text), std::string(text, strnlen(text, sizeof text)));
    EXPECT_NE(nullptr, std::memchr(text, 0, sizeof text)) << "terminated within 13 bytes";
  }
}

// The menu as indented lines: "Signal", "  Add New Signal Source", ...
// Collects the command ids on the way.
void Outline(HMENU menu, int depth, std::string& out, std::multiset<UINT>& ids) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[64] = {};
    // Built anew for each item because GetMenuItemInfoA overwrites cch with the length of the
    // label; a reused struct would offer the next label too little room.
    MENUITEMINFOA item = {};
    item.cbSize = sizeof item;
    item.fMask = MIIM_STRING | MIIM_SUBMENU | MIIM_ID;
    item.dwTypeData = text;
    item.cch = sizeof text;
    // A failed ASSERT leaves only this level of the recursion. The callers carry on, and the lines
    // left out then fail the outline comparison.
    ASSERT_TRUE(GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &item));
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + text + "\n";
    if (item.hSubMenu)
      Outline(item.hSubMenu, depth + 1, out, ids);
    else
      ids.insert(item.wID);
  }
}

std::string Numbered(const char* label, int first, int last, int depth) {
  std::string lines;
  for (int n = first; n <= last; ++n)
    lines += std::string(static_cast<size_t>(depth) * 2, ' ') + label + " " + std::to_string(n) +
             "\n";
  return lines;
}

TEST(SignalRoutingMenu, Menu439HoldsTheSignalSourcesAndTheRemoveCommands) {
  HMODULE module = GetModuleHandleA("VOMotionConfig.dll");
  ASSERT_NE(nullptr, module);
  HMENU menu = LoadMenuA(module, MAKEINTRESOURCEA(439));
  ASSERT_NE(nullptr, menu);
  std::string outline;
  // A multiset keeps repeated ids, so its size counts menu items: 7 TRAX, 4 groups of 8, 3 other
  // sources and 2 remove commands make 44. Comparing it with a set then exposes duplicates.
  std::multiset<UINT> ids;
  Outline(menu, 0, outline, ids);
  // Destroys the submenus too, so it has to follow Outline, which copied the labels and ids.
  DestroyMenu(menu);

  const std::string expected = std::string("Signal\n") +
                               "  Add New Signal Source\n"
                               "    TRAX\n" +
                               Numbered("TRAX", 0, 6, 3) + "    Breakpoints\n" +
                               Numbered("Breakpoint", 1, 8, 3) + "    Phase A\n" +
                               Numbered("Phase A", 1, 8, 3) + "    Phase B\n" +
                               Numbered("Phase B", 1, 8, 3) + "    Index\n" +
                               Numbered("Index", 1, 8, 3) +
                               "    Other Sources\n"
                               "      Trigger Input\n"
                               "      PXI Star Trigger\n"
                               "      TRAX Software Port\n"
                               "  Remove Signal Routing\n"
                               "  Remove All Routings\n";
  EXPECT_EQ(expected, outline);
  // 42 sources and the two remove commands, each with its own command.
  EXPECT_EQ(44u, ids.size());
  EXPECT_EQ(ids.size(), std::set<UINT>(ids.begin(), ids.end()).size());
  EXPECT_EQ(0u, ids.count(0));
}

}  // namespace
