// Windows, dialogs, controls, data exchange, the application and threads.
#pragma once

#include "afx.h"
#include "afxmsg_.h"

#include <ole2.h>

class CCmdTarget;
class CWnd;
class CDialog;
class CDC;
class CFont;
class CScrollBar;
class CWinThread;
class CWinApp;
class CDataExchange;
class COleControlSite;
class COleControlContainer;
class COccManager;
class CFile;
struct AFX_EVENTSINKMAP;
struct CCreateContext;
struct AFX_CMDHANDLERINFO;

// ---------------------------------------------------------------------------
// Geometry

class CSize : public SIZE {
 public:
  CSize() { cx = cy = 0; }
  CSize(int initCX, int initCY) { cx = initCX; cy = initCY; }
  CSize(SIZE initSize) { cx = initSize.cx; cy = initSize.cy; }
  bool operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
  bool operator!=(SIZE size) const { return !(*this == size); }
};

class CPoint : public POINT {
 public:
  CPoint() { x = y = 0; }
  CPoint(int initX, int initY) { x = initX; y = initY; }
  CPoint(POINT initPt) { x = initPt.x; y = initPt.y; }
  // From a message's lParam (signed coordinates).
  explicit CPoint(LPARAM dwPoint) {
    x = static_cast<short>(LOWORD(dwPoint));
    y = static_cast<short>(HIWORD(dwPoint));
  }
  void Offset(int xOffset, int yOffset) { x += xOffset; y += yOffset; }
  bool operator==(POINT point) const { return x == point.x && y == point.y; }
  bool operator!=(POINT point) const { return !(*this == point); }
  CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
  CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
  CSize operator-(POINT point) const { return CSize(x - point.x, y - point.y); }
};

class CRect : public RECT {
 public:
  CRect() { left = top = right = bottom = 0; }
  CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
  CRect(const RECT& srcRect) { ::CopyRect(this, &srcRect); }
  CRect(LPCRECT lpSrcRect) { ::CopyRect(this, lpSrcRect); }
  CRect(POINT point, SIZE size) {
    left = point.x; top = point.y; right = left + size.cx; bottom = top + size.cy;
  }
  CRect(POINT topLeft, POINT bottomRight) {
    left = topLeft.x; top = topLeft.y; right = bottomRight.x; bottom = bottomRight.y;
  }

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(this); }
  CPoint& BottomRight() { return *(reinterpret_cast<CPoint*>(this) + 1); }
  const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(this); }
  const CPoint& BottomRight() const { return *(reinterpret_cast<const CPoint*>(this) + 1); }
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }
  BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
  BOOL IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
  BOOL PtInRect(POINT point) const { return ::PtInRect(this, point); }
  void SetRect(int x1, int y1, int x2, int y2) { ::SetRect(this, x1, y1, x2, y2); }
  void SetRectEmpty() { ::SetRectEmpty(this); }
  void CopyRect(LPCRECT lpSrcRect) { ::CopyRect(this, lpSrcRect); }
  BOOL EqualRect(LPCRECT lpRect) const { return ::EqualRect(this, lpRect); }
  void InflateRect(int x, int y) { ::InflateRect(this, x, y); }
  void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
  void DeflateRect(int x, int y) { ::InflateRect(this, -x, -y); }
  void DeflateRect(int l, int t, int r, int b) { left += l; top += t; right -= r; bottom -= b; }
  void OffsetRect(int x, int y) { ::OffsetRect(this, x, y); }
  void OffsetRect(POINT point) { ::OffsetRect(this, point.x, point.y); }
  void NormalizeRect() {
    if (left > right) { int t = left; left = right; right = t; }
    if (top > bottom) { int t = top; top = bottom; bottom = t; }
  }
  BOOL IntersectRect(LPCRECT r1, LPCRECT r2) { return ::IntersectRect(this, r1, r2); }
  BOOL UnionRect(LPCRECT r1, LPCRECT r2) { return ::UnionRect(this, r1, r2); }
  bool operator==(const RECT& rect) const { return ::EqualRect(this, &rect) != FALSE; }
  bool operator!=(const RECT& rect) const { return !(*this == rect); }
};

// ---------------------------------------------------------------------------
// GDI wrappers. FromHandle gives a temporary wrapper (see CWnd::FromHandle
// for its lifetime); an owned object deletes its handle when destroyed.

