// CWnd's core: handle maps, the subclass procedure, creation and
// destruction, and message dispatch.
#include "AfxImpl.h"

#include <stdio.h>

#include <mutex>
#include <set>
#include <string>

// ---------------------------------------------------------------------------
// Permanent map

namespace {
// Which object stands for which window, for all threads of the process. A handle has at most one
// object here. The lock covers the table alone, not the life of the objects in it.
struct PermanentMap {
  AfxLock lock;
  std::unordered_map<HWND, CWnd*> map;
};

PermanentMap& GetPermanentMap() {
  static PermanentMap* s_map = new PermanentMap;  // never freed: used until exit
  return *s_map;
}
}  // namespace

// The pointer is used after the lock is released, so the entry does not keep the object alive;
// objects take themselves out through Unbind before they go.
CWnd* AfxMapLookup(HWND hWnd) {
  PermanentMap& m = GetPermanentMap();
  AfxLockGuard guard(m.lock);
  auto it = m.map.find(hWnd);
  return it == m.map.end() ? nullptr : it->second;
}

BOOL AfxMapAdd(HWND hWnd, CWnd* pWnd) {
  PermanentMap& m = GetPermanentMap();
  AfxLockGuard guard(m.lock);
  auto result = m.map.emplace(hWnd, pWnd);
  // emplace never overwrites. Adding the same pair twice succeeds, while a handle that already
  // belongs to another object is refused and keeps its first one.
  return result.second || result.first->second == pWnd;
}

void AfxMapRemove(HWND hWnd, CWnd* pWnd) {
  PermanentMap& m = GetPermanentMap();
  AfxLockGuard guard(m.lock);
  auto it = m.map.find(hWnd);
  // The object is compared too, so a late call cannot take out an entry that another object has
  // since made for the same handle.
  if (it != m.map.end() && it->second == pWnd) m.map.erase(it);
}

// Private access to CWnd for the procedures below.
struct AfxWndInternals {
  // Takes the window's messages: map entry, subclass layer.
  static BOOL Bind(CWnd* pWnd, HWND hWnd) {
    // The map entry comes first because it is what can refuse: a window with another permanent
    // object is left untouched.
    if (!AfxMapAdd(hWnd, pWnd)) return FALSE;
    pWnd->m_hWnd = hWnd;
    if (!IsWindowUnicode(hWnd)) pWnd->m_nFlags |= WF_ANSIWINDOW;
    try {
      // The handle is already set, so an override can use the window, but the layer is not on yet
      // and messages do not reach the object. An exception here is swallowed and the binding goes
      // on.
      pWnd->PreSubclassWindow();
    } catch (CException* e) {
      e->Delete();
    } catch (...) {
    }
    // The object's address serves twice: as the layer's id, by which it is removed again, and as
    // the reference data that AfxSubclassProc turns back into the object.
    if (!AfxAddWindowLayer(hWnd, AfxSubclassProc, reinterpret_cast<UINT_PTR>(pWnd),
                           reinterpret_cast<DWORD_PTR>(pWnd))) {
      // Without a layer the object would sit in the map and get no messages, so the entry and the
      // handle are taken back and the caller sees a failure.
      AfxMapRemove(hWnd, pWnd);
      pWnd->m_hWnd = nullptr;
      return FALSE;
    }
    // Set only once the layer is on. DefWindowProc, Unbind and DestroyWindow read this flag to
    // tell a subclassed object from one that was merely attached.
    pWnd->m_nFlags |= WF_SUBCLASSED;
    return TRUE;
  }

  // Undoes Bind (or Attach). The window's handle, or null.
  static HWND Unbind(CWnd* pWnd) {
    HWND hWnd = pWnd->m_hWnd;
    // A second call finds no handle and does nothing, so the paths that may each reach the end of
    // a window can all call this.
    if (hWnd == nullptr) return nullptr;
    // An object from Attach has a map entry but no layer to remove.
    if (pWnd->m_nFlags & WF_SUBCLASSED)
      AfxRemoveWindowLayer(hWnd, AfxSubclassProc, reinterpret_cast<UINT_PTR>(pWnd));
    AfxMapRemove(hWnd, pWnd);
    pWnd->m_hWnd = nullptr;
    pWnd->m_nFlags &= ~(WF_SUBCLASSED | WF_ANSIWINDOW);
    return hWnd;
  }

