// Reads the popup menus that TrackPopupMenu shows on the test's thread: at
// the first WM_INITMENUPOPUP of each tracking it records the whole menu
// (entries, their ids, states, check-mark bitmaps and submenus), and once
// the menu loop idles it ends the menu with EndMenu, so no menu waits for a
// click. Live for the probe's lifetime, one probe per thread at a time.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct ProbedMenuItem {
  std::string text;
  UINT id = 0;
  bool separator = false;
  bool grayed = false;
  bool checked = false;
  HBITMAP checkedBitmap = nullptr;
  HBITMAP uncheckedBitmap = nullptr;
  bool popup = false;
  std::vector<ProbedMenuItem> items;  // a popup's entries
};

class MenuProbe {
public:
  MenuProbe();
  ~MenuProbe();
  MenuProbe(const MenuProbe&) = delete;
  MenuProbe& operator=(const MenuProbe&) = delete;

  // One entry per menu shown, in order.
  const std::vector<std::vector<ProbedMenuItem>>& menus() const { return menus_; }
  int shown() const { return static_cast<int>(menus_.size()); }
  // The popup handle of each menu shown, in order (for checks that it was
  // destroyed afterwards).
  const std::vector<HMENU>& handles() const { return handles_; }
  // The last menu as lines: "Insert Phase Before 32999", "-" for a
  // separator, a popup's title then its entries indented by two blanks;
  // " (grayed)" and " (checked)" follow the entries in those states.
  std::vector<std::string> Outline() const;

  static std::vector<ProbedMenuItem> Read(HMENU menu);
  static std::vector<std::string> Outline(const std::vector<ProbedMenuItem>& items);

private:
  static LRESULT CALLBACK CallWndProc(int code, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK MsgFilterProc(int code, WPARAM wParam, LPARAM lParam);
  void OnMessage(const CWPSTRUCT& msg);

  HHOOK callHook_ = nullptr;
  HHOOK filterHook_ = nullptr;
  bool tracking_ = false;  // a menu recorded and not yet ended
  std::vector<std::vector<ProbedMenuItem>> menus_;
  std::vector<HMENU> handles_;
};

// A right click on row `item` of a list view, as the list reports it: an
// NM_RCLICK whose action point is the centre of the row's label, sent to the
// list's parent. The parent's result.
LRESULT SendRowRightClick(HWND list, int item);