class AFX_API CGdiObject : public CObject {
  DECLARE_DYNCREATE(CGdiObject)
 public:
  CGdiObject();
  ~CGdiObject() override;

  static CGdiObject* FromHandle(HGDIOBJ hObject);
  HGDIOBJ GetSafeHandle() const;
  operator HGDIOBJ() const { return m_hObject; }
  BOOL Attach(HGDIOBJ hObject);
  HGDIOBJ Detach();
  BOOL DeleteObject();
  int GetObject(int nCount, LPVOID lpObject) const;

  HGDIOBJ m_hObject;
};

class AFX_API CFont : public CGdiObject {
  DECLARE_DYNCREATE(CFont)
 public:
  CFont();
  ~CFont() override;
  static CFont* FromHandle(HFONT hFont);
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }
  BOOL CreateFontIndirect(const LOGFONTA* lpLogFont);
  BOOL CreatePointFont(int nPointSize, LPCSTR lpszFaceName, CDC* pDC = nullptr);
  int GetLogFont(LOGFONTA* pLogFont) const;
};

class AFX_API CBrush : public CGdiObject {
  DECLARE_DYNCREATE(CBrush)
 public:
  CBrush();
  explicit CBrush(COLORREF crColor);
  ~CBrush() override;
  static CBrush* FromHandle(HBRUSH hBrush);
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
  BOOL CreateSolidBrush(COLORREF crColor);
  BOOL CreateSysColorBrush(int nIndex);
};

class AFX_API CPen : public CGdiObject {
  DECLARE_DYNCREATE(CPen)
 public:
  CPen();
  CPen(int nPenStyle, int nWidth, COLORREF crColor);
  ~CPen() override;
  static CPen* FromHandle(HPEN hPen);
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }
  BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
};

class AFX_API CBitmap : public CGdiObject {
  DECLARE_DYNCREATE(CBitmap)
 public:
  CBitmap();
  ~CBitmap() override;
  static CBitmap* FromHandle(HBITMAP hBitmap);
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
  // Loads through the resource chain.
  BOOL LoadBitmap(UINT nIDResource);
  BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
};

class AFX_API CDC : public CObject {
  DECLARE_DYNCREATE(CDC)
 public:
  CDC();
  ~CDC() override;

  static CDC* FromHandle(HDC hDC);
  HDC GetSafeHdc() const;
  operator HDC() const { return m_hDC; }
  BOOL Attach(HDC hDC);
  HDC Detach();
  BOOL CreateCompatibleDC(CDC* pDC);
  BOOL DeleteDC();

  int SaveDC();
  BOOL RestoreDC(int nSavedDC);
  HGDIOBJ SelectObject(HGDIOBJ hObject);
  CFont* SelectObject(CFont* pFont);
  CBrush* SelectObject(CBrush* pBrush);
  CPen* SelectObject(CPen* pPen);
  CBitmap* SelectObject(CBitmap* pBitmap);
  CGdiObject* SelectStockObject(int nIndex);
  COLORREF SetBkColor(COLORREF crColor);
  COLORREF SetTextColor(COLORREF crColor);
  int SetBkMode(int nBkMode);
  COLORREF GetPixel(int x, int y) const;
  COLORREF SetPixel(int x, int y, COLORREF crColor);

  void FillRect(LPCRECT lpRect, CBrush* pBrush);
  void FillSolidRect(LPCRECT lpRect, COLORREF clr);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
  BOOL Rectangle(int x1, int y1, int x2, int y2);
  BOOL Rectangle(LPCRECT lpRect);
  CPoint MoveTo(int x, int y);
  BOOL LineTo(int x, int y);
  void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
  BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags);
  BOOL DrawIcon(int x, int y, HICON hIcon);
  BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
  int DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
  int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);
  BOOL TextOut(int x, int y, LPCSTR lpszString, int nCount);
  BOOL TextOut(int x, int y, const CString& str);
  CSize GetTextExtent(LPCSTR lpszString, int nCount) const;
  CSize GetTextExtent(const CString& str) const;
  int GetDeviceCaps(int nIndex) const;

  HDC m_hDC;
  HDC m_hAttribDC;
};