  static LRESULT CallWindowProc(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return pWnd->WindowProc(message, wParam, lParam);
  }

  static BOOL ReflectMsg(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam,
                         LRESULT* pResult) {
    // Only an object in the permanent map can take a reflected message; no temporary wrapper is
    // made for a plain control, and the parent then handles the message itself.
    CWnd* pChild = AfxMapLookup(hWndChild);
    if (pChild == nullptr) return FALSE;
    return pChild->OnChildNotify(message, wParam, lParam, pResult);
  }
};

namespace {
// The result a message gets when its handler threw.
LRESULT ResultAfterException(HWND hWnd, UINT message) {
  OutputDebugStringA("AfxCore: exception caught at the window procedure's edge\n");
  switch (message) {
    case WM_CREATE:
      // -1 makes the window manager give the creation up, so CreateWindowEx returns null.
      return -1;
    case WM_PAINT:
      // The handler may have thrown before BeginPaint. An update region left in place would bring
      // WM_PAINT back again and again.
      ValidateRect(hWnd, nullptr);
      return 0;
    default:
      return 0;
  }
}

// Hiding a visible child erases what it uncovers in its parent at once. A
// dialog's member controls go one by one before the dialog itself, and the
// dialog would erase itself once per control: the place is left to the
// parent's next paint instead (SWP_DEFERERASE), which usually never comes
// because the parent goes next.
void HideChildWithoutErase(HWND hWnd) {
  // Both bits must be set: a hidden child uncovers nothing, and a top-level window has no parent
  // to erase.
  if ((GetWindowLongA(hWnd, GWL_STYLE) & (WS_CHILD | WS_VISIBLE)) != (WS_CHILD | WS_VISIBLE)) return;
  SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
               SWP_HIDEWINDOW | SWP_DEFERERASE | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE |
                   SWP_NOZORDER);
}

// Whether this thread is inside the destruction of the window.
bool IsBeingDestroyed(AfxThreadState* pState, HWND hWnd) {
  // Looks through all the messages this thread is nested in, not just the innermost, since the
  // object may be deleted from a message sent while WM_DESTROY is still being handled.
  for (AfxMsgFrame* f = pState->pFrame; f; f = f->pPrev) {
    if (f->msg.hwnd == hWnd && (f->msg.message == WM_NCDESTROY || f->msg.message == WM_DESTROY))
      return true;
  }
  return false;
}
}  // namespace

// Each message of a subclassed window enters its object here. The message is pushed as a frame on
// the thread's list, where Default, GetCurrentMessage and ReflectLastMsg find it, then WindowProc
// runs and the frame is popped. Exceptions end here and become a fixed result. The frame lives on
// this function's stack, so the pop must be reached on every path, which is why both catch blocks
// fall through to it.
LRESULT CALLBACK AfxSubclassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam,
                                 UINT_PTR uIdSubclass, DWORD_PTR dwRefData) {
  CWnd* pWnd = reinterpret_cast<CWnd*>(dwRefData);
  AfxThreadState* pState = AfxGetThreadState();
  AfxMsgFrame frame;
  // Time and cursor position are not known here and stay zero for whoever reads the frame.
  frame.msg = MSG{hWnd, message, wParam, lParam, 0, {0, 0}};
  frame.pPrev = pState->pFrame;
  pState->pFrame = &frame;
  // The level of this message: a message sent from inside a handler at level 1 runs at level 2.
  // The local copy restores the counter exactly and tells AfxFreeTempObjects which level is
  // ending.
  const int nDepth = ++pState->nDepth;

  // The object may delete itself in the handler: nothing below touches it
  // unless the permanent map still holds it.
  LRESULT lResult = 0;
  try {
    lResult = AfxWndInternals::CallWindowProc(pWnd, message, wParam, lParam);
  } catch (CException* e) {
    lResult = ResultAfterException(hWnd, message);
    e->Delete();
  } catch (...) {
    lResult = ResultAfterException(hWnd, message);
  }

  if (message == WM_NCDESTROY) {
    // A handler that did not pass WM_NCDESTROY on to CWnd's left the object
    // attached.
    if (AfxMapLookup(hWnd) == pWnd) AfxWndInternals::Unbind(pWnd);
    // Goes by handle and id alone, without touching the object. If Unbind has already removed the
    // layer, this finds nothing and changes nothing.
    AfxRemoveWindowLayer(hWnd, AfxSubclassProc, uIdSubclass);
  }

  pState->pFrame = frame.pPrev;
  pState->nDepth = nDepth - 1;
  AfxFreeTempObjects(pState, nDepth);
  return lResult;
}

