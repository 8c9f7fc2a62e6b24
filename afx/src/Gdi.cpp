// Device contexts and GDI objects.
#include "AfxImpl.h"

namespace {
// A temporary wrapper of this thread for the handle (see CWnd::FromHandle).
template <class T, class H>
T* TempGdi(H h) {
  // A null handle gives a null wrapper, so the SelectObject overloads below return null when the
  // selection fails.
  if (h == nullptr) return nullptr;
  AfxThreadState* pState = AfxGetThreadState();
  // One wrapper per handle and thread: a second request for the same handle returns the same
  // pointer while the entry stays in the table.
  if (CGdiObject* p = pState->tempGdi.Lookup(h)) return static_cast<T*>(p);
  T* p = new T;
  p->m_hObject = h;
  // The table is told the current nesting depth together with the wrapper. Callers get a pointer
  // they do not own and should not delete, since the destructor would delete the GDI object as
  // well.
  pState->tempGdi.Add(h, p, pState->nDepth);
  return p;
}
}  // namespace

// --- CGdiObject

IMPLEMENT_DYNCREATE(CGdiObject, CObject)

CGdiObject::CGdiObject() : m_hObject(nullptr) {}
// The wrapper owns its handle. An object that must outlive the wrapper, or that belongs to someone
// else, has to be taken out with Detach first.
CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) { return TempGdi<CGdiObject>(hObject); }

HGDIOBJ CGdiObject::GetSafeHandle() const { return AfxSafeHandle(this, &CGdiObject::m_hObject); }
BOOL CGdiObject::Attach(HGDIOBJ hObject) { return AfxAttachHandle(m_hObject, hObject); }
HGDIOBJ CGdiObject::Detach() { return AfxDetachHandle(m_hObject); }

// Detach runs before the API call, so the wrapper is empty afterwards even if Windows refuses to
// delete the object, for instance because it is still selected into a DC. A second call returns
// FALSE.
BOOL CGdiObject::DeleteObject() {
  if (m_hObject == nullptr) return FALSE;
  return ::DeleteObject(Detach());
}

// Returns 0 for an empty wrapper, the same value the API gives on failure.
int CGdiObject::GetObject(int nCount, LPVOID lpObject) const {
  return m_hObject ? ::GetObjectA(m_hObject, nCount, lpObject) : 0;
}

// --- CFont, CBrush, CPen, CBitmap

IMPLEMENT_DYNCREATE(CFont, CGdiObject)
CFont::CFont() = default;
CFont::~CFont() = default;
CFont* CFont::FromHandle(HFONT hFont) { return TempGdi<CFont>(static_cast<HGDIOBJ>(hFont)); }

BOOL CFont::CreateFontIndirect(const LOGFONTA* lpLogFont) {
  return Attach(::CreateFontIndirectA(lpLogFont));
}

// nPointSize is in tenths of a point. Without a DC the resolution comes from the screen.
BOOL CFont::CreatePointFont(int nPointSize, LPCSTR lpszFaceName, CDC* pDC) {
  LOGFONTA lf = {};
  // The structure starts zeroed, so width, weight and the remaining fields are left to the font
  // mapper; only charset, face name and height are set.
  lf.lfCharSet = DEFAULT_CHARSET;
  // Cuts the name to LF_FACESIZE - 1 characters plus the terminator, so a long name cannot run
  // past the field.
  lstrcpynA(lf.lfFaceName, lpszFaceName, LF_FACESIZE);
  HDC hDC = pDC ? pDC->m_hAttribDC : ::GetDC(nullptr);
  // There are 720 tenths of a point in an inch. For 120 (12 points) at 96 dpi this gives -(120 *
  // 96 / 720) = -16; the minus sign asks for character height rather than cell height.
  lf.lfHeight = -MulDiv(nPointSize, ::GetDeviceCaps(hDC, LOGPIXELSY), 720);
  // Only the screen DC fetched here is released; a DC passed in stays with the caller.
  if (pDC == nullptr) ::ReleaseDC(nullptr, hDC);
  return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONTA* pLogFont) const {
  return GetObject(sizeof(LOGFONTA), pLogFont);
}

