/*
 * Creates dialogs from templates and runs them, modeless through Create or CreateIndirect and
 * modal through DoModal. Both ways meet in CWnd::CreateDlgIndirect, which ties the new window to
 * the C++ object while the system creates it. WM_INITDIALOG then creates the hosted controls and
 * loads the data, OnOK saves it, and EndDialog ends the run. A modal dialog is also a modeless
 * window underneath: DoModal disables the owner, runs its own loop and destroys the window
 * afterwards.
 */
#include "AfxImpl.h"

#include <atomic>

namespace {
// The dialog procedure: the object's own procedure sees every message before
// the dialog manager, so nothing is left for this one to do.
INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// *phInst receives the module in which the template was found, and the dialog is created with that
// instance. A locked resource needs no unlocking or freeing.
LPCDLGTEMPLATE LoadTemplate(LPCSTR lpszTemplateName, HINSTANCE* phInst) {
  HRSRC hRsrc = AfxFindResource(lpszTemplateName, MAKEINTRESOURCEA(5) /* RT_DIALOG */, phInst);
  if (hRsrc == nullptr) return nullptr;
  HGLOBAL hGlobal = ::LoadResource(*phInst, hRsrc);
  return hGlobal ? static_cast<LPCDLGTEMPLATE>(::LockResource(hGlobal)) : nullptr;
}
}  // namespace

namespace {
// One-shot switch: exchange(false) in CreateDlgIndirect reads and clears it in one step, so a
// single creation fails.
std::atomic<bool> g_failNextDialogCreate{false};
}  // namespace

extern "C" void AfxTestFailNextDialogCreate() { g_failNextDialogCreate = true; }

BOOL CWnd::CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst) {
  if (lpDialogTemplate == nullptr || m_hWnd != nullptr) return FALSE;
  if (g_failNextDialogCreate.exchange(false)) return FALSE;
  if (hInst == nullptr) hInst = AfxGetInstanceHandle();
  AfxInitCommonControls();
  // Items the dialog manager cannot create (controls hosted through COM)
  // are taken out here and created once the window exists.
  std::vector<BYTE> prepared;
  // The prepared buffer is handed over as storage for a changed template, so it must outlive the
  // creation call below.
  LPCDLGTEMPLATE lpPrepared = AfxOlePrepareTemplate(this, lpDialogTemplate, hInst, &prepared);
  AfxHookWindowCreate(this);
  HWND hWnd = ::CreateDialogIndirectParamA(hInst, lpPrepared, pParentWnd->GetSafeHwnd(), AfxDlgProc, 0);
  // A null pWndInit means the hook has attached this object to a window. It has to be read before
  // the hook is removed.
  bool bAttached = AfxGetThreadState()->pWndInit == nullptr;
  AfxUnhookWindowCreate();
  if (hWnd == nullptr) {
    AfxOleDiscardDlgControls(this);
    // With no window ever attached, no WM_NCDESTROY will arrive to trigger PostNcDestroy, so it is
    // called here. An override may delete the object, so nothing may touch this afterwards.
    if (!bAttached) PostNcDestroy();
    return FALSE;
  }
  // A message handler may have destroyed the window during creation, so the handle is tested
  // first.
  if (::IsWindow(hWnd)) AfxOleCreateDlgControls(this, hWnd);
  return TRUE;
}

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
  ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

CDialog::CDialog()
    : m_lpszTemplateName(nullptr),
      m_nIDHelp(0),
      m_lpDialogTemplate(nullptr),
      m_pParentWnd(nullptr),
      m_hWndTop(nullptr) {}

CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd) : CDialog() {
  // Only the pointer is kept, so a template name given as a string must stay valid until DoModal
  // has loaded it.
  m_lpszTemplateName = lpszTemplateName;
  m_pParentWnd = pParentWnd;
  if (IS_INTRESOURCE(lpszTemplateName))
    m_nIDHelp = LOWORD(reinterpret_cast<UINT_PTR>(lpszTemplateName));
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog() {
  m_lpszTemplateName = MAKEINTRESOURCEA(nIDTemplate);
  m_nIDHelp = nIDTemplate;
  m_pParentWnd = pParentWnd;
}

CDialog::~CDialog() = default;

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  return Create(MAKEINTRESOURCEA(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd) {
  m_lpszTemplateName = lpszTemplateName;
  // A help ID already set is kept; a template named by a string leaves it 0.
  if (IS_INTRESOURCE(lpszTemplateName) && m_nIDHelp == 0)
    m_nIDHelp = LOWORD(reinterpret_cast<UINT_PTR>(lpszTemplateName));
  HINSTANCE hInst = nullptr;
  LPCDLGTEMPLATE lpTemplate = LoadTemplate(lpszTemplateName, &hInst);
  if (lpTemplate == nullptr) return FALSE;
  return CreateIndirect(lpTemplate, pParentWnd, hInst);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst) {
  // A null parent keeps the one given to the constructor.
  if (pParentWnd != nullptr) m_pParentWnd = pParentWnd;
  return CreateDlgIndirect(lpDialogTemplate, m_pParentWnd, hInst);
}

// Only stores the template, which must stay valid until DoModal; there it takes precedence over a
// template name.
BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd) {
  m_lpDialogTemplate = lpDialogTemplate;
  if (pParentWnd != nullptr) m_pParentWnd = pParentWnd;
  return TRUE;
}

// Returns the result passed to EndDialog, or -1 if the template cannot be loaded or the window
// cannot be created.
INT_PTR CDialog::DoModal() {
  HINSTANCE hInst = AfxGetInstanceHandle();
  LPCDLGTEMPLATE lpTemplate = m_lpDialogTemplate;
  if (lpTemplate == nullptr && m_lpszTemplateName != nullptr)
    lpTemplate = LoadTemplate(m_lpszTemplateName, &hInst);
  if (lpTemplate == nullptr) return -1;

  // The owner: the given parent's top-level window, else the main window's
  // last active popup; disabled while the dialog runs.
  HWND hWndParent = GetSafeOwner_(m_pParentWnd->GetSafeHwnd(), &m_hWndTop);
  bool bEnableParent = false;
  if (hWndParent != nullptr && hWndParent != ::GetDesktopWindow() && ::IsWindowEnabled(hWndParent)) {
    ::EnableWindow(hWndParent, FALSE);
    // Set only if this call disabled the owner, so an owner that was already disabled stays so
    // afterwards.
    bEnableParent = true;
  }

  m_nModalResult = -1;
  // Set before creation so that EndDialog also works from OnInitDialog: it takes the EndModalLoop
  // path, and the test below then skips the loop.
  m_nFlags |= WF_CONTINUEMODAL;
  if (CreateDlgIndirect(lpTemplate, CWnd::FromHandle(hWndParent), hInst)) {
    if (m_nFlags & WF_CONTINUEMODAL) RunModalLoop();
    if (m_hWnd != nullptr)
      ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
  }
  m_nFlags &= ~WF_CONTINUEMODAL;

  // Enabled again before the dialog goes, so the activation returns to it.
  if (bEnableParent) ::EnableWindow(hWndParent, TRUE);
  if (hWndParent != nullptr && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(hWndParent);
  DestroyWindow();
  // Undone last and cleared, so the next run starts without an old handle.
  if (m_hWndTop != nullptr) {
    ::EnableWindow(m_hWndTop, TRUE);
    m_hWndTop = nullptr;
  }
  return m_nModalResult;
}

void CDialog::EndDialog(int nResult) {
  // Both flags are tested because the dialog may end before its loop has started. ::EndDialog then
  // only hides a window made this way; DoModal destroys it, while a modeless dialog still needs
  // DestroyWindow.
  if (m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) EndModalLoop(nResult);
  if (m_hWnd != nullptr) ::EndDialog(m_hWnd, nResult);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
  // Hosted controls come first, so that PreInitDialog and the data exchange in OnInitDialog can
  // find them.
  AfxOleCreateDlgControls(this, m_hWnd);
  PreInitDialog();
  return OnInitDialog();
}

void CDialog::PreInitDialog() {}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  // TRUE lets the dialog manager set the initial focus; an override that sets the focus itself
  // returns FALSE.
  return TRUE;
}

void CDialog::OnOK() {
  // A failed exchange keeps the dialog open for correction. OnCancel saves nothing.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
  // Keyboard and mouse input: the dialog manager's navigation.
  bool bInput = (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) ||
                (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST);
  if (!bInput || m_hWnd == nullptr) return FALSE;
  return ::IsDialogMessageA(m_hWnd, pMsg);
}

void CDialog::MapDialogRect(LPRECT lpRect) const {
  if (m_hWnd) ::MapDialogRect(m_hWnd, lpRect);
}

void CDialog::NextDlgCtrl() const {
  // With lParam 0, wParam 0 moves to the next control and 1 to the previous one. GotoDlgCtrl
  // passes lParam 1, which makes wParam a window handle.
  if (m_hWnd) ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const {
  if (m_hWnd) ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 1, 0);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  if (m_hWnd && pWndCtrl)
    ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), 1);
}

void CDialog::SetDefID(UINT nID) {
  if (m_hWnd) ::SendMessageA(m_hWnd, DM_SETDEFID, nID, 0);
}

DWORD CDialog::GetDefID() const {
  // The low word is the button ID and the high word is DC_HASDEFID; the result is 0 when there is
  // no default button or no window.
  return m_hWnd ? static_cast<DWORD>(::SendMessageA(m_hWnd, DM_GETDEFID, 0, 0)) : 0;
}