class AFX_API CPaintDC : public CDC {
  DECLARE_DYNAMIC(CPaintDC)
 public:
  explicit CPaintDC(CWnd* pWnd);
  ~CPaintDC() override;
  PAINTSTRUCT m_ps;

 protected:
  HWND m_hWnd;
};

class AFX_API CClientDC : public CDC {
  DECLARE_DYNAMIC(CClientDC)
 public:
  explicit CClientDC(CWnd* pWnd);
  ~CClientDC() override;

 protected:
  HWND m_hWnd;
};

class AFX_API CWindowDC : public CDC {
  DECLARE_DYNAMIC(CWindowDC)
 public:
  explicit CWindowDC(CWnd* pWnd);
  ~CWindowDC() override;

 protected:
  HWND m_hWnd;
};

// ---------------------------------------------------------------------------
// Command targets

class AFX_API CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
 public:
  CCmdTarget();
  ~CCmdTarget() override;

  // Routes a command or notification through this object's message map.
  // nCode is the notification code in its low word and the message
  // (0 for WM_COMMAND, WM_NOTIFY, or a reflected message) in its high word.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

  // The wait cursor, through the application's DoWaitCursor when there is
  // an application object.
  void BeginWaitCursor();
  void EndWaitCursor();
  void RestoreWaitCursor();

  // Routes an event of the hosted control nCtlID through this object's
  // event-sink map (afxdisp.h). FALSE when no entry matches; otherwise
  // *phr gets the handler's result (DISP_E_* for arguments that do not fit).
  virtual BOOL OnEvent(UINT nCtlID, DISPID dispid, DISPPARAMS* pDispParams, HRESULT* phr);

 protected:
  // Finds the entry of a plain window message in the map chain.
  static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMsg);

  // The root of every event-sink map: no entries, no base.
  static const AFX_EVENTSINKMAP* GetThisEventSinkMap();
  virtual const AFX_EVENTSINKMAP* GetEventSinkMap() const;

  DECLARE_MESSAGE_MAP()
};

// Handed to an ON_NOTIFY handler through OnCmdMsg's pExtra.
struct AFX_NOTIFY {
  LRESULT* pResult;
  NMHDR* pNMHDR;
};

struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
  AFX_PMSG pmf;
};

class AFX_API CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  void Restore();

 private:
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
};

// ---------------------------------------------------------------------------
// CWnd

// CWnd::m_nFlags
enum : UINT {
  WF_CONTINUEMODAL = 0x0002,  // a modal loop runs for this window
  WF_MODALLOOP = 0x0004,      // the window is in its modal loop
  WF_SUBCLASSED = 0x0100,     // the class library's subclass proc is on the window
  WF_TEMPORARY = 0x0200,      // a temporary wrapper from FromHandle
  WF_ANSIWINDOW = 0x0400,     // the window's own procedure is an ANSI one
};

class AFX_API CWnd : public CCmdTarget {
  DECLARE_DYNCREATE(CWnd)
 public:
  CWnd();
  // Destroys a window that still exists (the object is detached first, so
  // it sees none of the destruction's messages).
  ~CWnd() override;

  HWND m_hWnd;

  // --- handles and the handle maps
  // Null for a null object or a window-less one.
  HWND GetSafeHwnd() const;
  operator HWND() const { return m_hWnd; }
  // The permanent object of a window, else a temporary wrapper of this
  // thread. Temporary wrappers made while a message is dispatched are freed
  // when that dispatch returns; those made outside any dispatch live until
  // DeleteTempMap, the thread's message loop (CWinThread::Run) or the
  // thread's end. Never keep one beyond the handler that got it.
  static CWnd* FromHandle(HWND hWnd);
  // The permanent object of a window or null; any thread may ask.
  static CWnd* FromHandlePermanent(HWND hWnd);
  // Frees this thread's temporary wrappers made outside any dispatch.
  static void DeleteTempMap();
  // Enters the permanent map without taking the window's messages.
  BOOL Attach(HWND hWndNew);
  HWND Detach();
  // Enters the permanent map and takes the window's messages, as one layer
  // of the window's subclass chain.
  BOOL SubclassWindow(HWND hWnd);
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
  HWND UnsubclassWindow();
  // Called before the object takes a window's messages (subclassing or
  // creation).
  virtual void PreSubclassWindow();