// ---------------------------------------------------------------------------
// Creation hook: attaches the object to its window at HCBT_CREATEWND, so its
// map sees WM_NCCREATE and everything after.

namespace {
// Runs on the creating thread for every window made while the hook is on, and binds the first one
// that is not the input-method window to the waiting object. Nothing may unwind into the window
// manager, so exceptions stop here and the creation goes on.
LRESULT CALLBACK CbtFilterHook(int nCode, WPARAM wParam, LPARAM lParam) {
  AfxThreadState* pState = AfxGetThreadState();
  if (nCode == HCBT_CREATEWND && pState->pWndInit != nullptr) try {
    HWND hWnd = reinterpret_cast<HWND>(wParam);
    char className[16] = "";
    GetClassNameA(hWnd, className, sizeof className);
    // The input-method window a thread's first top-level window brings.
    if (lstrcmpiA(className, "IME") != 0) {
      CWnd* pWnd = pState->pWndInit;
      // Cleared before Bind, so that a window created from PreSubclassWindow is not taken for this
      // one. CreateEx also reads the null as the sign that the object met its window.
      pState->pWndInit = nullptr;
      AfxWndInternals::Bind(pWnd, hWnd);
      // Its work is done: a thread hook makes every window created while it
      // is on (a dialog's controls, say) cost a good deal more under Wine.
      const LRESULT lResult = CallNextHookEx(pState->hHookCbt, nCode, wParam, lParam);
      UnhookWindowsHookEx(pState->hHookCbt);
      pState->hHookCbt = nullptr;
      return lResult;
    }
  } catch (...) {
  }
  return CallNextHookEx(pState->hHookCbt, nCode, wParam, lParam);
}
}  // namespace

// The hook is on from here until it has attached the object, or until the
// creation that installed it ends (the outermost one, when they nest).
void AfxHookWindowCreate(CWnd* pWnd) {
  AfxThreadState* pState = AfxGetThreadState();
  pState->pWndInit = pWnd;
  if (pState->hHookCbt == nullptr)
    pState->hHookCbt = SetWindowsHookExA(WH_CBT, CbtFilterHook, nullptr, GetCurrentThreadId());
  // Counts creations in progress, not hooks. If a window's OnCreate creates a child, the count
  // goes from 1 to 2 while the first hook is already gone, so the child installs a new one; the
  // two matching calls then bring the count back to 0.
  ++pState->nHookUsers;
}

void AfxUnhookWindowCreate() {
  AfxThreadState* pState = AfxGetThreadState();
  // If the creation failed before the hook saw a window, the object would otherwise still be
  // waiting and would be bound to the next window the thread makes.
  pState->pWndInit = nullptr;
  // Still installed only if no window was attached since it was set; otherwise the hook procedure
  // has removed it already.
  if (--pState->nHookUsers == 0 && pState->hHookCbt != nullptr) {
    UnhookWindowsHookEx(pState->hHookCbt);
    pState->hHookCbt = nullptr;
  }
}

// ---------------------------------------------------------------------------
// CWnd: construction, maps, attachment

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

CWnd::CWnd()
    : m_hWnd(nullptr), m_nFlags(0), m_pCtrlSite(nullptr), m_pCtrlCont(nullptr), m_nModalResult(-1) {}

CWnd::~CWnd() {
  // A temporary wrapper does not own its window, so the window outlives it.
  if (m_hWnd == nullptr || (m_nFlags & WF_TEMPORARY)) return;
  AfxThreadState* pState = AfxGetThreadState();
  HWND hWnd = m_hWnd;
  // Deleting the object from a WM_DESTROY or WM_NCDESTROY handler is allowed: the window is
  // already on its way out and must not be destroyed a second time.
  bool bDestroying = IsBeingDestroyed(pState, hWnd);
  // Detached first: the window's destruction reaches only its other layers.
  AfxWndInternals::Unbind(this);
  // Windows lets only the thread that created a window destroy it. For another thread's window the
  // object just lets go.
  if (!bDestroying && IsWindow(hWnd) &&
      GetWindowThreadProcessId(hWnd, nullptr) == GetCurrentThreadId()) {
    HideChildWithoutErase(hWnd);
    ::DestroyWindow(hWnd);
  }
}

