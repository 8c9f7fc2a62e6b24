/*
 * Paints a subclassed control off screen, so the background fill and the control's own drawing
 * reach the screen together.
 */
#include "vo/window/FlickerFreeWnd.h"

#include "vo/window/DoubleBuffer.h"

CvoFlickerFreeWnd::CvoFlickerFreeWnd() : background_(GetSysColor(COLOR_BTNFACE)) {}

CvoFlickerFreeWnd::~CvoFlickerFreeWnd() = default;

LRESULT CvoFlickerFreeWnd::OnPaint(UINT, WPARAM, LPARAM, BOOL&) {
  const HWND window = m_hWnd;
  CvoDoubleBufferCache* cache = GetPaintCache();
  // Stays in scope past EndPaint, which copies the finished picture into this DC.
  CvoPaintDC paintDC(window);
  CvoRect client;
  ::GetClientRect(window, &client);
  CvoMemoryDC* memoryDC = cache->BeginPaint(window, &paintDC);
  CvoBrush brush(background_);
  FillRect(memoryDC->GetHandle(), &client, brush.GetBrush());
  ::SendMessage(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memoryDC->GetHandle()),
                PRF_CLIENT);
  // The cache may be gone after this.
  cache->EndPaint();
  return 0;
}

// Leaves the old pixels in place, since OnPaint fills the whole client area itself.
LRESULT CvoFlickerFreeWnd::OnEraseBkgnd(UINT, WPARAM, LPARAM, BOOL&) { return 0; }

LRESULT CvoFlickerFreeWnd::OnDestroy(UINT, WPARAM, LPARAM, BOOL& bHandled) {
  ReleasePaintCacheWindow(m_hWnd);
  bHandled = FALSE;
  return 0;
}