  // --- creation and destruction
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  // A null class name uses the class library's default window class.
  BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                LPVOID lpParam = nullptr);
  BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
  virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                      const RECT& rect, CWnd* pParentWnd, UINT nID,
                      CCreateContext* pContext = nullptr);
  virtual BOOL DestroyWindow();

  // --- messages
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  // The message this thread is dispatching, or null.
  static const MSG* GetCurrentMessage();

  // --- window state
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  int GetDlgCtrlID() const;
  int SetDlgCtrlID(int nID);
  void SetWindowText(LPCSTR lpszString);
  int GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const;
  void GetWindowText(CString& rString) const;
  int GetWindowTextLength() const;
  void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
  CFont* GetFont() const;
  HICON SetIcon(HICON hIcon, BOOL bBigIcon);
  HICON GetIcon(BOOL bBigIcon) const;
  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL ShowWindow(int nCmdShow);
  BOOL IsWindowVisible() const;
  BOOL IsIconic() const;
  BOOL IsZoomed() const;
  BOOL IsChild(const CWnd* pWnd) const;

  // --- geometry
  void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
  void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
  BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
  void GetClientRect(LPRECT lpRect) const;
  void GetWindowRect(LPRECT lpRect) const;
  void ScreenToClient(LPPOINT lpPoint) const;
  void ScreenToClient(LPRECT lpRect) const;
  void ClientToScreen(LPPOINT lpPoint) const;
  void ClientToScreen(LPRECT lpRect) const;
  void CenterWindow(CWnd* pAlternateOwner = nullptr);

  // --- painting
  void Invalidate(BOOL bErase = TRUE);
  void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
  void ValidateRect(LPCRECT lpRect);
  void UpdateWindow();
  BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, HRGN hrgnUpdate = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  void SetRedraw(BOOL bRedraw = TRUE);
  CDC* GetDC();
  CDC* GetWindowDC();
  int ReleaseDC(CDC* pDC);

  // --- focus, activation, relatives (temporary or permanent objects)
  CWnd* SetFocus();
  static CWnd* GetFocus();
  static CWnd* GetActiveWindow();
  CWnd* SetActiveWindow();
  BOOL SetForegroundWindow();
  static CWnd* GetCapture();
  CWnd* SetCapture();
  static CWnd* GetDesktopWindow();
  CWnd* GetParent() const;
  CWnd* SetParent(CWnd* pWndNewParent);
  CWnd* GetOwner() const;
  CWnd* GetTopLevelParent() const;
  CWnd* GetWindow(UINT nCmd) const;
  CWnd* GetDlgItem(int nID) const;
  void GetDlgItem(int nID, HWND* phWnd) const;
  CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
  CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;

  // --- timers
  UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse,
                    void(CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD) = nullptr);
  BOOL KillTimer(UINT_PTR nIDEvent);

  // --- dialog items
  void CheckDlgButton(int nIDButton, UINT nCheck);
  UINT IsDlgButtonChecked(int nIDButton) const;
  void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
  // The checked button's id, or 0.
  int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;
  void SetDlgItemText(int nID, LPCSTR lpszString);
  int GetDlgItemText(int nID, LPSTR lpStr, int nMaxCount) const;
  int GetDlgItemText(int nID, CString& rString) const;
  void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
  UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
  LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

  // --- message boxes; a null caption gives the application's name
  int MessageBox(LPCSTR lpszText, LPCSTR lpszCaption = nullptr, UINT nType = MB_OK);

  // --- hosted controls (afxdisp.h)
  // Creates a COM control (in-process, by class id, a "{CLSID}" string or
  // a ProgID) as a windowed child of pParentWnd at rect (pixels) with the
  // id, and binds this object to the control's window and its site.
  // pPersist is not supported: the control starts with InitNew.
  BOOL CreateControl(REFCLSID clsid, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                     CWnd* pParentWnd, UINT nID, CFile* pPersist = nullptr,
                     BOOL bStorage = FALSE, BSTR bstrLicKey = nullptr);
  BOOL CreateControl(LPCSTR pszClass, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                     CWnd* pParentWnd, UINT nID, CFile* pPersist = nullptr,
                     BOOL bStorage = FALSE, BSTR bstrLicKey = nullptr);
  // The hosted control's object (not AddRef'd), or null.
  IUnknown* GetControlUnknown();
  // Calls the hosted control's IDispatch. pbParamInfo lists the argument
  // types (VTS_*, null for none); the arguments follow. vtRet/pvRet take
  // the result: VT_EMPTY (none), VT_I2 short*, VT_I4 long*, VT_R4 float*,
  // VT_R8 double*, VT_BOOL BOOL*, VT_BSTR CString*, VT_VARIANT VARIANT*,
  // VT_DISPATCH IDispatch**, VT_UNKNOWN IUnknown** (AddRef'd). A failure
  // throws COleDispatchException* (DISP_E_EXCEPTION) or COleException*.
  // Without a hosted control it does nothing.
  void InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                    const BYTE* pbParamInfo, ...);
  void InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                     const BYTE* pbParamInfo, va_list argList);
  // A property put (one argument of type vtProp) and a property get.
  void SetProperty(DISPID dwDispID, VARTYPE vtProp, ...);
  void GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const;

  // --- data exchange
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
  virtual void DoDataExchange(CDataExchange* pDX);

  // --- owner helpers
  // The window a modal window should be owned by (as the dialog's DoModal
  // and message boxes find it); *pWndTop gets a top-level window that was
  // disabled for it, or null.
  static HWND GetSafeOwner_(HWND hWndParent, HWND* pWndTop);
  static CWnd* GetSafeOwner(CWnd* pParent = nullptr, HWND* pWndTop = nullptr);

  // --- modal loops
  int RunModalLoop(DWORD dwFlags = 0);
  virtual BOOL ContinueModal();
  virtual void EndModalLoop(int nResult);

  // Registers (once) and names the class library's default window class.
  static LPCSTR GetDefaultClassName();

  // Offers the message to PreTranslateMessage of each permanent object from
  // the message's window up to hWndStop (or the top-level window).
  static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);

  UINT m_nFlags;
  // Control containment (hosted COM controls): null for windows that are
  // neither a hosted control nor a container.
  COleControlSite* m_pCtrlSite;
  COleControlContainer* m_pCtrlCont;

 protected:
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // The next layer of the window's procedure.
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // A message of this window's parent about this control; TRUE when the
  // control handled it (then the parent does not).
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  static BOOL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = nullptr);
  // Called after the window is gone and the object detached; the object may
  // delete itself here.
  virtual void PostNcDestroy();
  // Passes the message being dispatched to the next layer of the window.
  LRESULT Default();

  // Default handlers: each passes the message on (Default()).
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnDestroy();
  // Passes WM_NCDESTROY on, detaches the object, then PostNcDestroy.
  afx_msg void OnNcDestroy();
  // A child's WM_HELP goes on to its parent.
  afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg void OnClose();
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnCancelMode();
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
  afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
  afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
  afx_msg void OnCaptureChanged(CWnd* pWnd);

  // Creates the window of a dialog template; the template passes through
  // the class library's template preparation first.
  BOOL CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst);

  int m_nModalResult;

  DECLARE_MESSAGE_MAP()

 private:
  friend struct AfxWndInternals;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;
};