HWND CWnd::GetSafeHwnd() const { return AfxSafeHandle(this, &CWnd::m_hWnd); }

// Never makes a wrapper: a window without a permanent object gives null.
CWnd* CWnd::FromHandlePermanent(HWND hWnd) { return hWnd ? AfxMapLookup(hWnd) : nullptr; }

CWnd* CWnd::FromHandle(HWND hWnd) { return AfxTempWnd<CWnd>(hWnd); }

void CWnd::DeleteTempMap() { AfxFreeTempObjects(AfxGetThreadState(), 0); }

// Enters the object in the map without a layer. The object can be found by handle and can act on
// the window, but the window's messages do not pass through it; SubclassWindow is the way to get
// those.
BOOL CWnd::Attach(HWND hWndNew) {
  if (hWndNew == nullptr || m_hWnd != nullptr) return FALSE;
  if (!AfxMapAdd(hWndNew, this)) return FALSE;
  m_hWnd = hWndNew;
  return TRUE;
}

// Same work as UnsubclassWindow, since Unbind sees from the flags whether there is a layer to
// remove. The window itself lives on and the caller has its handle back.
HWND CWnd::Detach() { return AfxWndInternals::Unbind(this); }

BOOL CWnd::SubclassWindow(HWND hWnd) {
  // One object holds one window: an object that has a handle must be detached first.
  // AfxAddWindowLayer further demands that the window belong to the calling thread, so a call from
  // another thread fails in Bind.
  if (hWnd == nullptr || m_hWnd != nullptr || !IsWindow(hWnd)) return FALSE;
  return AfxWndInternals::Bind(this, hWnd);
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  HWND hWndParent = pParent->GetSafeHwnd();
  if (hWndParent == nullptr) return FALSE;
  HWND hWndControl = ::GetDlgItem(hWndParent, static_cast<int>(nID));
  // Returns FALSE as well when the parent has no control with this id.
  return hWndControl != nullptr && SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow() { return AfxWndInternals::Unbind(this); }

void CWnd::PreSubclassWindow() {}

// ---------------------------------------------------------------------------
// Creation and destruction

LPCSTR CWnd::GetDefaultClassName() {
  static const char kName[] = "AfxWnd";
  static std::once_flag s_once;
  // Threads may create their first windows at the same moment; call_once registers the class once
  // and makes the others wait until it is there.
  std::call_once(s_once, [] {
    // Global: found whatever instance handle a creator passes.
    WNDCLASSA wc = {};
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    // The class itself does nothing special. Behaviour comes from the layer that Bind puts on top.
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = AfxGetCoreInstance();
    wc.hCursor = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512) /* IDC_ARROW */);
    wc.lpszClassName = kName;
    RegisterClassA(&wc);
  });
  return kName;
}

