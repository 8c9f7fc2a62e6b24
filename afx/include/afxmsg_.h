// Message-map entries. Each entry names a message (or a command or
// notification code and a control id range), a handler signature and the
// handler. Handlers are given by their plain names; the macros qualify them
// with the class whose map is being written.
//
// Adding an entry for another message is one macro below; a new handler
// signature also needs its AfxSig value and one case in CWnd::OnWndMsg.
#pragma once

#include <string.h>

class CCmdTarget;
typedef void (CCmdTarget::*AFX_PMSG)();

enum AfxSig : UINT {
  AfxSig_end = 0,
  // commands and notifications (CCmdTarget::OnCmdMsg)
  AfxSigCmd_v,         // void ()
  AfxSigCmd_RANGE,     // void (UINT nID)
  AfxSigNotify_v,      // void (NMHDR*, LRESULT*)
  AfxSigNotify_RANGE,  // void (UINT nID, NMHDR*, LRESULT*)
  // window messages (CWnd::OnWndMsg)
  AfxSig_l_w_l,         // LRESULT (WPARAM, LPARAM)
  AfxSig_v_v,           // void ()
  AfxSig_v_up,          // void (UINT_PTR)
  AfxSig_b_HELPINFO,    // BOOL (HELPINFO*)
  AfxSig_b_D,           // BOOL (CDC*)
  AfxSig_v_u_ii,        // void (UINT, int, int)
  AfxSig_v_W_p,         // void (CWnd*, CPoint)
  AfxSig_v_uuu,         // void (UINT, UINT, UINT)
  AfxSig_v_W,           // void (CWnd*)
  AfxSig_v_u_p,         // void (UINT, CPoint)
  AfxSig_u_v,           // UINT ()
  AfxSig_v_uu_SCROLL,   // void (UINT, UINT, CScrollBar*)
  AfxSig_i_CREATE,      // int (LPCREATESTRUCT)
  AfxSig_b_W_uu,        // BOOL (CWnd*, UINT, UINT)
  AfxSig_hbr_D_W_u,     // HBRUSH (CDC*, CWnd*, UINT)
  AfxSig_v_b_u,         // void (BOOL, UINT)
  AfxSig_l_p,           // LRESULT (CPoint)
  AfxSig_v_i_DRAWITEM,  // void (int, LPDRAWITEMSTRUCT)
  AfxSig_v_i_MEASUREITEM,  // void (int, LPMEASUREITEMSTRUCT)
  AfxSig_v_WINDOWPOS,   // void (WINDOWPOS*)
  AfxSig_v_u_l,         // void (UINT, LPARAM)
};

// One entry stands for every WM_CTLCOLOR* message; the handler gets the
// control kind (CTLCOLOR_EDIT, ...) as its third argument.
#define AFX_WM_CTLCOLOR 0x0019

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // window message, or WM_COMMAND / WM_NOTIFY for control entries
  UINT nCode;     // control notification code (0 for plain messages)
  UINT nID;       // first control id
  UINT nLastID;   // last control id (== nID for single entries)
  UINT nSig;      // AfxSig
  AFX_PMSG pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// Stores a handler of any signature in an entry and gives it back with its
// own type; the two conversions are exact inverses.
template <class F>
inline AFX_PMSG AfxMsgFn(F f) {
  static_assert(sizeof(F) == sizeof(AFX_PMSG), "pointer-to-member size");
  AFX_PMSG p;
  memcpy(static_cast<void*>(&p), static_cast<const void*>(&f), sizeof p);
  return p;
}
template <class F>
inline F AfxMsgFnAs(AFX_PMSG p) {
  static_assert(sizeof(F) == sizeof(AFX_PMSG), "pointer-to-member size");
  F f;
  memcpy(static_cast<void*>(&f), static_cast<const void*>(&p), sizeof f);
  return f;
}

#define DECLARE_MESSAGE_MAP()                    \
 protected:                                      \
  static const AFX_MSGMAP* GetThisMessageMap();  \
  virtual const AFX_MSGMAP* GetMessageMap() const;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                              \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }         \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                         \
    using ThisClass [[maybe_unused]] = theClass;                                            \
    using TheBaseClass = baseClass;                                                         \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                              \
  { 0, 0, 0, 0, AfxSig_end, nullptr }                                                  \
  };                                                                                   \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                                  \
  }

#define AFX_MSG_ENTRY(msg, sig, type, fn) \
  { msg, 0, 0, 0, sig, AfxMsgFn(static_cast<type>(&ThisClass::fn)) },

