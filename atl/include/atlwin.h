// Window wrapper, message maps and window subclassing.
//
// CWindowImpl<T> attaches to an existing window with SubclassWindow and
// sees its messages through T's message map:
//
//   class CHook : public CWindowImpl<CHook> {
//   public:
//     BEGIN_MSG_MAP(CHook)
//       MESSAGE_HANDLER(WM_NCHITTEST, OnNcHitTest)
//     END_MSG_MAP()
//     LRESULT OnNcHitTest(UINT, WPARAM, LPARAM, BOOL& bHandled);
//   };
//
// Subclassing goes through the class library's layer chain (afxlayers.h),
// which the class library's own windows use too, so any number of layers
// share a window and come off in any order; the last one off restores the
// window's own procedure. String messages reach message maps in the
// window's own character set (IsWindowUnicode), whatever the sender used.
#pragma once

#include "atlbase.h"

#include <afxlayers.h>
#include <commctrl.h>

// ---------------------------------------------------------------------------
// Window traits: the styles a window class asks for.

template <DWORD t_dwStyle = 0, DWORD t_dwExStyle = 0>
class CWinTraits {
public:
  static DWORD GetWndStyle(DWORD dwStyle) noexcept {
    return dwStyle == 0 ? t_dwStyle : dwStyle;
  }
  static DWORD GetWndExStyle(DWORD dwExStyle) noexcept {
    return dwExStyle == 0 ? t_dwExStyle : dwExStyle;
  }
};

typedef CWinTraits<WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0>
    CControlWinTraits;

// ---------------------------------------------------------------------------
// CWindow: a window handle with one-line wrappers. It owns nothing.

class CWindow {
public:
  // Construction
  CWindow(HWND hWnd = nullptr) noexcept : m_hWnd(hWnd) {}
  CWindow& operator=(HWND hWnd) noexcept {
    m_hWnd = hWnd;
    return *this;
  }
  void Attach(HWND hWndNew) noexcept {
    ATLASSERT(m_hWnd == nullptr);
    m_hWnd = hWndNew;
  }
  HWND Detach() noexcept {
    HWND hWnd = m_hWnd;
    m_hWnd = nullptr;
    return hWnd;
  }
  BOOL DestroyWindow() noexcept {
    ATLASSERT(::IsWindow(m_hWnd));
    if (!::DestroyWindow(m_hWnd)) return FALSE;
    m_hWnd = nullptr;
    return TRUE;
  }

