/*
 * Tests menus loaded from resources and menus built by hand, comparing them with what Win32 itself
 * reports. Entries reads a menu into a vector of Entry values, so a complete menu is checked with
 * one comparison, and the tests use it before and after changing items. Ownership is the other
 * theme: a CMenu destroys the menu it holds, a detached handle has to find a new owner, and a
 * popup put into a menu belongs to that menu. Temporary wrappers from GetSubMenu and FromHandle
 * own nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AfxTestSupport.h"
#include "TestResources.h"
#include "afxwin.h"

namespace {
// One entry of a menu as Win32 reports it.
struct Entry {
  std::string text;
  UINT id;  // 0 for separators and popups
  bool separator;
  bool grayed;  // not read for separators (Wine grays them)
  bool checked;
  bool popup;
  bool operator==(const Entry& o) const {
    return text == o.text && id == o.id && separator == o.separator &&
           (separator || grayed == o.grayed) && checked == o.checked && popup == o.popup;
  }
};

// Googletest finds this function by its name and argument type and uses it to print readable
// entries when a comparison fails.
void PrintTo(const Entry& e, std::ostream* os) {
  *os << "{\"" << e.text << "\", " << e.id << (e.separator ? ", separator" : "") << (e.grayed ? ", grayed" : "")
      << (e.checked ? ", checked" : "") << (e.popup ? ", popup}" : "}");
}

// Reads the items by position, because separators and popups have no command id to ask by. Nested
// popups are reported as a single entry and not entered; callers pass the submenu's handle to see
// inside.
std::vector<Entry> Entries(HMENU menu) {
  std::vector<Entry> entries;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    // The zeroed buffer leaves an empty text for separators, which have no string. Texts longer
    // than 63 characters would be cut.
    char text[64] = {};
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = sizeof text;
    GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info);
    // A popup's id is replaced by 0 so that expected lists need not name whatever value Win32
    // holds there.
    entries.push_back({text, info.hSubMenu ? 0 : info.wID, (info.fType & MFT_SEPARATOR) != 0,
                       (info.fState & MFS_GRAYED) != 0, (info.fState & MFS_CHECKED) != 0,
                       info.hSubMenu != nullptr});
  }
  return entries;
}
}  // namespace

TEST(MenuTest, LoadedThroughTheResourceChainWithItemStates) {
  // The raw handle is kept outside the scope so that it can still be tested once the CMenu is
  // gone.
  HMENU handle = nullptr;
  {
    CMenu menu;
    // The menu lives in the linked extension DLL only.
    ASSERT_TRUE(menu.LoadMenu(IDM_EXT_MENU));
    EXPECT_FALSE(menu.LoadMenu(IDM_EXT_MENU)) << "a menu is held already";
    handle = menu.GetSafeHmenu();
    EXPECT_EQ(1u, menu.GetMenuItemCount());

    // The first GetSubMenu creates one temporary wrapper. The repeated call and FromHandle find
    // the same one, so the count rises by exactly 1.
    int temps = AfxGetTempObjectCount();
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(popup, menu.GetSubMenu(0));
    EXPECT_EQ(popup, CMenu::FromHandle(popup->m_hMenu));
    EXPECT_EQ(temps + 1, AfxGetTempObjectCount());
    EXPECT_EQ(nullptr, menu.GetSubMenu(5));

    const std::vector<Entry> loaded = {
        {"&Open", ID_OPEN, false, false, false, false},
        {"&Save", ID_SAVE, false, true, false, false},
        {"", 0, true, false, false, false},
        {"More", 0, false, false, false, true},
    };
    EXPECT_EQ(loaded, Entries(popup->m_hMenu));
    EXPECT_EQ(static_cast<UINT>(ID_OPEN), popup->GetMenuItemID(0));
    char text[16] = {};
    // The result is the length of the text without its terminator: "&Save" has 5 characters.
    EXPECT_EQ(5, popup->GetMenuString(ID_SAVE, text, sizeof text, MF_BYCOMMAND));
    EXPECT_STREQ("&Save", text);

    // By command, from the top menu, into nested popups.
    EXPECT_EQ(static_cast<UINT>(MF_GRAYED), menu.EnableMenuItem(ID_SAVE, MF_BYCOMMAND | MF_ENABLED));
    EXPECT_EQ(static_cast<UINT>(MF_ENABLED), menu.EnableMenuItem(ID_OPEN, MF_BYCOMMAND | MF_GRAYED));
    EXPECT_EQ(static_cast<UINT>(MF_CHECKED), menu.CheckMenuItem(ID_DEEP, MF_BYCOMMAND | MF_UNCHECKED));
    EXPECT_EQ(static_cast<UINT>(MF_UNCHECKED), menu.CheckMenuItem(ID_DEEP, MF_BYCOMMAND | MF_CHECKED));
    // No item has this id, and -1 tells that apart from any previous state.
    EXPECT_EQ(static_cast<UINT>(-1), menu.EnableMenuItem(4242, MF_BYCOMMAND | MF_GRAYED));
    EXPECT_TRUE(Entries(popup->m_hMenu)[0].grayed);
    EXPECT_FALSE(Entries(popup->m_hMenu)[1].grayed);
    // The item with ID_DEEP sits in the "More" popup at position 3, so the calls on the top menu
    // reached two levels down.
    EXPECT_TRUE(Entries(popup->GetSubMenu(3)->m_hMenu)[0].checked);

    // The menu only refers to these bitmaps and does not take them over, so they are declared
    // where they outlive its use of them.
    CBitmap unchecked, checked;
    ASSERT_TRUE(unchecked.LoadBitmap(IDB_EXT_STRIP));
    ASSERT_TRUE(checked.LoadBitmap(IDB_EXT_STRIP));
    ASSERT_TRUE(popup->SetMenuItemBitmaps(ID_OPEN, MF_BYCOMMAND, &unchecked, &checked));
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_CHECKMARKS;
    // FALSE selects the item by command id, while Entries passes TRUE for a position.
    GetMenuItemInfoA(popup->m_hMenu, ID_OPEN, FALSE, &info);
    EXPECT_EQ(static_cast<HBITMAP>(unchecked), info.hbmpUnchecked);
    EXPECT_EQ(static_cast<HBITMAP>(checked), info.hbmpChecked);

    // Freeing the temporary wrappers leaves the menu alone.
    CWnd::DeleteTempMap();
    EXPECT_TRUE(IsMenu(handle));
  }
  EXPECT_FALSE(IsMenu(handle)) << "the destructor destroys the loaded menu";
}

TEST(MenuTest, PopupBuiltByPositionThenDeletedAndRemoved) {
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  CMenu sub;
  ASSERT_TRUE(sub.CreatePopupMenu());
  ASSERT_TRUE(sub.AppendMenu(MF_STRING, 3, "C"));
  // Once inserted below, the popup is destroyed along with its parent menu. Without Detach, the
  // destructor of sub would destroy it as well.
  HMENU subHandle = sub.Detach();

  // Each position counts the items present at that moment. The menu grows from B to A, B, then A,
  // B, Sub, and finally A, separator, B, Sub.
  ASSERT_TRUE(menu.InsertMenu(0, MF_BYPOSITION | MF_STRING, 1, "B"));
  ASSERT_TRUE(menu.InsertMenu(0, MF_BYPOSITION | MF_STRING | MF_GRAYED, 2, "A"));
  ASSERT_TRUE(menu.InsertMenu(2, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(subHandle), "Sub"));
  ASSERT_TRUE(menu.InsertMenu(1, MF_BYPOSITION | MF_SEPARATOR));
  const std::vector<Entry> built = {
      {"A", 2, false, true, false, false},
      {"", 0, true, false, false, false},
      {"B", 1, false, false, false, false},
      {"Sub", 0, false, false, false, true},
  };
  EXPECT_EQ(built, Entries(menu));

  // A position that does not exist changes nothing.
  EXPECT_FALSE(menu.DeleteMenu(9, MF_BYPOSITION));
  EXPECT_EQ(4u, menu.GetMenuItemCount());
  // RemoveMenu by command takes the item out; DeleteMenu of a popup
  // destroys it.
  EXPECT_TRUE(menu.RemoveMenu(1, MF_BYCOMMAND));
  // With B removed the items are A, separator, Sub, so the popup is now at position 2 and no
  // longer at 3.
  EXPECT_TRUE(menu.DeleteMenu(2, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(subHandle));
  const std::vector<Entry> left = {
      {"A", 2, false, true, false, false},
      {"", 0, true, false, false, false},
  };
  EXPECT_EQ(left, Entries(menu));

  HMENU kept = menu.Detach();
  EXPECT_TRUE(menu.m_hMenu == nullptr);
  EXPECT_TRUE(IsMenu(kept));
  CMenu owner;
  ASSERT_TRUE(owner.Attach(kept));
  // The first call destroys the menu and leaves the object empty, so the second one has nothing to
  // destroy and fails.
  EXPECT_TRUE(owner.DestroyMenu());
  EXPECT_FALSE(IsMenu(kept));
  EXPECT_FALSE(owner.DestroyMenu());
}

namespace {
// EndMenu closes the menu active on the calling thread, so this has to run on the thread that is
// tracking it.
void CALLBACK EndTrackedMenu(HWND, UINT, UINT_PTR, DWORD) { EndMenu(); }
}  // namespace

TEST(MenuTest, TrackPopupMenuIsOwnedByTheGivenWindow) {
  TestWindow owner;
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(IDM_EXT_MENU));
  // The thread timer fires inside the menu's own loop and ends it.
  UINT_PTR timer = SetTimer(nullptr, 0, 50, EndTrackedMenu);
  // TrackPopupMenu does not return until its menu closes, and no user is there to close it, hence
  // the timer. With TPM_RETURNCMD the result is the chosen id, and 0 means that nothing was
  // chosen.
  BOOL chosen = menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, 10, 10,
                                                   CWnd::FromHandle(owner.hwnd()));
  KillTimer(nullptr, timer);
  EXPECT_EQ(0, chosen);
  // The owner window gets WM_INITMENUPOPUP before the popup appears, with the popup's handle in
  // wParam. Exactly one such message shows that the right window was used.
  std::vector<TestWindow::Message> opened = owner.Received(WM_INITMENUPOPUP);
  ASSERT_EQ(1u, opened.size());
  EXPECT_EQ(reinterpret_cast<WPARAM>(GetSubMenu(menu, 0)), opened[0].wParam);
}

TEST(MenuTest, WithoutAMenuOperationsFail) {
  CMenu menu;
  // An object without a menu reports -1 and not 0, so it can be told apart from an empty menu.
  EXPECT_EQ(static_cast<UINT>(-1), menu.GetMenuItemCount());
  EXPECT_EQ(nullptr, menu.GetSubMenu(0));
  EXPECT_FALSE(menu.InsertMenu(0, MF_BYPOSITION | MF_STRING, 1, "A"));
  EXPECT_EQ(static_cast<UINT>(-1), menu.CheckMenuItem(1, MF_CHECKED));
  EXPECT_FALSE(menu.TrackPopupMenu(0, 0, 0, nullptr));
  EXPECT_FALSE(menu.LoadMenu(4242));
  EXPECT_EQ(nullptr, CMenu::FromHandle(nullptr));
  CMenu* none = nullptr;
  EXPECT_EQ(nullptr, none->GetSafeHmenu());
}
