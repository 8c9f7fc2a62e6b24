// Hover help: a hook on one control that, on every hit test, tells its page
// which control the mouse is over. The hit test itself is left to the
// control.
#pragma once

#include <atlbase.h>
#include <atlwin.h>

#define WM_SETCONTEXTHELP (WM_USER + 1)

class CContextHelpWnd : public CWindowImpl<CContextHelpWnd> {
public:
  CContextHelpWnd() = default;

  void SetNotifyWindow(HWND notify) { m_hWndNotify = notify; }
  // 0: ask the control for its own id on the first request and keep it.
  void SetControlID(UINT id) { m_nControlID = id; }

  BEGIN_MSG_MAP(CContextHelpWnd)
    MESSAGE_HANDLER(WM_NCHITTEST, OnNcHitTest)
  END_MSG_MAP()

private:
  LRESULT OnNcHitTest(UINT, WPARAM, LPARAM, BOOL& bHandled) {
    if (m_nControlID == 0) m_nControlID = ::GetDlgCtrlID(m_hWnd);
    ::SendMessageA(m_hWndNotify, WM_SETCONTEXTHELP, 0, static_cast<LPARAM>(m_nControlID));
    bHandled = FALSE;
    return 0;
  }

  HWND m_hWndNotify = nullptr;
  UINT m_nControlID = 0;
};
