// CMenu: one line per operation over a menu handle.
#include "AfxImpl.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

CMenu::CMenu() : m_hMenu(nullptr) {}
// The wrapper owns its menu. Windows destroys a menu attached to a window together with that
// window, so call Detach after handing one over.
CMenu::~CMenu() { DestroyMenu(); }

CMenu* CMenu::FromHandle(HMENU hMenu) {
  return AfxTempHandle(AfxGetThreadState()->tempMenus, hMenu, &CMenu::m_hMenu);
}

BOOL CMenu::Attach(HMENU hMenu) { return AfxAttachHandle(m_hMenu, hMenu); }
HMENU CMenu::Detach() { return AfxDetachHandle(m_hMenu); }

// The test comes first so that no new menu is created when the wrapper already holds one; such a
// menu would have no owner.
BOOL CMenu::CreateMenu() { return m_hMenu == nullptr && Attach(::CreateMenu()); }

BOOL CMenu::CreatePopupMenu() { return m_hMenu == nullptr && Attach(::CreatePopupMenu()); }

BOOL CMenu::LoadMenu(LPCSTR lpszResourceName) {
  // Same rule as in CreateMenu: a wrapper in use is refused before anything is loaded.
  if (m_hMenu != nullptr) return FALSE;
  HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, MAKEINTRESOURCEA(4) /* RT_MENU */);
  return hInst != nullptr && Attach(::LoadMenuA(hInst, lpszResourceName));
}

BOOL CMenu::LoadMenu(UINT nIDResource) { return LoadMenu(MAKEINTRESOURCEA(nIDResource)); }

BOOL CMenu::DestroyMenu() {
  if (m_hMenu == nullptr) return FALSE;
  // Detach empties the wrapper first, so a later call or the destructor does not destroy the same
  // menu again.
  return ::DestroyMenu(Detach());
}

HMENU CMenu::GetSafeHmenu() const { return AfxSafeHandle(this, &CMenu::m_hMenu); }

UINT CMenu::GetMenuItemCount() const {
  AFX_CHECK_HMENU(static_cast<UINT>(-1));
  // The API reports an error as -1, which becomes 0xFFFFFFFF here; compare with that and not with
  // a value below zero.
  return static_cast<UINT>(::GetMenuItemCount(m_hMenu));
}

UINT CMenu::GetMenuItemID(int nPos) const {
  AFX_CHECK_HMENU(static_cast<UINT>(-1));
  // An item that opens a submenu has no command id and also gives 0xFFFFFFFF.
  return ::GetMenuItemID(m_hMenu, nPos);
}

int CMenu::GetMenuString(UINT nIDItem, LPSTR lpString, int nMaxCount, UINT nFlags) const {
  AFX_CHECK_HMENU(0);
  return ::GetMenuStringA(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}

CMenu* CMenu::GetSubMenu(int nPos) const {
  AFX_CHECK_HMENU(nullptr);
  // The submenu still belongs to this menu, and the wrapper comes from the thread's temporary
  // table, so do not delete it or keep it.
  return FromHandle(::GetSubMenu(m_hMenu, nPos));
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
  AFX_CHECK_HMENU(FALSE);
  return ::AppendMenuA(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
  AFX_CHECK_HMENU(FALSE);
  return ::InsertMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) {
  AFX_CHECK_HMENU(FALSE);
  // Destroys a submenu opened by the item too, unlike RemoveMenu.
  return ::DeleteMenu(m_hMenu, nPosition, nFlags);
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) {
  AFX_CHECK_HMENU(FALSE);
  // Takes the item out but leaves its submenu alive, so the caller becomes responsible for that
  // submenu.
  return ::RemoveMenu(m_hMenu, nPosition, nFlags);
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
  AFX_CHECK_HMENU(static_cast<UINT>(-1));
  return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
  AFX_CHECK_HMENU(static_cast<UINT>(-1));
  return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck);
}

BOOL CMenu::SetMenuItemBitmaps(UINT nPosition, UINT nFlags, const CBitmap* pBmpUnchecked,
                               const CBitmap* pBmpChecked) {
  AFX_CHECK_HMENU(FALSE);
  // The menu stores just the handles, so both bitmaps must live as long as the menu uses them.
  return ::SetMenuItemBitmaps(m_hMenu, nPosition, nFlags,
                              static_cast<HBITMAP>(pBmpUnchecked->GetSafeHandle()),
                              static_cast<HBITMAP>(pBmpChecked->GetSafeHandle()));
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
  AFX_CHECK_HMENU(FALSE);
  // With TPM_RETURNCMD in nFlags the result is the chosen command id, or 0 for none, and not a
  // plain success flag.
  return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd->GetSafeHwnd(), lpRect);
}
