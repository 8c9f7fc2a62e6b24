/*
 * Two hooks on the constructing thread watch the menu loop and report to the probe held in a
 * thread-local pointer. The sent-message hook copies a menu as it opens; after that, either hook
 * may end it, whichever is called first. The tracking flag ties these steps together: it is set at
 * the recording and cleared when the menu loop exits. The copies can be read as data or as
 * indented text.
 */
#include "MenuProbe.h"

#include <commctrl.h>

#include <cstdio>

namespace {

// Hook procedures receive no user pointer, so they find the probe here.
thread_local MenuProbe* current = nullptr;

void OutlineInto(const std::vector<ProbedMenuItem>& items, int depth,
                 std::vector<std::string>& lines) {
  for (const ProbedMenuItem& item : items) {
    std::string line(static_cast<size_t>(depth) * 2, ' ');
    if (item.separator) {
      line += "-";
    } else {
      line += item.text;
      if (!item.popup) line += " " + std::to_string(item.id);
      if (item.grayed) line += " (grayed)";
      if (item.checked) line += " (checked)";
    }
    lines.push_back(line);
    if (item.popup) OutlineInto(item.items, depth + 1, lines);
  }
}

}  // namespace

MenuProbe::MenuProbe() {
  current = this;
  const DWORD thread = GetCurrentThreadId();
  // No module handle is needed, since the hooked thread and the procedure both belong to this
  // process.
  callHook_ = SetWindowsHookExA(WH_CALLWNDPROC, CallWndProc, nullptr, thread);
  filterHook_ = SetWindowsHookExA(WH_MSGFILTER, MsgFilterProc, nullptr, thread);
}

MenuProbe::~MenuProbe() {
  if (callHook_) UnhookWindowsHookEx(callHook_);
  if (filterHook_) UnhookWindowsHookEx(filterHook_);
  // A probe that is no longer the current one must leave the pointer alone.
  if (current == this) current = nullptr;
}

std::vector<ProbedMenuItem> MenuProbe::Read(HMENU menu) {
  std::vector<ProbedMenuItem> items;
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    char text[256] = {};
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING | MIIM_CHECKMARKS;
    info.dwTypeData = text;
    // The call overwrites cch with the text's length, so it is set anew for each entry. At most
    // 255 characters and the terminator fit.
    info.cch = sizeof text;
    // Looked up by position, because separators and popups need not have distinct ids. An entry
    // that can't be read is left out.
    if (!GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info)) continue;
    ProbedMenuItem item;
    item.separator = (info.fType & MFT_SEPARATOR) != 0;
    item.text = text;
    item.id = info.wID;
    item.grayed = (info.fState & MFS_GRAYED) != 0;
    item.checked = (info.fState & MFS_CHECKED) != 0;
    item.checkedBitmap = info.hbmpChecked;
    item.uncheckedBitmap = info.hbmpUnchecked;
    if (info.hSubMenu) {
      item.popup = true;
      item.items = Read(info.hSubMenu);
    }
    items.push_back(item);
  }
  return items;
}

std::vector<std::string> MenuProbe::Outline(const std::vector<ProbedMenuItem>& items) {
  std::vector<std::string> lines;
  OutlineInto(items, 0, lines);
  return lines;
}

std::vector<std::string> MenuProbe::Outline() const {
  return menus_.empty() ? std::vector<std::string>() : Outline(menus_.back());
}

void MenuProbe::OnMessage(const CWPSTRUCT& msg) {
  if (msg.message == WM_INITMENUPOPUP && !tracking_) {
    // The first popup of a tracking is the menu itself; its submenus are
    // read with it.
    tracking_ = true;
    // This hook runs before the window's own procedure, so the record shows the menu as it was
    // before the owner handled WM_INITMENUPOPUP.
    menus_.push_back(Read(reinterpret_cast<HMENU>(msg.wParam)));
    handles_.push_back(reinterpret_cast<HMENU>(msg.wParam));
  } else if (msg.message == WM_ENTERIDLE && msg.wParam == MSGF_MENU && tracking_) {
    EndMenu();
  } else if (msg.message == WM_EXITMENULOOP) {
    // Without this reset the thread's next menu would be taken for a submenu and not recorded.
    tracking_ = false;
  }
}

LRESULT CALLBACK MenuProbe::CallWndProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && current)
    current->OnMessage(*reinterpret_cast<const CWPSTRUCT*>(lParam));
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK MenuProbe::MsgFilterProc(int code, WPARAM wParam, LPARAM lParam) {
  // Inside the menu loop: end a recorded menu even when no idle message
  // comes.
  if (code == MSGF_MENU && current && current->tracking_) EndMenu();
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT SendRowRightClick(HWND list, int item) {
  RECT label = {};
  // LVM_GETITEMRECT takes the wanted part of the row from left, then overwrites the whole
  // rectangle.
  label.left = LVIR_LABEL;
  ::SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&label));
  NMITEMACTIVATE click = {};
  click.hdr.hwndFrom = list;
  click.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(list));
  click.hdr.code = NM_RCLICK;
  click.iItem = item;
  // A label from x 10 to 50 and y 20 to 36 gives the point (30, 28).
  click.ptAction = {(label.left + label.right) / 2, (label.top + label.bottom) / 2};
  return ::SendMessageA(::GetParent(list), WM_NOTIFY, click.hdr.idFrom,
                        reinterpret_cast<LPARAM>(&click));
}