IMPLEMENT_DYNCREATE(CBrush, CGdiObject)
CBrush::CBrush() = default;
// A constructor cannot report failure, so a caller who cares checks GetSafeHandle afterwards.
CBrush::CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
CBrush::~CBrush() = default;
CBrush* CBrush::FromHandle(HBRUSH hBrush) { return TempGdi<CBrush>(static_cast<HGDIOBJ>(hBrush)); }
BOOL CBrush::CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }
BOOL CBrush::CreateSysColorBrush(int nIndex) { return Attach(::GetSysColorBrush(nIndex)); }

IMPLEMENT_DYNCREATE(CPen, CGdiObject)
CPen::CPen() = default;
CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
CPen::~CPen() = default;
CPen* CPen::FromHandle(HPEN hPen) { return TempGdi<CPen>(static_cast<HGDIOBJ>(hPen)); }
BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
  return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

IMPLEMENT_DYNCREATE(CBitmap, CGdiObject)
CBitmap::CBitmap() = default;
CBitmap::~CBitmap() = default;
CBitmap* CBitmap::FromHandle(HBITMAP hBitmap) {
  return TempGdi<CBitmap>(static_cast<HGDIOBJ>(hBitmap));
}

// The module holding the resource is looked up first, and the bitmap is then loaded from that same
// module. FALSE when no module is found.
BOOL CBitmap::LoadBitmap(UINT nIDResource) {
  LPCSTR lpszName = MAKEINTRESOURCEA(nIDResource);
  HINSTANCE hInst = AfxFindResourceHandle(lpszName, MAKEINTRESOURCEA(2) /* RT_BITMAP */);
  return hInst ? Attach(::LoadBitmapA(hInst, lpszName)) : FALSE;
}

// The bitmap takes the colour format of what is selected in pDC. A fresh memory DC holds a
// monochrome bitmap, so pass the window or screen DC to get a colour one.
BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
  return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

// --- CDC

IMPLEMENT_DYNCREATE(CDC, CObject)

CDC::CDC() : m_hDC(nullptr), m_hAttribDC(nullptr) {}
// Right only for DCs made by CreateCompatibleDC or the like. The classes for paint, client and
// window DCs must empty m_hDC in their own destructors, which run before this one, because those
// DCs are given back in other ways.
CDC::~CDC() {
  if (m_hDC != nullptr) ::DeleteDC(Detach());
}

CDC* CDC::FromHandle(HDC hDC) {
  if (hDC == nullptr) return nullptr;
  AfxThreadState* pState = AfxGetThreadState();
  if (CDC* p = pState->tempDCs.Lookup(hDC)) return p;
  CDC* p = new CDC;
  // Both handles are set: m_hDC takes the output calls, while m_hAttribDC answers GetDeviceCaps
  // and GetTextExtent.
  p->m_hDC = p->m_hAttribDC = hDC;
  pState->tempDCs.Add(hDC, p, pState->nDepth);
  return p;
}

HDC CDC::GetSafeHdc() const { return AfxSafeHandle(this, &CDC::m_hDC); }

// Refuses a null handle and refuses to replace a handle already held, so the old DC is not lost.
// On success both handles name the same DC.
BOOL CDC::Attach(HDC hDC) {
  if (hDC == nullptr || m_hDC != nullptr) return FALSE;
  m_hDC = m_hAttribDC = hDC;
  return TRUE;
}

HDC CDC::Detach() {
  HDC hDC = m_hDC;
  m_hDC = m_hAttribDC = nullptr;
  return hDC;
}

// A null pDC asks for a memory DC compatible with the screen.
BOOL CDC::CreateCompatibleDC(CDC* pDC) {
  return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr));
}

BOOL CDC::DeleteDC() {
  if (m_hDC == nullptr) return FALSE;
  return ::DeleteDC(Detach());
}

int CDC::SaveDC() { return ::SaveDC(m_hDC); }
BOOL CDC::RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }
HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) { return ::SelectObject(m_hDC, hObject); }

// This and the next three overloads return a wrapper for the object that was selected before. Keep
// it and select it back before the new object is deleted; if it came from the temporary table, do
// not store it for longer use.
CFont* CDC::SelectObject(CFont* pFont) {
  return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, pFont->GetSafeHandle())));
}
CBrush* CDC::SelectObject(CBrush* pBrush) {
  return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, pBrush->GetSafeHandle())));
}
CPen* CDC::SelectObject(CPen* pPen) {
  return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pPen->GetSafeHandle())));
}
CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
  return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, pBitmap->GetSafeHandle())));
}
CGdiObject* CDC::SelectStockObject(int nIndex) {
  return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(nIndex)));
}

