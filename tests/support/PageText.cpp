/*
 * Reads text and images back from windows and list views, and offers two scoped helpers that put
 * things back when destroyed. The counter routes a window's messages through its own procedure,
 * which finds its object by a window property, counts, and hands every message on, so the window
 * behaves as before.
 */
#include "PageText.h"

#include <commctrl.h>

std::string WindowText(HWND hwnd) {
  char text[1024] = {};
  GetWindowTextA(hwnd, text, sizeof text);
  return text;
}

ThreadLocale::ThreadLocale(LANGID lang) : previous_(GetThreadLocale()) {
  SetThreadLocale(MAKELCID(lang, SORT_DEFAULT));
}

ThreadLocale::~ThreadLocale() { SetThreadLocale(previous_); }

namespace {
constexpr const char* kSetTextCounterProp = "VOTestSetTextCounter";
}  // namespace

SetTextCounter::SetTextCounter(HWND hwnd) : hwnd_(hwnd) {
  // The property must be in place before the procedure is swapped, since Proc looks it up on every
  // message, the first included.
  SetPropA(hwnd_, kSetTextCounterProp, this);
  previous_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
}

SetTextCounter::~SetTextCounter() {
  SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
  RemovePropA(hwnd_, kSetTextCounterProp);
}

LRESULT CALLBACK SetTextCounter::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* self = static_cast<SetTextCounter*>(GetPropA(hwnd, kSetTextCounterProp));
  if (msg == WM_SETTEXT) ++self->count;
  return CallWindowProcA(self->previous_, hwnd, msg, wp, lp);
}

std::string ListItemText(HWND list, int item, int subItem) {
  char text[512] = {};
  LVITEMA lv = {};
  lv.iSubItem = subItem;
  lv.pszText = text;
  lv.cchTextMax = sizeof text;
  ::SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&lv));
  return text;
}

int ListItemImage(HWND list, int item) {
  LVITEMA lv = {};
  lv.mask = LVIF_IMAGE;
  lv.iItem = item;
  ::SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&lv));
  return lv.iImage;
}
