// Flicker-free painting for an existing control.
//
//   CvoFlickerFreeWnd m_listPainter;           // a member of the page
//   m_listPainter.SetBkSysColor(COLOR_WINDOW); // list and tree views
//   m_listPainter.SubclassWindow(list);        // once the control exists
//
// On WM_PAINT the layer fills the background colour into an off-screen
// bitmap of the thread's paint cache, has the control draw its client area
// into it (WM_PRINTCLIENT, PRF_CLIENT, the bitmap's memory DC) and copies the
// painted part to the screen in one blit; WM_ERASEBKGND does nothing. The
// layer stays until the control's window is destroyed, and the object must
// live until then.
#pragma once

#include <windows.h>

#include <atlwin.h>

class CvoFlickerFreeWnd : public CWindowImpl<CvoFlickerFreeWnd, CWindow, CControlWinTraits> {
public:
  // The background is COLOR_BTNFACE.
  CvoFlickerFreeWnd();
  ~CvoFlickerFreeWnd() override;

  // Neither redraws.
  void SetBkColor(COLORREF colour) { background_ = colour; }
  void SetBkSysColor(int index) { background_ = GetSysColor(index); }

  BEGIN_MSG_MAP(CvoFlickerFreeWnd)
    MESSAGE_HANDLER(WM_PAINT, OnPaint)
    MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBkgnd)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
  END_MSG_MAP()

  // A DC in wParam is not used: the paint goes to the screen.
  LRESULT OnPaint(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  LRESULT OnEraseBkgnd(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
  // Releases the window's paint-cache record; the control still gets
  // WM_DESTROY.
  LRESULT OnDestroy(UINT msg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

private:
  COLORREF background_;
};
