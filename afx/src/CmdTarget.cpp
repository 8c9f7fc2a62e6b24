/*
 * Finds and calls message-map handlers for commands and notifications, and keeps the nested count
 * behind the wait cursor. Both map searches start at the most derived class and follow the base
 * links until a null, so a derived entry hides a base one. Signature values at or above
 * AfxSig_l_w_l mark plain window messages and lower ones commands, which lets both kinds share one
 * table. Wait-cursor calls go to the application object if there is one, else to a count held per
 * thread.
 */
#include "AfxImpl.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

CCmdTarget::CCmdTarget() = default;
CCmdTarget::~CCmdTarget() = default;

// The root of every message map: no entries, no base.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  // Scans stop on AfxSig_end alone, not on a length, so each map must finish with such an entry.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMsg) {
  for (; pMap != nullptr; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->nSig != AfxSig_end; ++e) {
      if (e->nMessage == nMsg && e->nCode == 0 && e->nID == 0 && e->nSig >= AfxSig_l_w_l) return e;
    }
  }
  return nullptr;
}

namespace {
// The signature code decides which member type the stored pointer is cast back to, so it must
// match the handler's real parameters. An unknown code calls nothing and returns FALSE.
BOOL DispatchCmdMsg(CCmdTarget* pTarget, UINT nID, AFX_PMSG pfn, void* pExtra, UINT nSig) {
  switch (nSig) {
    case AfxSigCmd_v:
      (pTarget->*pfn)();
      return TRUE;
    case AfxSigCmd_RANGE:
      (pTarget->*AfxMsgFnAs<void (CCmdTarget::*)(UINT)>(pfn))(nID);
      return TRUE;
    case AfxSigNotify_v:
    case AfxSigNotify_RANGE: {
      AFX_NOTIFY* pNotify = static_cast<AFX_NOTIFY*>(pExtra);
      // Gives the handler a place to write its result even when the caller passed none.
      LRESULT lIgnored = 0;
      LRESULT* pResult = (pNotify && pNotify->pResult) ? pNotify->pResult : &lIgnored;
      NMHDR* pNMHDR = pNotify ? pNotify->pNMHDR : nullptr;
      if (nSig == AfxSigNotify_v)
        (pTarget->*AfxMsgFnAs<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(pfn))(pNMHDR, pResult);
      else
        (pTarget->*AfxMsgFnAs<void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(pfn))(nID, pNMHDR, pResult);
      return TRUE;
    }
    default:
      return FALSE;
  }
}
}  // namespace

// nCode packs the message in its high word and the notification code in its low word. 0x004EFFFE
// means WM_NOTIFY (0x4E) with NM_CLICK (-2, low word 0xFFFE), hence the comparison of low words. A
// plain 0 becomes WM_COMMAND with code 0, a button click.
BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  UINT nMsg = HIWORD(static_cast<UINT>(nCode));
  UINT nNotifyCode = LOWORD(static_cast<UINT>(nCode));
  if (nMsg == 0) nMsg = WM_COMMAND;
  for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr;
       pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->nSig != AfxSig_end; ++e) {
      if (e->nSig >= AfxSig_l_w_l) continue;  // a plain message entry
      if (e->nMessage == nMsg && LOWORD(e->nCode) == nNotifyCode && nID >= e->nID &&
          nID <= e->nLastID) {
        // With pHandlerInfo set this is only a query: the handler is reported but not called.
        if (pHandlerInfo != nullptr) {
          pHandlerInfo->pTarget = this;
          pHandlerInfo->pmf = e->pfn;
          return TRUE;
        }
        return DispatchCmdMsg(this, nID, e->pfn, pExtra, e->nSig);
      }
    }
  }
  return FALSE;
}

// ---------------------------------------------------------------------------
// Wait cursor

namespace {
void DoWaitCursor(int nCode) {
  if (CWinApp* pApp = AfxGetApp()) {
    pApp->DoWaitCursor(nCode);
    return;
  }
  // Without an application the count lives with the thread.
  static HCURSOR s_hcurWait = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32514) /* IDC_WAIT */);
  AfxThreadState* pState = AfxGetThreadState();
  pState->nWaitCursor += nCode;
  if (pState->nWaitCursor < 0) pState->nWaitCursor = 0;
  // A count of zero brings back the arrow, as no earlier cursor is saved here. A code of 0 at zero
  // changes nothing.
  if (pState->nWaitCursor > 0) {
    ::SetCursor(s_hcurWait);
  } else if (nCode != 0) {
    ::SetCursor(::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512) /* IDC_ARROW */));
  }
}
}  // namespace

void CCmdTarget::BeginWaitCursor() { DoWaitCursor(1); }
void CCmdTarget::EndWaitCursor() { DoWaitCursor(-1); }
void CCmdTarget::RestoreWaitCursor() { DoWaitCursor(0); }

int AfxGetWaitCursorCount() {
  if (CWinApp* pApp = AfxGetApp()) return pApp->m_nWaitCursor;
  return AfxGetThreadState()->nWaitCursor;
}

// Construction and destruction pair the +1 and -1, so the count is restored even when an exception
// leaves the scope.
CWaitCursor::CWaitCursor() { DoWaitCursor(1); }
CWaitCursor::~CWaitCursor() { DoWaitCursor(-1); }
void CWaitCursor::Restore() { DoWaitCursor(0); }