  // Attributes
  operator HWND() const noexcept { return m_hWnd; }
  BOOL IsWindow() const noexcept { return ::IsWindow(m_hWnd); }
  int GetDlgCtrlID() const noexcept {
    ATLASSERT(::IsWindow(m_hWnd));
    return ::GetDlgCtrlID(m_hWnd);
  }
  int SetDlgCtrlID(int id) noexcept {
    ATLASSERT(::IsWindow(m_hWnd));
    return static_cast<int>(::SetWindowLongPtr(m_hWnd, GWLP_ID, id));
  }
  CWindow GetParent() const noexcept {
    ATLASSERT(::IsWindow(m_hWnd));
    return CWindow(::GetParent(m_hWnd));
  }
  CWindow GetDlgItem(int id) const noexcept {
    ATLASSERT(::IsWindow(m_hWnd));
    return CWindow(::GetDlgItem(m_hWnd, id));
  }
  DWORD GetStyle() const noexcept {
    ATLASSERT(::IsWindow(m_hWnd));
    return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_STYLE));
  }
  DWORD GetExStyle() const noexcept {
    ATLASSERT(::IsWindow(m_hWnd));
    return static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_EXSTYLE));
  }
  int GetWindowTextLength() const noexcept {
    ATLASSERT(::IsWindow(m_hWnd));
    return ::GetWindowTextLength(m_hWnd);
  }
  int GetWindowText(LPSTR text, int maxCount) const noexcept {
    ATLASSERT(::IsWindow(m_hWnd));
    return ::GetWindowText(m_hWnd, text, maxCount);
  }
  BOOL SetWindowText(LPCSTR text) noexcept {
    ATLASSERT(::IsWindow(m_hWnd));
    return ::SetWindowText(m_hWnd, text);
  }
  BOOL GetClientRect(LPRECT rect) const noexcept {
    ATLASSERT(::IsWindow(m_hWnd));
    return ::GetClientRect(m_hWnd, rect);
  }
  BOOL GetWindowRect(LPRECT rect) const noexcept {
    ATLASSERT(::IsWindow(m_hWnd));
    return ::GetWindowRect(m_hWnd, rect);
  }
  BOOL IsWindowVisible() const noexcept {
    ATLASSERT(::IsWindow(m_hWnd));
    return ::IsWindowVisible(m_hWnd);
  }
  BOOL IsWindowEnabled() const noexcept {
    ATLASSERT(::IsWindow(m_hWnd));
    return ::IsWindowEnabled(m_hWnd);
  }

  // Operations
  LRESULT SendMessage(UINT message, WPARAM wParam = 0,
                      LPARAM lParam = 0) const noexcept {
    ATLASSERT(::IsWindow(m_hWnd));
    return ::SendMessage(m_hWnd, message, wParam, lParam);
  }
  BOOL PostMessage(UINT message, WPARAM wParam = 0,
                   LPARAM lParam = 0) const noexcept {
    ATLASSERT(::IsWindow(m_hWnd));
    return ::PostMessage(m_hWnd, message, wParam, lParam);
  }
  BOOL ShowWindow(int cmdShow) noexcept {
    ATLASSERT(::IsWindow(m_hWnd));
    return ::ShowWindow(m_hWnd, cmdShow);
  }
  BOOL EnableWindow(BOOL enable = TRUE) noexcept {
    ATLASSERT(::IsWindow(m_hWnd));
    return ::EnableWindow(m_hWnd, enable);
  }
  BOOL SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy,
                    UINT flags) noexcept {
    ATLASSERT(::IsWindow(m_hWnd));
    return ::SetWindowPos(m_hWnd, insertAfter, x, y, cx, cy, flags);
  }
  BOOL MoveWindow(int x, int y, int width, int height,
                  BOOL repaint = TRUE) noexcept {
    ATLASSERT(::IsWindow(m_hWnd));
    return ::MoveWindow(m_hWnd, x, y, width, height, repaint);
  }
  CWindow SetFocus() noexcept {
    ATLASSERT(::IsWindow(m_hWnd));
    return CWindow(::SetFocus(m_hWnd));
  }
  void SetRedraw(BOOL redraw = TRUE) noexcept {
    ATLASSERT(::IsWindow(m_hWnd));
    ::SendMessage(m_hWnd, WM_SETREDRAW, redraw, 0);
  }
  BOOL Invalidate(BOOL erase = TRUE) noexcept {
    ATLASSERT(::IsWindow(m_hWnd));
    return ::InvalidateRect(m_hWnd, nullptr, erase);
  }
  BOOL InvalidateRect(LPCRECT rect, BOOL erase = TRUE) noexcept {
    ATLASSERT(::IsWindow(m_hWnd));
    return ::InvalidateRect(m_hWnd, rect, erase);
  }
  BOOL UpdateWindow() noexcept {
    ATLASSERT(::IsWindow(m_hWnd));
    return ::UpdateWindow(m_hWnd);
  }
  HDC GetDC() noexcept {
    ATLASSERT(::IsWindow(m_hWnd));
    return ::GetDC(m_hWnd);
  }
  int ReleaseDC(HDC dc) noexcept {
    ATLASSERT(::IsWindow(m_hWnd));
    return ::ReleaseDC(m_hWnd, dc);
  }
  HDC BeginPaint(LPPAINTSTRUCT paint) noexcept {
    ATLASSERT(::IsWindow(m_hWnd));
    return ::BeginPaint(m_hWnd, paint);
  }
  void EndPaint(LPPAINTSTRUCT paint) noexcept {
    ATLASSERT(::IsWindow(m_hWnd));
    ::EndPaint(m_hWnd, paint);
  }
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse,
                    TIMERPROC proc = nullptr) noexcept {
    ATLASSERT(::IsWindow(m_hWnd));
    return ::SetTimer(m_hWnd, id, elapse, proc);
  }
  BOOL KillTimer(UINT_PTR id) noexcept {
    ATLASSERT(::IsWindow(m_hWnd));
    return ::KillTimer(m_hWnd, id);
  }
  BOOL ScreenToClient(LPPOINT point) const noexcept {
    ATLASSERT(::IsWindow(m_hWnd));
    return ::ScreenToClient(m_hWnd, point);
  }
  BOOL ClientToScreen(LPPOINT point) const noexcept {
    ATLASSERT(::IsWindow(m_hWnd));
    return ::ClientToScreen(m_hWnd, point);
  }

  HWND m_hWnd;
};

// ---------------------------------------------------------------------------
// Message maps

class CMessageMap {
public:
  // True when the map handled the message; its result is then in lResult.
  virtual BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam,
                                    LPARAM lParam, LRESULT& lResult,
                                    DWORD dwMsgMapID = 0) = 0;

protected:
  ~CMessageMap() = default;
};

inline bool AtlIsMessageInRange(UINT uMsg, UINT first, UINT last) noexcept {
  return uMsg >= first && uMsg <= last;
}