// ---------------------------------------------------------------------------
// Commands and control notifications

#define ON_COMMAND(id, memberFxn) \
  { WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(id), AfxSigCmd_v, \
    AfxMsgFn(static_cast<void (CCmdTarget::*)()>(&ThisClass::memberFxn)) },

#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
  { WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(idLast), AfxSigCmd_RANGE, \
    AfxMsgFn(static_cast<void (CCmdTarget::*)(UINT)>(&ThisClass::memberFxn)) },

#define ON_CONTROL(wNotifyCode, id, memberFxn) \
  { WM_COMMAND, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(id), \
    AfxSigCmd_v, AfxMsgFn(static_cast<void (CCmdTarget::*)()>(&ThisClass::memberFxn)) },

#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
  { WM_COMMAND, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(idLast), \
    AfxSigCmd_RANGE, AfxMsgFn(static_cast<void (CCmdTarget::*)(UINT)>(&ThisClass::memberFxn)) },

#define ON_NOTIFY(wNotifyCode, id, memberFxn) \
  { WM_NOTIFY, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(id), \
    AfxSigNotify_v, \
    AfxMsgFn(static_cast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(&ThisClass::memberFxn)) },

#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn) \
  { WM_NOTIFY, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(idLast), \
    AfxSigNotify_RANGE, \
    AfxMsgFn(static_cast<void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(&ThisClass::memberFxn)) },

// Reflected to the control's own map (the control's wrapper handles it).
#define WM_REFLECT_BASE 0xBC00
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
  { WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(wNotifyCode), 0, 0, AfxSigCmd_v, \
    AfxMsgFn(static_cast<void (CCmdTarget::*)()>(&ThisClass::memberFxn)) },
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn) \
  { WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(wNotifyCode), 0, 0, AfxSigNotify_v, \
    AfxMsgFn(static_cast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(&ThisClass::memberFxn)) },

#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)

// ---------------------------------------------------------------------------
// Window messages

#define ON_MESSAGE(message, memberFxn) \
  AFX_MSG_ENTRY(message, AfxSig_l_w_l, LRESULT (CWnd::*)(WPARAM, LPARAM), memberFxn)

#define ON_WM_TIMER() AFX_MSG_ENTRY(WM_TIMER, AfxSig_v_up, void (CWnd::*)(UINT_PTR), OnTimer)
#define ON_WM_DESTROY() AFX_MSG_ENTRY(WM_DESTROY, AfxSig_v_v, void (CWnd::*)(), OnDestroy)
#define ON_WM_NCDESTROY() AFX_MSG_ENTRY(WM_NCDESTROY, AfxSig_v_v, void (CWnd::*)(), OnNcDestroy)
#define ON_WM_HELPINFO() \
  AFX_MSG_ENTRY(WM_HELP, AfxSig_b_HELPINFO, BOOL (CWnd::*)(HELPINFO*), OnHelpInfo)
#define ON_WM_ERASEBKGND() \
  AFX_MSG_ENTRY(WM_ERASEBKGND, AfxSig_b_D, BOOL (CWnd::*)(CDC*), OnEraseBkgnd)
#define ON_WM_SIZE() AFX_MSG_ENTRY(WM_SIZE, AfxSig_v_u_ii, void (CWnd::*)(UINT, int, int), OnSize)
#define ON_WM_PAINT() AFX_MSG_ENTRY(WM_PAINT, AfxSig_v_v, void (CWnd::*)(), OnPaint)
#define ON_WM_CLOSE() AFX_MSG_ENTRY(WM_CLOSE, AfxSig_v_v, void (CWnd::*)(), OnClose)
#define ON_WM_CREATE() \
  AFX_MSG_ENTRY(WM_CREATE, AfxSig_i_CREATE, int (CWnd::*)(LPCREATESTRUCT), OnCreate)
#define ON_WM_CONTEXTMENU() \
  AFX_MSG_ENTRY(WM_CONTEXTMENU, AfxSig_v_W_p, void (CWnd::*)(CWnd*, CPoint), OnContextMenu)
#define ON_WM_KEYDOWN() \
  AFX_MSG_ENTRY(WM_KEYDOWN, AfxSig_v_uuu, void (CWnd::*)(UINT, UINT, UINT), OnKeyDown)
