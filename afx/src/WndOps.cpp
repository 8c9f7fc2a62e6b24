// CWnd's wrappers over Win32: each checks its window and calls the API.
#include "AfxImpl.h"

#include <vector>

// --- messages

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  // The macro's argument is what the method returns when the window check fails, so a caller can't
  // tell that zero from a zero returned by the message handler.
  AFX_CHECK_HWND(0);
  return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  AFX_CHECK_HWND(FALSE);
  // Posting returns as soon as the message is queued, so data that wParam or lParam points to must
  // still exist when the message is handled later. SendMessage waits for the handler instead.
  return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

// --- window state

DWORD CWnd::GetStyle() const {
  AFX_CHECK_HWND(0);
  return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const {
  AFX_CHECK_HWND(0);
  return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE));
}

namespace {
// Shared by ModifyStyle and ModifyStyleEx, which differ only in the index they pass. It expects a
// window handle that the caller has already checked.
BOOL ModifyLong(HWND hWnd, int nIndex, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  DWORD dwStyle = static_cast<DWORD>(::GetWindowLongA(hWnd, nIndex));
  // Removal comes before addition, so a bit named in both masks ends up set. For example, style
  // 0x50 with remove 0x10 and add 0x01 gives 0x41.
  DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
  // FALSE here means that nothing had to change, and the write and the repositioning are both
  // skipped.
  if (dwStyle == dwNewStyle) return FALSE;
  ::SetWindowLongA(hWnd, nIndex, static_cast<LONG>(dwNewStyle));
  // Windows caches some frame data, so a style that alters the border shows only after a
  // SetWindowPos call with SWP_FRAMECHANGED. The caller asks for that through nFlags; the fixed
  // flags keep size, position, z-order and activation as they were.
  if (nFlags != 0)
    ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
  return TRUE;
}
}  // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  AFX_CHECK_HWND(FALSE);
  return ModifyLong(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  AFX_CHECK_HWND(FALSE);
  return ModifyLong(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

int CWnd::GetDlgCtrlID() const {
  AFX_CHECK_HWND(0);
  return ::GetDlgCtrlID(m_hWnd);
}

int CWnd::SetDlgCtrlID(int nID) {
  AFX_CHECK_HWND(0);
  // SetWindowLong hands back the value it replaced, so the result is the previous control id and
  // not the new one.
  return static_cast<int>(::SetWindowLongA(m_hWnd, GWL_ID, nID));
}

void CWnd::SetWindowText(LPCSTR lpszString) {
  AFX_CHECK_HWND();
  ::SetWindowTextA(m_hWnd, lpszString);
}

int CWnd::GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const {
  // The buffer is terminated before the window check, so a caller that ignores the result still
  // reads a valid string when the check returns early.
  if (lpszStringBuf && nMaxCount > 0) *lpszStringBuf = '\0';
  AFX_CHECK_HWND(0);
  return ::GetWindowTextA(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const {
  rString.Empty();
  AFX_CHECK_HWND();
  int nLen = ::GetWindowTextLengthA(m_hWnd);
  // The length excludes the terminator but the API's count includes it: a title of 5 characters
  // asks for 6, and the string's buffer has room for that extra character.
  int nGot = ::GetWindowTextA(m_hWnd, rString.GetBufferSetLength(nLen), nLen + 1);
  // The reported length can be larger than the text really copied, so the string is cut to the
  // count that GetWindowTextA returned. The clamp keeps a negative count from reaching
  // ReleaseBuffer, where -1 means to search for the terminator.
  rString.ReleaseBuffer(nGot < 0 ? 0 : nGot);
}

int CWnd::GetWindowTextLength() const {
  AFX_CHECK_HWND(0);
  return ::GetWindowTextLengthA(m_hWnd);
}

// A null pFont sends a null handle, which makes a control fall back to the system font. The window
// doesn't take ownership of the font, so it must outlive its use by the control.
void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
  AFX_CHECK_HWND();
  ::SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : nullptr),
                 bRedraw);
}

CFont* CWnd::GetFont() const {
  AFX_CHECK_HWND(nullptr);
  // A null handle from WM_GETFONT means that the control is using the system font.
  return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0)));
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
  AFX_CHECK_HWND(nullptr);
  // The result is the icon previously set for that size. Windows doesn't destroy it, so its owner
  // remains responsible for it.
  return reinterpret_cast<HICON>(::SendMessageA(m_hWnd, WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL,
                                                reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const {
  AFX_CHECK_HWND(nullptr);
  return reinterpret_cast<HICON>(
      ::SendMessageA(m_hWnd, WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0));
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
  AFX_CHECK_HWND(FALSE);
  // The API reports the earlier state: nonzero means that the window was disabled before this
  // call, not that the call succeeded.
  return ::EnableWindow(m_hWnd, bEnable);
}

BOOL CWnd::IsWindowEnabled() const {
  AFX_CHECK_HWND(FALSE);
  return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::ShowWindow(int nCmdShow) {
  AFX_CHECK_HWND(FALSE);
  // As with EnableWindow, the result describes the past: nonzero if the window was visible before
  // the call.
  return ::ShowWindow(m_hWnd, nCmdShow);
}

BOOL CWnd::IsWindowVisible() const {
  AFX_CHECK_HWND(FALSE);
  // The API also looks at the parents, so a window with WS_VISIBLE set still counts as hidden
  // while a parent is hidden.
  return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::IsIconic() const {
  AFX_CHECK_HWND(FALSE);
  return ::IsIconic(m_hWnd);
}

BOOL CWnd::IsZoomed() const {
  AFX_CHECK_HWND(FALSE);
  return ::IsZoomed(m_hWnd);
}

BOOL CWnd::IsChild(const CWnd* pWnd) const {
  AFX_CHECK_HWND(FALSE);
  // Descendants at any depth count, not just direct children.
  return ::IsChild(m_hWnd, pWnd->GetSafeHwnd());
}

// --- geometry

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  AFX_CHECK_HWND();
  ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
  // Turns edges into sizes and leaves the window check to the other overload. A rectangle of (10,
  // 20, 110, 70) becomes position 10, 20 with width 100 and height 50.
  MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
             lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  AFX_CHECK_HWND(FALSE);
  // The special positions (HWND_TOP, HWND_BOTTOM, ...) come as fake objects.
  HWND hWndAfter = reinterpret_cast<HWND>(const_cast<CWnd*>(pWndInsertAfter));
  UINT_PTR raw = reinterpret_cast<UINT_PTR>(pWndInsertAfter);
  // Special values are small or negative numbers cast to a pointer, for example -1 for
  // HWND_TOPMOST, so they must be passed on without being dereferenced. Null also goes this way,
  // as HWND_TOP. Only other values are treated as real objects and read for their handle.
  if (raw > 2 && raw != static_cast<UINT_PTR>(-1) && raw != static_cast<UINT_PTR>(-2))
    hWndAfter = pWndInsertAfter->m_hWnd;
  return ::SetWindowPos(m_hWnd, hWndAfter, x, y, cx, cy, nFlags);
}

void CWnd::GetClientRect(LPRECT lpRect) const {
  ::SetRectEmpty(lpRect);
  // The rectangle has been emptied before this check, so an early return leaves zeros and not
  // uninitialised coordinates.
  AFX_CHECK_HWND();
  ::GetClientRect(m_hWnd, lpRect);
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
  ::SetRectEmpty(lpRect);
  AFX_CHECK_HWND();
  ::GetWindowRect(m_hWnd, lpRect);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const {
  AFX_CHECK_HWND();
  ::ScreenToClient(m_hWnd, lpPoint);
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
  // A RECT has the memory layout of two consecutive POINTs, left-top and then right-bottom, so
  // each corner is converted in place through a cast pointer.
  AFX_CHECK_HWND();
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const {
  AFX_CHECK_HWND();
  ::ClientToScreen(m_hWnd, lpPoint);
}

void CWnd::ClientToScreen(LPRECT lpRect) const {
  AFX_CHECK_HWND();
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  AFX_CHECK_HWND();
  HWND hWndCenter = pAlternateOwner ? pAlternateOwner->m_hWnd : nullptr;
  if (hWndCenter == nullptr) {
    // A child window is centred on its parent, a top-level window on its owner. Either lookup can
    // yield null, which leads to the work area below.
    hWndCenter = (GetStyle() & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
  }
  RECT rcArea;
  // The rectangle must use the coordinates that SetWindowPos expects: screen coordinates for a
  // top-level window, the parent's client coordinates for a child. This is why one branch reads
  // the window rectangle and the other the client rectangle.
  if (hWndCenter != nullptr && !(GetStyle() & WS_CHILD)) {
    ::GetWindowRect(hWndCenter, &rcArea);
  } else if (hWndCenter != nullptr) {
    ::GetClientRect(hWndCenter, &rcArea);
  } else {
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcArea, 0);
  }
  RECT rcDlg;
  ::GetWindowRect(m_hWnd, &rcDlg);
  // The midpoint of the area minus half the window's width. With an area from 0 to 800 and a
  // window 200 wide, x is 400 - 100 = 300.
  int x = (rcArea.left + rcArea.right) / 2 - (rcDlg.right - rcDlg.left) / 2;
  int y = (rcArea.top + rcArea.bottom) / 2 - (rcDlg.bottom - rcDlg.top) / 2;
  ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// --- painting

void CWnd::Invalidate(BOOL bErase) {
  AFX_CHECK_HWND();
  ::InvalidateRect(m_hWnd, nullptr, bErase);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
  AFX_CHECK_HWND();
  ::InvalidateRect(m_hWnd, lpRect, bErase);
}

void CWnd::ValidateRect(LPCRECT lpRect) {
  AFX_CHECK_HWND();
  ::ValidateRect(m_hWnd, lpRect);
}

void CWnd::UpdateWindow() {
  AFX_CHECK_HWND();
  ::UpdateWindow(m_hWnd);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, HRGN hrgnUpdate, UINT flags) {
  AFX_CHECK_HWND(FALSE);
  // With both the rectangle and the region null, the whole client area is affected.
  return ::RedrawWindow(m_hWnd, lpRectUpdate, hrgnUpdate, flags);
}

void CWnd::SetRedraw(BOOL bRedraw) {
  AFX_CHECK_HWND();
  ::SendMessageA(m_hWnd, WM_SETREDRAW, bRedraw, 0);
}

CDC* CWnd::GetDC() {
  AFX_CHECK_HWND(nullptr);
  // A DC obtained here or from GetWindowDC has to be given back through ReleaseDC on the same
  // window object.
  return CDC::FromHandle(::GetDC(m_hWnd));
}

CDC* CWnd::GetWindowDC() {
  AFX_CHECK_HWND(nullptr);
  return CDC::FromHandle(::GetWindowDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* pDC) {
  if (pDC == nullptr) return 0;
  return ::ReleaseDC(m_hWnd, pDC->m_hDC);
}

// --- focus, activation, relatives

CWnd* CWnd::SetFocus() {
  AFX_CHECK_HWND(nullptr);
  // The wrapped result is the window that had the focus before, which lets a caller restore it
  // later.
  return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }

CWnd* CWnd::SetActiveWindow() {
  AFX_CHECK_HWND(nullptr);
  return FromHandle(::SetActiveWindow(m_hWnd));
}

BOOL CWnd::SetForegroundWindow() {
  AFX_CHECK_HWND(FALSE);
  // Windows restricts which processes may take the foreground, so a FALSE result can occur with a
  // perfectly valid window.
  return ::SetForegroundWindow(m_hWnd);
}

CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }

CWnd* CWnd::SetCapture() {
  AFX_CHECK_HWND(nullptr);
  return FromHandle(::SetCapture(m_hWnd));
}

CWnd* CWnd::GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }

CWnd* CWnd::GetParent() const {
  AFX_CHECK_HWND(nullptr);
  // For a popup window the API returns the owner rather than a parent, so the result isn't proof
  // of a child relationship.
  return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent) {
  AFX_CHECK_HWND(nullptr);
  return FromHandle(::SetParent(m_hWnd, pWndNewParent->GetSafeHwnd()));
}

CWnd* CWnd::GetOwner() const {
  AFX_CHECK_HWND(nullptr);
  return FromHandle(::GetWindow(m_hWnd, GW_OWNER));
}

CWnd* CWnd::GetTopLevelParent() const {
  AFX_CHECK_HWND(nullptr);
  HWND hWnd = m_hWnd;
  // Climbing stops at the first window without WS_CHILD. Testing the style before calling
  // GetParent matters, because from a popup that call would go on to its owner.
  while (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) {
    HWND hWndParent = ::GetParent(hWnd);
    if (hWndParent == nullptr) break;
    hWnd = hWndParent;
  }
  return FromHandle(hWnd);
}

CWnd* CWnd::GetWindow(UINT nCmd) const {
  AFX_CHECK_HWND(nullptr);
  return FromHandle(::GetWindow(m_hWnd, nCmd));
}

CWnd* CWnd::GetDlgItem(int nID) const {
  AFX_CHECK_HWND(nullptr);
  // Only direct children of this window are searched.
  return FromHandle(::GetDlgItem(m_hWnd, nID));
}

void CWnd::GetDlgItem(int nID, HWND* phWnd) const {
  *phWnd = nullptr;
  // The output has already been set to null, so the caller can test it even if this check returns
  // early.
  AFX_CHECK_HWND();
  *phWnd = ::GetDlgItem(m_hWnd, nID);
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const {
  AFX_CHECK_HWND(nullptr);
  return FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl->GetSafeHwnd(), bPrevious));
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const {
  AFX_CHECK_HWND(nullptr);
  return FromHandle(::GetNextDlgGroupItem(m_hWnd, pWndCtl->GetSafeHwnd(), bPrevious));
}

// --- timers

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse,
                        void(CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD)) {
  AFX_CHECK_HWND(0);
  // With a null callback the ticks arrive as WM_TIMER messages. Using an id that is already active
  // on this window replaces that timer instead of adding another.
  return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
  AFX_CHECK_HWND(FALSE);
  return ::KillTimer(m_hWnd, nIDEvent);
}

// --- dialog items

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) {
  AFX_CHECK_HWND();
  ::CheckDlgButton(m_hWnd, nIDButton, nCheck);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
  AFX_CHECK_HWND(0);
  return ::IsDlgButtonChecked(m_hWnd, nIDButton);
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  AFX_CHECK_HWND();
  ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const {
  AFX_CHECK_HWND(0);
  // Both ends are included and the lowest checked id wins. For ids 101 to 103 with 102 checked,
  // the loop returns 102; with none checked the result is 0.
  for (int nID = nIDFirstButton; nID <= nIDLastButton; ++nID) {
    if (::IsDlgButtonChecked(m_hWnd, nID) == BST_CHECKED) return nID;
  }
  return 0;
}

void CWnd::SetDlgItemText(int nID, LPCSTR lpszString) {
  AFX_CHECK_HWND();
  ::SetDlgItemTextA(m_hWnd, nID, lpszString);
}

int CWnd::GetDlgItemText(int nID, LPSTR lpStr, int nMaxCount) const {
  if (lpStr && nMaxCount > 0) *lpStr = '\0';
  AFX_CHECK_HWND(0);
  return static_cast<int>(::GetDlgItemTextA(m_hWnd, nID, lpStr, nMaxCount));
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
  rString.Empty();
  AFX_CHECK_HWND(0);
  HWND hWndItem = ::GetDlgItem(m_hWnd, nID);
  if (hWndItem == nullptr) return 0;
  int nLen = ::GetWindowTextLengthA(hWndItem);
  int nGot = ::GetWindowTextA(hWndItem, rString.GetBufferSetLength(nLen), nLen + 1);
  // Same trimming as in GetWindowText: the string is cut to what was copied, and the length
  // returned below is taken from it.
  rString.ReleaseBuffer(nGot < 0 ? 0 : nGot);
  return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
  AFX_CHECK_HWND();
  ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
  // A result of 0 may be a real value or a failed conversion, and only lpTrans tells them apart.
  // It is preset because an early return skips the API that would fill it.
  if (lpTrans) *lpTrans = FALSE;
  AFX_CHECK_HWND(0);
  return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const {
  AFX_CHECK_HWND(0);
  return ::SendDlgItemMessageA(m_hWnd, nID, message, wParam, lParam);
}

// --- message boxes

int CWnd::MessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
  // Without this, Windows would put its own default title on the box.
  if (lpszCaption == nullptr) lpszCaption = AfxGetAppName();
  // There is no window check here: with a null handle the box simply appears without an owner.
  return ::MessageBoxA(GetSafeHwnd(), lpszText, lpszCaption, nType);
}

// --- owners and modal loops

HWND CWnd::GetSafeOwner_(HWND hParent, HWND* pWndTop) {
  HWND hWnd = hParent;
  if (hWnd == nullptr) hWnd = AfxGetMainWnd()->GetSafeHwnd();
  // A popup cannot be owned by a child window.
  while (hWnd != nullptr && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD)) hWnd = ::GetParent(hWnd);
  HWND hWndTop = hWnd;
  // From the chosen owner this follows GetParent, which passes through the owners of popups, to
  // the last window in the chain.
  for (HWND hWndTemp = hWnd; hWndTemp != nullptr; hWndTemp = ::GetParent(hWndTemp)) hWndTop = hWndTemp;
  // Only the default owner is moved on to its last active popup, so a new box lands above a popup
  // already open. A parent named by the caller is kept.
  if (hParent == nullptr && hWnd != nullptr) hWnd = ::GetLastActivePopup(hWnd);
  if (pWndTop != nullptr) {
    // Suppose hParent is null, main window M has an active popup P, and P's chain leads to M: P is
    // returned, while M is disabled and stored. If the top window is the owner itself, it is left
    // enabled here.
    if (hWndTop != nullptr && ::IsWindowEnabled(hWndTop) && hWndTop != hWnd) {
      *pWndTop = hWndTop;
      ::EnableWindow(hWndTop, FALSE);
    } else {
      *pWndTop = nullptr;
    }
  }
  return hWnd;
}

CWnd* CWnd::GetSafeOwner(CWnd* pParent, HWND* pWndTop) {
  return FromHandle(GetSafeOwner_(pParent->GetSafeHwnd(), pWndTop));
}

BOOL CWnd::ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) != 0; }

void CWnd::EndModalLoop(int nResult) {
  // The result is stored even when the flag is already clear, so ending during window creation
  // still reaches the caller of RunModalLoop.
  m_nModalResult = nResult;
  if (m_nFlags & WF_CONTINUEMODAL) {
    // Cleared before the wake-up message is posted, so the loop finds the flag down when it tests
    // again.
    m_nFlags &= ~WF_CONTINUEMODAL;
    ::PostMessageA(m_hWnd, WM_NULL, 0, 0);  // wakes the loop's GetMessage
  }
}

// Runs until EndModalLoop clears WF_CONTINUEMODAL (set by the caller before
// the window was created, so an end during creation is seen).
int CWnd::RunModalLoop(DWORD) {
  m_nFlags |= WF_MODALLOOP;
  // The handle is copied because the member may change when the window is destroyed by a handler,
  // while the IsWindow test below still needs the original value.
  HWND hWndSelf = m_hWnd;
  bool bShown = false;
  while (ContinueModal()) {
    if (!bShown) {
      // Shown once the loop starts, unless the dialog already ended.
      ::ShowWindow(hWndSelf, SW_SHOWNORMAL);
      bShown = true;
      // Showing the window runs its handlers at once, and one of them may end the loop. Going back
      // to the condition avoids waiting for a message after that.
      continue;
    }
    MSG msg;
    // The null window filter takes messages for all windows of this thread, so the rest of the
    // program's windows keep working during the loop.
    BOOL bGot = ::GetMessageA(&msg, nullptr, 0, 0);
    if (bGot == 0) {
      ::PostQuitMessage(static_cast<int>(msg.wParam));  // for the outer loop
      // The quit message ends this loop with -1, whatever result was stored earlier.
      m_nModalResult = -1;
      break;
    }
    // On a GetMessage error msg isn't filled in, so it must not be dispatched. The stored result
    // stays as it was.
    if (bGot == -1) break;
    // A nonzero result means that the message was consumed, and translating or dispatching it too
    // would handle it twice.
    if (!WalkPreTranslateTree(hWndSelf, &msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
    // A handler may destroy the window without calling EndModalLoop. The flag would then stay set
    // and the loop would wait on for a window that is gone.
    if (!::IsWindow(hWndSelf)) break;
  }
  // Flags and result are read after the loop, so the C++ object must survive the destruction of
  // its window.
  m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
  return m_nModalResult;
}

// --- data exchange

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  try {
    // Runs the derived class's override in the direction held by dx: TRUE moves data from controls
    // to members, FALSE the other way. A failed validation leaves by exception, so values
    // transferred before it remain changed.
    DoDataExchange(&dx);
  } catch (CUserException* e) {
    // The exception is caught by pointer and must be released through Delete. It stops here and
    // becomes a FALSE result.
    e->Delete();
    return FALSE;
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
  return TRUE;
}

// The default transfers nothing, so UpdateData on a class without an override returns TRUE.
void CWnd::DoDataExchange(CDataExchange*) {}
