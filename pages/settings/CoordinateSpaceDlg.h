// The coordinate-space page: an embedded dialog (template 483) hosting the
// coordinate-space control, which shows and edits the board's coordinate
// spaces by itself. The page passes the board to the control and forwards
// the host's requests. A failed board put is dropped; a failure of any
// other call leaves the page as the class library's COleException* or
// COleDispatchException*, which the host catches. The host constructs it,
// creates it as a child of its view with Create(IDD, view), then sets the
// board.
#pragma once

#include <afxwin.h>
#include <afxdisp.h>

#include "CoordinateSpaceImpl.h"
#include "MotionConfigBaseDlg.h"
#include "VOExport.h"

class VO_EXPORT CCoordinateSpaceDlg : public CDialog, public CMotionConfigBaseDlg {
public:
  enum { IDD = 483 };

  explicit CCoordinateSpaceDlg(CWnd* pParent = nullptr);
  ~CCoordinateSpaceDlg() override;

  void SetBoardID(unsigned char board);
  // These throw what the control's call threw.
  void OnApplyChanges();
  void Refresh();
  void ResetToDefaults();
  void AddAxisToCoordinateSpace();

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // An embedded page: Enter and Esc leave it as it is.
  void OnOK() override;
  void OnCancel() override;

  CCoordinateSpaceImpl m_control;
  unsigned char m_board;  // kept, never read
};