#define ON_WM_KEYUP() AFX_MSG_ENTRY(WM_KEYUP, AfxSig_v_uuu, void (CWnd::*)(UINT, UINT, UINT), OnKeyUp)
#define ON_WM_CHAR() AFX_MSG_ENTRY(WM_CHAR, AfxSig_v_uuu, void (CWnd::*)(UINT, UINT, UINT), OnChar)
#define ON_WM_SETFOCUS() AFX_MSG_ENTRY(WM_SETFOCUS, AfxSig_v_W, void (CWnd::*)(CWnd*), OnSetFocus)
#define ON_WM_KILLFOCUS() \
  AFX_MSG_ENTRY(WM_KILLFOCUS, AfxSig_v_W, void (CWnd::*)(CWnd*), OnKillFocus)
#define ON_WM_LBUTTONDOWN() \
  AFX_MSG_ENTRY(WM_LBUTTONDOWN, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP() \
  AFX_MSG_ENTRY(WM_LBUTTONUP, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() \
  AFX_MSG_ENTRY(WM_LBUTTONDBLCLK, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() \
  AFX_MSG_ENTRY(WM_RBUTTONDOWN, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), OnRButtonDown)
#define ON_WM_RBUTTONUP() \
  AFX_MSG_ENTRY(WM_RBUTTONUP, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), OnRButtonUp)
#define ON_WM_MOUSEMOVE() \
  AFX_MSG_ENTRY(WM_MOUSEMOVE, AfxSig_v_u_p, void (CWnd::*)(UINT, CPoint), OnMouseMove)
#define ON_WM_GETDLGCODE() AFX_MSG_ENTRY(WM_GETDLGCODE, AfxSig_u_v, UINT (CWnd::*)(), OnGetDlgCode)
#define ON_WM_CANCELMODE() AFX_MSG_ENTRY(WM_CANCELMODE, AfxSig_v_v, void (CWnd::*)(), OnCancelMode)
#define ON_WM_HSCROLL() \
  AFX_MSG_ENTRY(WM_HSCROLL, AfxSig_v_uu_SCROLL, void (CWnd::*)(UINT, UINT, CScrollBar*), OnHScroll)
#define ON_WM_VSCROLL() \
  AFX_MSG_ENTRY(WM_VSCROLL, AfxSig_v_uu_SCROLL, void (CWnd::*)(UINT, UINT, CScrollBar*), OnVScroll)
#define ON_WM_SETCURSOR() \
  AFX_MSG_ENTRY(WM_SETCURSOR, AfxSig_b_W_uu, BOOL (CWnd::*)(CWnd*, UINT, UINT), OnSetCursor)
#define ON_WM_CTLCOLOR() \
  AFX_MSG_ENTRY(AFX_WM_CTLCOLOR, AfxSig_hbr_D_W_u, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor)
#define ON_WM_SHOWWINDOW() \
  AFX_MSG_ENTRY(WM_SHOWWINDOW, AfxSig_v_b_u, void (CWnd::*)(BOOL, UINT), OnShowWindow)
#define ON_WM_NCHITTEST() AFX_MSG_ENTRY(WM_NCHITTEST, AfxSig_l_p, LRESULT (CWnd::*)(CPoint), OnNcHitTest)
#define ON_WM_DRAWITEM() \
  AFX_MSG_ENTRY(WM_DRAWITEM, AfxSig_v_i_DRAWITEM, void (CWnd::*)(int, LPDRAWITEMSTRUCT), OnDrawItem)
#define ON_WM_MEASUREITEM() \
  AFX_MSG_ENTRY(WM_MEASUREITEM, AfxSig_v_i_MEASUREITEM, \
                void (CWnd::*)(int, LPMEASUREITEMSTRUCT), OnMeasureItem)
#define ON_WM_WINDOWPOSCHANGED() \
  AFX_MSG_ENTRY(WM_WINDOWPOSCHANGED, AfxSig_v_WINDOWPOS, void (CWnd::*)(WINDOWPOS*), OnWindowPosChanged)
#define ON_WM_SYSCOMMAND() \
  AFX_MSG_ENTRY(WM_SYSCOMMAND, AfxSig_v_u_l, void (CWnd::*)(UINT, LPARAM), OnSysCommand)
#define ON_WM_MOUSELEAVE() AFX_MSG_ENTRY(WM_MOUSELEAVE, AfxSig_v_v, void (CWnd::*)(), OnMouseLeave)
#define ON_WM_CAPTURECHANGED() \
  AFX_MSG_ENTRY(WM_CAPTURECHANGED, AfxSig_v_W, void (CWnd::*)(CWnd*), OnCaptureChanged)