// ---------------------------------------------------------------------------
// Dialogs

class AFX_API CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  CDialog();
  explicit CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // Modeless or child creation. The template is found through the resource
  // chain, in the thread's language first; the window is created with the
  // instance of the module that holds the template.
  virtual BOOL Create(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr,
                              HINSTANCE hInst = nullptr);
  BOOL InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = nullptr);

  // Runs the dialog modally: its owner is disabled while it runs. The
  // EndDialog code, or -1 when the template is missing or creation fails.
  virtual INT_PTR DoModal();
  void EndDialog(int nResult);

  void MapDialogRect(LPRECT lpRect) const;
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* pWndCtrl);
  void SetDefID(UINT nID);
  DWORD GetDefID() const;

  virtual BOOL OnInitDialog();
  BOOL PreTranslateMessage(MSG* pMsg) override;

  LPCSTR m_lpszTemplateName;  // a name or MAKEINTRESOURCE id
  UINT m_nIDHelp;
  LPCDLGTEMPLATE m_lpDialogTemplate;
  CWnd* m_pParentWnd;
  HWND m_hWndTop;

 protected:
  virtual void OnOK();
  virtual void OnCancel();
  // Called at WM_INITDIALOG before OnInitDialog.
  virtual void PreInitDialog();

  afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()
};

