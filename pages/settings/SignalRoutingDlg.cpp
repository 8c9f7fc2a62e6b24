/*
 * Forwards the host's requests to the hosted control, each inside Guarded so that a failure ends
 * there. The control is attached in DoDataExchange, which OnInitDialog's base call runs, so the
 * window has to be created before requests can reach it.
 */
#include "SignalRoutingDlg.h"

#include "Guarded.h"
#include "SignalRouting_ids.h"
#include "VersionString.h"

// Timer, size and destroy have no handler in this class; their entries resolve to the base
// class's.
BEGIN_MESSAGE_MAP(CSignalRoutingDlg, CDialog)
  ON_WM_TIMER()
  ON_WM_SIZE()
  ON_WM_HELPINFO()
  ON_WM_ERASEBKGND()
  ON_WM_CONTEXTMENU()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CSignalRoutingDlg::CSignalRoutingDlg(CWnd* pParent) : CDialog(IDD, pParent), m_board(0) {}

CSignalRoutingDlg::~CSignalRoutingDlg() = default;

void CSignalRoutingDlg::SetBoardID(unsigned char board) {
  m_board = board;
  Guarded([&] { m_control.SetBoardID(board); });
}

void CSignalRoutingDlg::OnApplyChanges() {
  Guarded([&] { m_control.Apply(); });
}

void CSignalRoutingDlg::Refresh() {
  Guarded([&] { m_control.RefreshSettings(); });
}

void CSignalRoutingDlg::ResetToDefaults() {
  Guarded([&] { m_control.ResetSettings(); });
}

void CSignalRoutingDlg::AddSignalRouting() {
  Guarded([&] { m_control.AddSignalRoute(); });
}

void CSignalRoutingDlg::GetVersionString(unsigned long version, char* text) {
  FormatVersionString(version, text);
}

void CSignalRoutingDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SIGNAL_ROUTING_CONTROL, m_control);
}

BOOL CSignalRoutingDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  return TRUE;
}

void CSignalRoutingDlg::OnOK() {}

void CSignalRoutingDlg::OnCancel() {}

BOOL CSignalRoutingDlg::OnHelpInfo(HELPINFO*) { return TRUE; }

// TRUE tells Windows the erasing is done, so the default background fill is skipped.
BOOL CSignalRoutingDlg::OnEraseBkgnd(CDC*) { return TRUE; }

void CSignalRoutingDlg::OnContextMenu(CWnd*, CPoint) {}