// Handlers: LRESULT Handler(UINT uMsg, WPARAM, LPARAM, BOOL& bHandled).
// bHandled comes in TRUE; a handler that sets it FALSE passes the message on
// to the next entry and finally to the former window procedure.
#define BEGIN_MSG_MAP(theClass)                                              \
public:                                                                      \
  BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam,             \
                            LPARAM lParam, LRESULT& lResult,                 \
                            DWORD dwMsgMapID = 0) {                          \
    (void)hWnd;                                                              \
    (void)uMsg;                                                              \
    (void)wParam;                                                            \
    (void)lParam;                                                            \
    (void)lResult;                                                           \
    BOOL bHandled = TRUE;                                                    \
    (void)bHandled;                                                          \
    switch (dwMsgMapID) {                                                    \
    case 0:

// Starts the alternate map `msgMapID`.
#define ALT_MSG_MAP(msgMapID)                                                \
  break;                                                                     \
  case msgMapID:

#define MESSAGE_HANDLER(msg, func)                                           \
  if (uMsg == (msg)) {                                                       \
    bHandled = TRUE;                                                         \
    lResult = func(uMsg, wParam, lParam, bHandled);                          \
    if (bHandled) return TRUE;                                               \
  }

#define MESSAGE_RANGE_HANDLER(msgFirst, msgLast, func)                       \
  if (AtlIsMessageInRange(uMsg, (msgFirst), (msgLast))) {                    \
    bHandled = TRUE;                                                         \
    lResult = func(uMsg, wParam, lParam, bHandled);                          \
    if (bHandled) return TRUE;                                               \
  }

// The base class's map 0.
#define CHAIN_MSG_MAP(theChainClass)                                         \
  if (theChainClass::ProcessWindowMessage(hWnd, uMsg, wParam, lParam,        \
                                          lResult))                          \
    return TRUE;

// Map 0 of a member object that has a message map.
#define CHAIN_MSG_MAP_MEMBER(theChainMember)                                 \
  if ((theChainMember).ProcessWindowMessage(hWnd, uMsg, wParam, lParam,      \
                                            lResult))                        \
    return TRUE;

#define END_MSG_MAP()                                                        \
  break;                                                                     \
  default:                                                                   \
    break;                                                                   \
    }                                                                        \
    return FALSE;                                                            \
    }

// ---------------------------------------------------------------------------
// CWindowImplBaseT: the subclassing machinery under CWindowImpl.
//
// Lifetime: at WM_NCDESTROY the object passes the message on, removes its
// layer, clears m_hWnd and then calls OnFinalMessage, which may delete the
// object. When the window is destroyed from inside one of its own handlers,
// OnFinalMessage waits until that outer message returns. Destroying the
// object while the window lives removes its layer; that is safe even from a
// handler of the object's own messages.

template <class TBase = CWindow, class TWinTraits = CControlWinTraits>
class CWindowImplBaseT : public TBase, public CMessageMap {
public:
  typedef TWinTraits _WinTraits;

  CWindowImplBaseT() noexcept = default;
  CWindowImplBaseT(const CWindowImplBaseT&) = delete;
  CWindowImplBaseT& operator=(const CWindowImplBaseT&) = delete;

  // Construction

  // Adds this object's layer to `hWnd`. FALSE when the object is already
  // attached, the window does not exist or belongs to another thread.
  BOOL SubclassWindow(HWND hWnd) noexcept {
    if (this->m_hWnd != nullptr || !::IsWindow(hWnd)) return FALSE;
    SUBCLASSPROC proc = GetWindowProc();
    WNDPROC former =
        reinterpret_cast<WNDPROC>(::GetWindowLongPtr(hWnd, GWLP_WNDPROC));
    if (!::AfxAddWindowLayer(hWnd, proc, LayerId(), LayerId())) return FALSE;
    m_pfnSubclass = proc;
    m_pfnSuperWindowProc = former;
    this->m_hWnd = hWnd;
    return TRUE;
  }

  // Removes this object's layer and returns the window (null when not
  // attached). Layers come off in any order, so bForce changes nothing.
  HWND UnsubclassWindow(BOOL /*bForce*/ = FALSE) noexcept {
    HWND hWnd = this->m_hWnd;
    if (hWnd == nullptr) return nullptr;
    ::AfxRemoveWindowLayer(hWnd, m_pfnSubclass, LayerId());
    this->m_hWnd = nullptr;
    m_pfnSubclass = nullptr;
    m_pfnSuperWindowProc = nullptr;
    return hWnd;
  }

  // m_hWnd is cleared at WM_NCDESTROY, which may also have deleted the
  // object: nothing is touched after the call.
  BOOL DestroyWindow() noexcept { return ::DestroyWindow(this->m_hWnd); }

  // Attributes