// ---------------------------------------------------------------------------
// Controls. Each operation checks that the control's window exists; on a
// missing window it reports the failed check and returns 0 or nothing.

class AFX_API CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)
 public:
  CStatic();
  ~CStatic() override;
  BOOL Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
              UINT nID = 0xffff);
  // Each returns the previous image.
  HICON SetIcon(HICON hIcon);
  HICON GetIcon() const;
  HBITMAP SetBitmap(HBITMAP hBitmap);
  HBITMAP GetBitmap() const;
};

class AFX_API CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)
 public:
  CButton();
  ~CButton() override;
  BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  UINT GetState() const;
  void SetState(BOOL bHighlight);
  int GetCheck() const;
  void SetCheck(int nCheck);
  UINT GetButtonStyle() const;
  void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
  // Each returns the previous image.
  HICON SetIcon(HICON hIcon);
  HICON GetIcon() const;
  HBITMAP SetBitmap(HBITMAP hBitmap);
  HBITMAP GetBitmap() const;
  // An owner-drawn button's painting (WM_DRAWITEM reflected to the button).
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class AFX_API CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)
 public:
  CEdit();
  ~CEdit() override;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  BOOL CanUndo() const;
  int GetLineCount() const;
  BOOL GetModify() const;
  void SetModify(BOOL bModified = TRUE);
  DWORD GetSel() const;
  void GetSel(int& nStartChar, int& nEndChar) const;
  void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
  void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
  void ReplaceSel(LPCSTR lpszNewText, BOOL bCanUndo = FALSE);
  void LimitText(int nChars = 0);
  UINT GetLimitText() const;
  // Copies a line; the buffer's first WORD must hold its size. No
  // terminator is written. The number of characters copied.
  int GetLine(int nIndex, LPSTR lpszBuffer) const;
  // Copies at most nMaxLength characters of a line (no terminator written).
  int GetLine(int nIndex, LPSTR lpszBuffer, int nMaxLength) const;
  int LineIndex(int nLine = -1) const;
  int LineLength(int nLine = -1) const;
  void LineScroll(int nLines, int nChars = 0);
  BOOL SetReadOnly(BOOL bReadOnly = TRUE);
  void SetPasswordChar(char ch);
  void Clear();
  void Copy();
  void Cut();
  void Paste();
  BOOL Undo();
};

class AFX_API CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)
 public:
  CComboBox();
  ~CComboBox() override;
  // Item operations answer CB_ERR (-1) for an index that does not exist.
  int GetCount() const;
  int GetCurSel() const;
  // -1 clears the selection.
  int SetCurSel(int nSelect);
  DWORD_PTR GetItemData(int nIndex) const;
  int SetItemData(int nIndex, DWORD_PTR dwItemData);
  // The buffer must hold GetLBTextLen + 1 characters.
  int GetLBText(int nIndex, LPSTR lpszText) const;
  void GetLBText(int nIndex, CString& rString) const;
  int GetLBTextLen(int nIndex) const;
  // The new item's index (sorted combo boxes place it by its text).
  int AddString(LPCSTR lpszString);
  void ResetContent();
};

class AFX_API CScrollBar : public CWnd {
  DECLARE_DYNAMIC(CScrollBar)
 public:
  CScrollBar();
  ~CScrollBar() override;
  int GetScrollPos() const;
  int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
  void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
};

class AFX_API CProgressCtrl : public CWnd {
  DECLARE_DYNAMIC(CProgressCtrl)
 public:
  CProgressCtrl();
  ~CProgressCtrl() override;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // 16-bit range (PBM_SETRANGE).
  void SetRange(short nLower, short nUpper);
  void SetRange32(int nLower, int nUpper);
  void GetRange(int& nLower, int& nUpper) const;
  // Each returns the previous position.
  int SetPos(int nPos);
  int OffsetPos(int nPos);
  int SetStep(int nStep);
  int StepIt();
  int GetPos() const;
  COLORREF SetBarColor(COLORREF clrBar);
  COLORREF SetBkColor(COLORREF clrNew);
};