// The class name is built from the arguments, so equal arguments give the same class and a
// different cursor, brush, icon or style gives a new one. Handles enter the name by value, not by
// what they look like: two brushes of one colour make two classes.
LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
  static AfxLock s_lock;
  // The returned name points into this set. Its strings stay where they are when others are added
  // and are never removed, so callers may keep the pointer.
  static std::set<std::string>* s_names = new std::set<std::string>;
  char name[96];
  snprintf(name, sizeof name, "Afx:%p:%x:%p:%p:%p", static_cast<void*>(AfxGetCoreInstance()),
           nClassStyle, static_cast<void*>(hCursor), static_cast<void*>(hbrBackground),
           static_cast<void*>(hIcon));
  // Held through lookup, registration and insertion, so two threads asking for the same class
  // cannot both try to register it.
  AfxLockGuard guard(s_lock);
  auto it = s_names->find(name);
  if (it != s_names->end()) return it->c_str();
  WNDCLASSA wc = {};
  wc.style = nClassStyle | CS_GLOBALCLASS;
  wc.lpfnWndProc = ::DefWindowProcA;
  wc.hInstance = AfxGetCoreInstance();
  wc.hCursor = hCursor;
  wc.hbrBackground = hbrBackground;
  wc.hIcon = hIcon;
  wc.lpszClassName = name;
  // A class of this name that exists already was made from the same values, so it counts as
  // success.
  if (!RegisterClassA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;
  return s_names->insert(name).first->c_str();
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // An override may fill in its own class. Only a null class is replaced, and the instance is
  // replaced with it.
  if (cs.lpszClass == nullptr) {
    cs.lpszClass = GetDefaultClassName();
    cs.hInstance = AfxGetCoreInstance();
  }
  return TRUE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam) {
  // Creating a second window would lose the first one's handle.
  if (m_hWnd != nullptr) return FALSE;
  CREATESTRUCTA cs;
  cs.lpCreateParams = lpParam;
  cs.hInstance = AfxGetInstanceHandle();
  cs.hMenu = nIDorHMenu;
  cs.hwndParent = hWndParent;
  cs.cy = nHeight;
  cs.cx = nWidth;
  cs.y = y;
  cs.x = x;
  cs.style = static_cast<LONG>(dwStyle);
  cs.lpszName = lpszWindowName;
  cs.lpszClass = lpszClassName;
  cs.dwExStyle = dwExStyle;
  // An override may change any field or refuse the creation; the call below reads everything back
  // from cs.
  if (!PreCreateWindow(cs)) {
    // There will be no WM_NCDESTROY, yet an object that deletes itself in PostNcDestroy must still
    // get its call. The object may be gone afterwards.
    PostNcDestroy();
    return FALSE;
  }
  AfxInitCommonControls();
  // From here to AfxUnhookWindowCreate the hook can attach this object, which is why its map
  // already sees the messages sent during CreateWindowExA.
  AfxHookWindowCreate(this);
  HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName,
                                static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                                cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  // Must be read before AfxUnhookWindowCreate, which sets pWndInit to null in any case. Kept in a
  // local because the object may be gone when a creation fails late, for example with -1 from
  // OnCreate.
  bool bAttached = AfxGetThreadState()->pWndInit == nullptr;
  AfxUnhookWindowCreate();
  if (hWnd == nullptr) {
    // An object that was attached went through WM_NCDESTROY already.
    if (!bAttached) PostNcDestroy();
    return FALSE;
  }
  return TRUE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  // CreateWindowExA wants a size, not a corner: left 10 and right 110 give a width of 100. The id
  // of a child travels in the menu argument.
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext*) {
  // WS_CHILD is added whatever the caller passes; for a top-level window CreateEx is the one to
  // use.
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CWnd::DestroyWindow() {
  if (m_hWnd == nullptr) return FALSE;
  HWND hWnd = m_hWnd;
  // Handle and flags are copied before the window goes, because the object may delete itself
  // meanwhile. For a subclassed object the check below stops at the first flag and reads no
  // member.
  bool bSubclassed = (m_nFlags & WF_SUBCLASSED) != 0;
  bool bTemporary = (m_nFlags & WF_TEMPORARY) != 0;
  BOOL bResult = ::DestroyWindow(hWnd);
  // A subclassed object detached itself at WM_NCDESTROY and may be gone.
  if (!bSubclassed && !bTemporary && m_hWnd == hWnd) Detach();
  return bResult;
}

// The last call an object gets about its window, with the handle already cleared. It is the place
// for an override to delete the object, so callers touch nothing after it.
void CWnd::PostNcDestroy() {}

// ---------------------------------------------------------------------------
// Dispatch

const MSG* CWnd::GetCurrentMessage() {
  AfxThreadState* pState = AfxGetThreadState();
  // Points into a frame on the stack of AfxSubclassProc, so it is good only while that message is
  // being handled. Null outside of any message.
  return pState->pFrame ? &pState->pFrame->msg : nullptr;
}

// Passes on the message as it arrived, taken from the innermost frame. A handler that changed its
// own arguments has no effect here; to send different values down it must call DefWindowProc with
// them.
LRESULT CWnd::Default() {
  AfxThreadState* pState = AfxGetThreadState();
  if (pState->pFrame == nullptr) return 0;
  const MSG& msg = pState->pFrame->msg;
  return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // An object without a layer has no next layer to call, so the system's default procedure answers
  // directly.
  if (!(m_nFlags & WF_SUBCLASSED)) return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
  return ::AfxCallNextLayer(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT lResult = 0;
  // A handled message never reaches the default unless the handler calls Default itself, even if
  // its result is 0.
  if (OnWndMsg(message, wParam, lParam, &lResult)) return lResult;
  // Under a comctl32 subclass (the chain's layers on a window that someone
  // else subclassed first) the window's procedure is a Unicode one, which
  // would make the default answer NFR_UNICODE; an ANSI window's controls
  // notify in ANSI.
  if (message == WM_NOTIFYFORMAT && lParam == NF_QUERY && (m_nFlags & WF_ANSIWINDOW)) return NFR_ANSI;
  return DefWindowProc(message, wParam, lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
  // From the window the message is for up through its parents, so the innermost window has the
  // first say. For an owned popup GetParent gives the owner, and the walk goes on there.
  for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
    CWnd* pWnd = AfxMapLookup(hWnd);
    if (pWnd != nullptr) {
      try {
        if (pWnd->PreTranslateMessage(pMsg)) return TRUE;
      } catch (CException* e) {
        e->Delete();
        // A message whose filter threw counts as handled, so the loop does not dispatch it as
        // well.
        return TRUE;
      } catch (...) {
        return TRUE;
      }
    }
    // Tested after the window had its turn, so the stop window is included.
    if (hWnd == hWndStop) break;
  }
  return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT nID = LOWORD(wParam);
  HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
  int nCode = HIWORD(wParam);
  // An accelerator arrives with 1 in the high word and a menu with 0; both become code 0, so one
  // map entry serves the two.
  if (hWndCtrl == nullptr) {
    nCode = 0;  // a menu or an accelerator: a plain command
  } else {
    // The control may handle its own notification; IDOK and IDCANCEL still
    // reach this window.
    LRESULT lResult = 0;
    // The control is asked in every case, but for IDOK and IDCANCEL its answer is ignored and the
    // command goes on to OnCmdMsg below.
    if (AfxWndInternals::ReflectMsg(hWndCtrl, WM_COMMAND, wParam, lParam, &lResult) &&
        nID != IDOK && nID != IDCANCEL)
      return TRUE;
  }
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
  // If the control handles the notification, its result stands and this window's own map is not
  // asked.
  if (AfxWndInternals::ReflectMsg(pNMHDR->hwndFrom, WM_NOTIFY, wParam, lParam, pResult)) return TRUE;
  AFX_NOTIFY notify = {pResult, pNMHDR};
  // WM_NOTIFY in the high word keeps these codes apart from WM_COMMAND's, which have none.
  // NM_CLICK, -2, keeps its low word 0xFFFE and becomes 0x004EFFFE.
  return OnCmdMsg(static_cast<UINT>(pNMHDR->idFrom),
                  static_cast<int>(MAKELONG(LOWORD(pNMHDR->code), WM_NOTIFY)), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Runs on the child, with the message its parent received. The codes are shifted by
// WM_REFLECT_BASE, so that reflected entries in the child's map are not confused with messages
// sent to the child itself.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_COMMAND: {
      int nCode = static_cast<int>(MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND));
      // The id is 0 because the control looks in its own map, where reflected entries need not
      // know which id the parent gave it.
      if (!OnCmdMsg(0, nCode, nullptr, nullptr)) return FALSE;
      if (pResult) *pResult = 1;
      return TRUE;
    }
    case WM_NOTIFY: {
      NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
      // The handler writes its result through notify, straight into the caller's variable.
      AFX_NOTIFY notify = {pResult, pNMHDR};
      int nCode = static_cast<int>(MAKELONG(LOWORD(pNMHDR->code), WM_REFLECT_BASE + WM_NOTIFY));
      return OnCmdMsg(0, nCode, &notify, nullptr);
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      // These have no command code, so the message number itself is shifted and looked up as an
      // ordinary window message.
      return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    default:
      return FALSE;
  }
}

// Sends on the message now being handled, with its original parameters rather than the handler's
// arguments. FALSE, also when the child has no permanent object, tells the handler to do its
// default.
BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
  const MSG* pMsg = GetCurrentMessage();
  if (pMsg == nullptr || hWndChild == nullptr) return FALSE;
  return AfxWndInternals::ReflectMsg(hWndChild, pMsg->message, pMsg->wParam, pMsg->lParam, pResult);
}