  // The message being handled, null outside a handler.
  const MSG* GetCurrentMessage() const noexcept {
    return m_pFrame ? &m_pFrame->msg : nullptr;
  }

  // Operations

  // The current message to the layers below and the former procedure.
  // Forwarding happens once per message: a second call, or the map leaving
  // the message unhandled afterwards, gives the first result.
  LRESULT DefWindowProc() noexcept {
    return m_pFrame ? Forward(*m_pFrame) : 0;
  }
  // Another message to the layers below. The chain walks forward only, so
  // during a handler forward nothing but the current message; outside a
  // handler the message goes straight to the window's own procedure.
  LRESULT DefWindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) noexcept {
    Frame* frame = m_pFrame;
    if (frame && frame->msg.message == uMsg && frame->msg.wParam == wParam &&
        frame->msg.lParam == lParam)
      return Forward(*frame);
    HWND hWnd = frame ? frame->msg.hwnd : this->m_hWnd;
    return hWnd ? ::AfxCallNextLayer(hWnd, uMsg, wParam, lParam) : 0;
  }

  // Overridables

  virtual SUBCLASSPROC GetWindowProc() { return SubclassProc; }
  // After the last message; the object may delete itself here.
  virtual void OnFinalMessage(HWND /*hWnd*/) {}

  virtual ~CWindowImplBaseT() {
    for (Frame* frame = m_pFrame; frame; frame = frame->outer)
      frame->deleted = true;
    if (this->m_hWnd != nullptr && m_pfnSubclass != nullptr)
      ::AfxRemoveWindowLayer(this->m_hWnd, m_pfnSubclass, LayerId());
  }

  // The window procedure in place when this layer was added (the chain's
  // procedure when another layer was there first).
  WNDPROC m_pfnSuperWindowProc = nullptr;

  // The layer's procedure: the object is the subclass id and reference data.
  static LRESULT CALLBACK SubclassProc(HWND hWnd, UINT uMsg, WPARAM wParam,
                                       LPARAM lParam, UINT_PTR /*id*/,
                                       DWORD_PTR refData) noexcept {
    auto* self = reinterpret_cast<CWindowImplBaseT*>(refData);
    Frame frame(hWnd, uMsg, wParam, lParam, self->m_pFrame);
    self->m_pFrame = &frame;

    LRESULT result = 0;
    BOOL handled = FALSE;
    try {
      handled = self->ProcessWindowMessage(hWnd, uMsg, wParam, lParam, result,
                                           0);
    } catch (...) {
      // A handler that failed halfway leaves the message to the layers below
      // and the window's own procedure: an unvalidated WM_PAINT, say, would
      // come back forever.
      handled = FALSE;
    }
    if (!handled) result = Forward(frame);
    if (frame.deleted) return result;
    self->m_pFrame = frame.outer;

    try {
      if (uMsg == WM_NCDESTROY && self->m_hWnd == hWnd) {
        self->UnsubclassWindow();
        self->m_bFinalPending = true;
      }
      if (self->m_bFinalPending && self->m_pFrame == nullptr) {
        self->m_bFinalPending = false;
        self->OnFinalMessage(hWnd);
      }
    } catch (...) {
    }
    return result;
  }

private:
  // One message being handled by this object; frames nest when a handler
  // sends messages to its own window.
  struct Frame {
    Frame(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam,
          Frame* outerFrame) noexcept
        : outer(outerFrame) {
      msg.hwnd = hWnd;
      msg.message = uMsg;
      msg.wParam = wParam;
      msg.lParam = lParam;
      msg.time = 0;
      msg.pt.x = 0;
      msg.pt.y = 0;
    }
    MSG msg;
    Frame* outer;
    bool forwarded = false;
    LRESULT forwardResult = 0;
    bool deleted = false;  // the object was destroyed during the frame
  };

  static LRESULT Forward(Frame& frame) noexcept {
    if (!frame.forwarded) {
      frame.forwarded = true;
      const MSG& m = frame.msg;
      frame.forwardResult =
          ::IsWindow(m.hwnd)
              ? ::AfxCallNextLayer(m.hwnd, m.message, m.wParam, m.lParam)
              : 0;
    }
    return frame.forwardResult;
  }

  UINT_PTR LayerId() const noexcept { return reinterpret_cast<UINT_PTR>(this); }

  Frame* m_pFrame = nullptr;
  SUBCLASSPROC m_pfnSubclass = nullptr;
  bool m_bFinalPending = false;
};

// CWindowImpl<T>: derive T from it and give T a message map.
template <class T, class TBase = CWindow, class TWinTraits = CControlWinTraits>
class CWindowImpl : public CWindowImplBaseT<TBase, TWinTraits> {
public:
  CWindowImpl() noexcept = default;
};
