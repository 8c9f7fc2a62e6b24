// The signal-routing page: an embedded dialog (template 445) hosting the
// signal-routing control, which shows and edits the board's routings by
// itself. The page passes the board to the control and forwards the host's
// requests; every failed control call is dropped. The host constructs it,
// creates it as a child of its view with Create(IDD, view), then sets the
// board.
#pragma once

#include <afxwin.h>
#include <afxdisp.h>

#include "SignalRoutingImpl.h"
#include "VOExport.h"

class VO_EXPORT CSignalRoutingDlg : public CDialog {
public:
  enum { IDD = 445 };

  explicit CSignalRoutingDlg(CWnd* pParent = nullptr);
  ~CSignalRoutingDlg() override;

  void SetBoardID(unsigned char board);
  void OnApplyChanges();
  void Refresh();
  void ResetToDefaults();
  void AddSignalRouting();
  // The firmware version word as text; `text` holds at least 13 bytes.
  void GetVersionString(unsigned long version, char* text);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // An embedded page: Enter and Esc leave it as it is.
  void OnOK() override;
  void OnCancel() override;

  // F1 and right-clicks stop at the page; it paints no background.
  afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);

  DECLARE_MESSAGE_MAP()

  CSignalRoutingImpl m_control;
  unsigned char m_board;  // kept, never read
};