// Finds the handler for a message and calls it. FALSE means nobody took it and leaves pResult
// alone, so WindowProc goes on to the default. Commands and notifications take their own route
// through OnCommand and OnNotify; everything else is looked up in the message map.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT lResult = 0;
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    lResult = 1;
    if (pResult) *pResult = lResult;
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    // OnNotify needs a sender to reflect to, so a notification without one goes to the default.
    if (pNMHDR == nullptr || pNMHDR->hwndFrom == nullptr) return FALSE;
    if (!OnNotify(wParam, lParam, &lResult)) return FALSE;
    if (pResult) *pResult = lResult;
    return TRUE;
  }

  UINT nLookup = message;
  // The colour messages share one map entry. Which kind it was reaches the handler as a number
  // counted from WM_CTLCOLORMSGBOX: WM_CTLCOLOREDIT gives 1, WM_CTLCOLORSTATIC 6.
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) nLookup = AFX_WM_CTLCOLOR;
  const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(GetMessageMap(), nLookup);
  if (pEntry == nullptr) return FALSE;

  const AFX_PMSG pfn = pEntry->pfn;
  // The map stores every handler as one pointer type, and nSig is the only record of its real
  // signature. Each case must cast to exactly that signature and unpack the parameters to suit.
  // Handlers that return nothing leave the result 0 unless the case sets it.
  switch (pEntry->nSig) {
    case AfxSig_l_w_l:
      lResult = (this->*AfxMsgFnAs<LRESULT (CWnd::*)(WPARAM, LPARAM)>(pfn))(wParam, lParam);
      break;
    case AfxSig_v_v:
      (this->*AfxMsgFnAs<void (CWnd::*)()>(pfn))();
      break;
    case AfxSig_v_up:
      (this->*AfxMsgFnAs<void (CWnd::*)(UINT_PTR)>(pfn))(wParam);
      break;
    case AfxSig_b_HELPINFO:
      lResult = (this->*AfxMsgFnAs<BOOL (CWnd::*)(HELPINFO*)>(pfn))(reinterpret_cast<HELPINFO*>(lParam));
      break;
    case AfxSig_b_D:
      lResult = (this->*AfxMsgFnAs<BOOL (CWnd::*)(CDC*)>(pfn))(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
      break;
    case AfxSig_v_u_ii:
      (this->*AfxMsgFnAs<void (CWnd::*)(UINT, int, int)>(pfn))(static_cast<UINT>(wParam), LOWORD(lParam),
                                                               HIWORD(lParam));
      break;
    case AfxSig_v_W_p:
      (this->*AfxMsgFnAs<void (CWnd::*)(CWnd*, CPoint)>(pfn))(FromHandle(reinterpret_cast<HWND>(wParam)),
                                                              CPoint(lParam));
      break;
    case AfxSig_v_uuu:
      (this->*AfxMsgFnAs<void (CWnd::*)(UINT, UINT, UINT)>(pfn))(static_cast<UINT>(wParam), LOWORD(lParam),
                                                                 HIWORD(lParam));
      break;
    case AfxSig_v_W:
      (this->*AfxMsgFnAs<void (CWnd::*)(CWnd*)>(pfn))(FromHandle(reinterpret_cast<HWND>(wParam)));
      break;
    case AfxSig_v_u_p:
      (this->*AfxMsgFnAs<void (CWnd::*)(UINT, CPoint)>(pfn))(static_cast<UINT>(wParam), CPoint(lParam));
      break;
    case AfxSig_u_v:
      lResult = (this->*AfxMsgFnAs<UINT (CWnd::*)()>(pfn))();
      break;
    case AfxSig_v_uu_SCROLL:
      (this->*AfxMsgFnAs<void (CWnd::*)(UINT, UINT, CScrollBar*)>(pfn))(
          LOWORD(wParam), HIWORD(wParam),
          static_cast<CScrollBar*>(FromHandle(reinterpret_cast<HWND>(lParam))));
      break;
    case AfxSig_i_CREATE:
      lResult = (this->*AfxMsgFnAs<int (CWnd::*)(LPCREATESTRUCT)>(pfn))(
          reinterpret_cast<LPCREATESTRUCT>(lParam));
      break;
    case AfxSig_b_W_uu:
      lResult = (this->*AfxMsgFnAs<BOOL (CWnd::*)(CWnd*, UINT, UINT)>(pfn))(
          FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam), HIWORD(lParam));
      break;
    case AfxSig_hbr_D_W_u:
      lResult = reinterpret_cast<LRESULT>((this->*AfxMsgFnAs<HBRUSH (CWnd::*)(CDC*, CWnd*, UINT)>(pfn))(
          CDC::FromHandle(reinterpret_cast<HDC>(wParam)), FromHandle(reinterpret_cast<HWND>(lParam)),
          message - WM_CTLCOLORMSGBOX));
      break;
    case AfxSig_v_b_u:
      (this->*AfxMsgFnAs<void (CWnd::*)(BOOL, UINT)>(pfn))(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
      break;
    case AfxSig_l_p:
      lResult = (this->*AfxMsgFnAs<LRESULT (CWnd::*)(CPoint)>(pfn))(CPoint(lParam));
      break;
    case AfxSig_v_i_DRAWITEM:
      (this->*AfxMsgFnAs<void (CWnd::*)(int, LPDRAWITEMSTRUCT)>(pfn))(
          static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
      // TRUE is the answer Windows expects from whoever handled the message, and the handler has
      // no result of its own to give it.
      lResult = TRUE;
      break;
    case AfxSig_v_i_MEASUREITEM:
      (this->*AfxMsgFnAs<void (CWnd::*)(int, LPMEASUREITEMSTRUCT)>(pfn))(
          static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
      lResult = TRUE;
      break;
    case AfxSig_v_WINDOWPOS:
      (this->*AfxMsgFnAs<void (CWnd::*)(WINDOWPOS*)>(pfn))(reinterpret_cast<WINDOWPOS*>(lParam));
      break;
    case AfxSig_v_u_l:
      (this->*AfxMsgFnAs<void (CWnd::*)(UINT, LPARAM)>(pfn))(static_cast<UINT>(wParam), lParam);
      break;
    default:
      // An entry with a signature not listed here counts as unhandled, and the message goes to the
      // default.
      return FALSE;
  }
  if (pResult) *pResult = lResult;
  return TRUE;
}

// ---------------------------------------------------------------------------
// Default handlers

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
  ON_WM_NCDESTROY()
  ON_WM_DRAWITEM()
  ON_WM_MEASUREITEM()
  ON_WM_CTLCOLOR()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

void CWnd::OnNcDestroy() {
  // The order matters. The default needs the layer still in place to reach the procedures below;
  // Unbind then clears the handle; PostNcDestroy comes last because it may delete the object.
  Default();
  AfxWndInternals::Unbind(this);
  PostNcDestroy();
}

// These exist for overrides to call when they want the normal behaviour. They ignore their
// arguments, since Default takes the message from the current frame.
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnDestroy() { Default(); }
BOOL CWnd::OnHelpInfo(HELPINFO*) { return static_cast<BOOL>(Default()); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnClose() { Default(); }
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnMouseLeave() { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnCancelMode() { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }

// The defaults below give the control a chance first (reflection).
void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar) {
  // The pointer is null when the message comes from the window's own scroll bar, which has no
  // control to reflect to.
  if (pScrollBar != nullptr && ReflectLastMsg(pScrollBar->m_hWnd)) return;
  Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar) {
  if (pScrollBar != nullptr && ReflectLastMsg(pScrollBar->m_hWnd)) return;
  Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT) {
  LRESULT lResult = 0;
  // The control's brush is returned as it is; only a control that did not handle the message
  // leaves the choice to the default.
  if (pWnd != nullptr && ReflectLastMsg(pWnd->m_hWnd, &lResult)) return reinterpret_cast<HBRUSH>(lResult);
  return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct) {
  // For a menu hwndItem holds a menu handle, not a window, so there is nothing to reflect to.
  if (lpDrawItemStruct->CtlType != ODT_MENU && ReflectLastMsg(lpDrawItemStruct->hwndItem)) return;
  Default();
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  // The structure carries no window handle, so the control is found by its id. A control that is
  // not found leaves the message to the default.
  if (lpMeasureItemStruct->CtlType != ODT_MENU && nIDCtl != 0) {
    HWND hWndChild = ::GetDlgItem(m_hWnd, nIDCtl);
    if (hWndChild != nullptr && ReflectLastMsg(hWndChild)) return;
  }
  Default();
}