// ---------------------------------------------------------------------------
// Menus. FromHandle and GetSubMenu give temporary wrappers (see
// CWnd::FromHandle for their lifetime); a menu attached to a permanent
// object (created, loaded or attached) is destroyed with it. Operations
// check that the menu exists.

class AFX_API CMenu : public CObject {
  DECLARE_DYNCREATE(CMenu)
 public:
  CMenu();
  ~CMenu() override;

  HMENU m_hMenu;

  // --- construction
  static CMenu* FromHandle(HMENU hMenu);
  BOOL Attach(HMENU hMenu);
  HMENU Detach();
  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  // Through the resource chain, in the thread's language first.
  BOOL LoadMenu(LPCSTR lpszResourceName);
  BOOL LoadMenu(UINT nIDResource);
  // Destroys the menu and its popups.
  BOOL DestroyMenu();

  // --- attributes
  HMENU GetSafeHmenu() const;
  operator HMENU() const { return m_hMenu; }
  // -1 (as UINT) for a missing menu.
  UINT GetMenuItemCount() const;
  UINT GetMenuItemID(int nPos) const;
  int GetMenuString(UINT nIDItem, LPSTR lpString, int nMaxCount, UINT nFlags) const;
  CMenu* GetSubMenu(int nPos) const;

  // --- operations
  BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR lpszNewItem = nullptr);
  BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0,
                  LPCSTR lpszNewItem = nullptr);
  // A popup deleted this way is destroyed; RemoveMenu keeps it. Both
  // answer FALSE and change nothing for an item that does not exist.
  BOOL DeleteMenu(UINT nPosition, UINT nFlags);
  BOOL RemoveMenu(UINT nPosition, UINT nFlags);
  // Each returns the previous state, or -1 (as UINT) for a missing item.
  UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
  UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
  BOOL SetMenuItemBitmaps(UINT nPosition, UINT nFlags, const CBitmap* pBmpUnchecked,
                          const CBitmap* pBmpChecked);
  // Tracks the popup owned by pWnd; with TPM_RETURNCMD the chosen command.
  BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);

 private:
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;
};

// ---------------------------------------------------------------------------
// Data exchange

class AFX_API CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

  // The control's window; a missing control ends the exchange (Fail).
  HWND PrepareCtrl(int nIDC);
  HWND PrepareEditCtrl(int nIDC);
  // Puts the focus back on the last prepared control and ends the exchange
  // with a CUserException.
  [[noreturn]] void Fail();

  BOOL m_bSaveAndValidate;  // TRUE: controls to members
  CWnd* m_pDlgWnd;
  HWND m_hWndLastControl;
  BOOL m_bEditLastControl;
};

// Binds a wrapper to a dialog item (subclassing it into the permanent map).
AFX_API void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
AFX_API void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
AFX_API void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
AFX_API void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
AFX_API void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
AFX_API void DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value);
AFX_API void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
AFX_API void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// value: the index of the checked button of the group starting at nIDC, -1
// for none.
AFX_API void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// Sets a window's text only when it differs (no change notification for
// an unchanged text).
AFX_API void AfxSetWindowText(HWND hWndCtrl, LPCSTR lpszNew);

// ---------------------------------------------------------------------------
// Threads and the application

typedef UINT(__cdecl* AFX_THREADPROC)(LPVOID);

class AFX_API CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)
 public:
  CWinThread();
  CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
  ~CWinThread() override;

  BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0,
                    LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
  DWORD ResumeThread();
  DWORD SuspendThread();
  int GetThreadPriority();
  BOOL SetThreadPriority(int nPriority);
  operator HANDLE() const { return m_hThread; }
  virtual CWnd* GetMainWnd();

  virtual BOOL InitInstance();
  // The message loop (for a thread without a thread function).
  virtual int Run();
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  virtual int ExitInstance();
  // Deletes the object when m_bAutoDelete is set.
  virtual void Delete();

  CWnd* m_pMainWnd;
  BOOL m_bAutoDelete;  // deleted when its thread ends
  HANDLE m_hThread;
  DWORD m_nThreadID;
  AFX_THREADPROC m_pfnThreadProc;
  LPVOID m_pThreadParams;
};