COLORREF CDC::SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
COLORREF CDC::SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
int CDC::SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) {
  ::FillRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->GetSafeHandle()));
}

// An opaque text call with no characters paints just the rectangle in the background colour, so no
// brush has to be created. The DC's own background colour is put back afterwards.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
  COLORREF old = ::SetBkColor(m_hDC, clr);
  ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
  ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
  // The size is added to the origin without reordering, so a negative cx or cy reaches back from x
  // or y. Draw3dRect uses this.
  RECT rect = {x, y, x + cx, y + cy};
  FillSolidRect(&rect, clr);
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
BOOL CDC::Rectangle(LPCRECT lpRect) {
  return ::Rectangle(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

CPoint CDC::MoveTo(int x, int y) {
  // Stays (0, 0) if the call fails, so the caller gets that point instead of an undefined one.
  POINT pt = {0, 0};
  ::MoveToEx(m_hDC, x, y, &pt);
  return CPoint(pt);
}

BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  int x = lpRect->left, y = lpRect->top;
  int cx = lpRect->right - x, cy = lpRect->bottom - y;
  // For the rectangle (10, 20)-(50, 40), cx is 40 and cy is 20. The top strip covers x 10 to 48
  // and the left strip y 20 to 38, leaving the last pixel of each to the other colour.
  FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
  FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
  // Width -1 from x 50 means the column at x 49; likewise the next call covers the row at y 39.
  // Together they own the top right, bottom right and bottom left corners.
  FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
  FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) {
  return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags);
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                 DWORD dwRop) {
  return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, dwRop);
}

int CDC::DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
  return ::DrawTextA(m_hDC, lpszString, nCount, lpRect, nFormat);
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat) {
  // The explicit length spares DrawTextA from searching for the terminator.
  return ::DrawTextA(m_hDC, str, str.GetLength(), lpRect, nFormat);
}

BOOL CDC::TextOut(int x, int y, LPCSTR lpszString, int nCount) {
  return ::TextOutA(m_hDC, x, y, lpszString, nCount);
}

BOOL CDC::TextOut(int x, int y, const CString& str) {
  return ::TextOutA(m_hDC, x, y, str, str.GetLength());
}

CSize CDC::GetTextExtent(LPCSTR lpszString, int nCount) const {
  // Measures with the font selected in the attribute DC. The size stays (0, 0) if the call fails.
  SIZE size = {0, 0};
  ::GetTextExtentPoint32A(m_hAttribDC, lpszString, nCount, &size);
  return CSize(size);
}

CSize CDC::GetTextExtent(const CString& str) const { return GetTextExtent(str, str.GetLength()); }

int CDC::GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hAttribDC, nIndex); }

// --- paint, client and window DCs

IMPLEMENT_DYNAMIC(CPaintDC, CDC)

CPaintDC::CPaintDC(CWnd* pWnd) : m_ps(), m_hWnd(pWnd->GetSafeHwnd()) {
  // If BeginPaint fails, Attach refuses the null handle, m_hDC stays null and the destructor skips
  // EndPaint.
  Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC() {
  if (m_hDC != nullptr) {
    ::EndPaint(m_hWnd, &m_ps);
    // EndPaint has already given the DC back. Emptying the wrapper keeps the base destructor from
    // calling DeleteDC on it.
    Detach();
  }
}

IMPLEMENT_DYNAMIC(CClientDC, CDC)

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd()) { Attach(::GetDC(m_hWnd)); }

CClientDC::~CClientDC() {
  // Detach hands over the handle and empties the wrapper in one step, so the base destructor finds
  // nothing to delete. The window must be the one GetDC was called with, hence m_hWnd.
  if (m_hDC != nullptr) ::ReleaseDC(m_hWnd, Detach());
}

IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd()) { Attach(::GetWindowDC(m_hWnd)); }

CWindowDC::~CWindowDC() {
  // As for CClientDC: a window DC is released, not deleted.
  if (m_hDC != nullptr) ::ReleaseDC(m_hWnd, Detach());
}
