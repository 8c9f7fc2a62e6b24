/*
 * Puts one embedded control on a settings page and passes the board id and the host's requests
 * straight on to it, after the dialog's data exchange has attached it.
 */
#include "CoordinateSpaceDlg.h"

#include "CoordinateSpace_ids.h"
#include "Guarded.h"

// The store reference of the base is taken and released, never used.
CCoordinateSpaceDlg::CCoordinateSpaceDlg(CWnd* pParent) : CDialog(IDD, pParent), m_board(0) {}

CCoordinateSpaceDlg::~CCoordinateSpaceDlg() = default;

void CCoordinateSpaceDlg::SetBoardID(unsigned char board) {
  // Stored before the put, so the page keeps the new board even when the control refuses it.
  m_board = board;
  Guarded([&] { m_control.SetBoardID(board); });
}

void CCoordinateSpaceDlg::OnApplyChanges() { m_control.Apply(); }

void CCoordinateSpaceDlg::Refresh() { m_control.RefreshSettings(); }

void CCoordinateSpaceDlg::ResetToDefaults() { m_control.ResetSettings(); }

void CCoordinateSpaceDlg::AddAxisToCoordinateSpace() { m_control.AddAxis(); }

void CCoordinateSpaceDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_COORDINATE_SPACE_CONTROL, m_control);
}

BOOL CCoordinateSpaceDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  return TRUE;
}

void CCoordinateSpaceDlg::OnOK() {}

void CCoordinateSpaceDlg::OnCancel() {}