// Starts a worker thread; its CWinThread deletes itself when the thread
// ends. Null when the thread cannot be started.
AFX_API CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam,
                                   int nPriority = THREAD_PRIORITY_NORMAL, UINT nStackSize = 0,
                                   DWORD dwCreateFlags = 0,
                                   LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
AFX_API CWinThread* AfxGetThread();

class AFX_API CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)
 public:
  explicit CWinApp(LPCSTR lpszAppName = nullptr);
  ~CWinApp() override;

  virtual BOOL InitApplication();
  int ExitInstance() override;
  // nCode 1 shows the wait cursor (counted), -1 ends one, 0 shows it again.
  virtual void DoWaitCursor(int nCode);
  virtual int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt);

  HICON LoadIcon(UINT nIDResource) const;
  HICON LoadStandardIcon(LPCSTR lpszIconName) const;
  HCURSOR LoadCursor(UINT nIDResource) const;
  HCURSOR LoadStandardCursor(LPCSTR lpszCursorName) const;

  LPCSTR m_pszAppName;  // captions message boxes; null: the executable's name
  LPCSTR m_pszExeName;
  HINSTANCE m_hInstance;
  LPSTR m_lpCmdLine;
  int m_nCmdShow;
  int m_nWaitCursor;  // shown wait cursors
  HCURSOR m_hcurWaitCursorRestore;
};

// The entry of an application built on CWinApp (WinMain calls it).
AFX_API int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine,
                       int nCmdShow);

// ---------------------------------------------------------------------------
// Module state and global functions

struct AFX_MODULE_STATE {
  CWinApp* m_pCurrentWinApp;
  HINSTANCE m_hCurrentInstanceHandle;  // the application's (default: the executable)
  HINSTANCE m_hCurrentResourceHandle;  // searched first for resources
  LPCSTR m_lpszCurrentAppName;
};

AFX_API AFX_MODULE_STATE* AfxGetModuleState();
AFX_API AFX_MODULE_STATE* AfxGetStaticModuleState();
// The class library keeps one state per process; switching is not needed.
#define AFX_MANAGE_STATE(p) ((void)(p))

AFX_API CWinApp* AfxGetApp();
AFX_API CWnd* AfxGetMainWnd();
AFX_API HINSTANCE AfxGetInstanceHandle();
AFX_API HINSTANCE AfxGetResourceHandle();
AFX_API void AfxSetResourceHandle(HINSTANCE hInstResource);
// The application's name: m_pszAppName, else the executable's base name.
AFX_API LPCSTR AfxGetAppName();
// The module that holds the resource: the application's resource handle
// first, then each extension module in order; within each, the thread's
// language first, then any language. Null when none has it.
AFX_API HINSTANCE AfxFindResourceHandle(LPCSTR lpszName, LPCSTR lpszType);
// The same search; also gives the resource found.
AFX_API HRSRC AfxFindResource(LPCSTR lpszName, LPCSTR lpszType, HINSTANCE* phInstance);
// Loads a string through the chain into the buffer; its length, 0 when not
// found.
AFX_API int AfxLoadString(UINT nID, LPSTR lpszBuf, UINT nMaxBuf = 256);
// Lets dialog templates and CWnd::CreateControl host COM controls
// (afxdisp.h). Only the default manager exists: pass null.
AFX_API void AfxEnableControlContainer(COccManager* pOccManager = nullptr);
// Wait cursors shown and not yet ended (the application's count when there
// is an application).
AFX_API int AfxGetWaitCursorCount();
// Temporary objects (windows, DCs, GDI objects, menus, image lists) alive
// on this thread.
AFX_API int AfxGetTempObjectCount();
AFX_API LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr,
                                   HBRUSH hbrBackground = nullptr, HICON hIcon = nullptr);

// A real message box owned by the active modal owner and captioned with the
// application's name. Without an icon flag, MB_ICONEXCLAMATION is added.
AFX_API int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
AFX_API int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));

// Test seams.
extern "C" {
// The next AfxBeginThread (or CWinThread::CreateThread) fails.
AFX_API void AfxTestFailNextThreadStart();
// The next dialog creation (Create, CreateIndirect, DoModal) fails, so
// DoModal returns -1.
AFX_API void AfxTestFailNextDialogCreate();
// The next AfxInitExtensionModule fails.
AFX_API void AfxTestFailNextExtensionModuleInit();
}
