// The general information page: an embedded, read-only page (template 107)
// listing what is known of a board, or of one axis on it, one row per item
// in a sorted two-column list. The host constructs it, calls SetBoardID (and
// SetAxisNumber for an axis), then creates it with Create(IDD, view); the
// list is filled at creation and again at each RefreshView.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include "MotionConfigBaseDlg.h"
#include "VOExport.h"
#include "vo/window/FlickerFreeWnd.h"

class VO_EXPORT CGeneralPropPage : public CDialog, public CMotionConfigBaseDlg {
  DECLARE_DYNCREATE(CGeneralPropPage)

public:
  enum { IDD = 107 };

  explicit CGeneralPropPage(CWnd* pParent = nullptr);
  ~CGeneralPropPage() override;

  // Each stores the value only; RefreshView shows it.
  void SetBoardID(unsigned long board);
  void SetAxisNumber(unsigned long axis);  // 0: board level
  // Empties the list and fills it again; nothing before the window exists.
  void RefreshView();

protected:
  // Rebuilds the rows; `first` 1 also inserts the columns.
  void FillListCtrl(int first);
  // `text` holds at least 13 bytes.
  void GetVersionString(unsigned long version, char* text);

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // An embedded page: Enter and Esc leave it as it is.
  void OnOK() override;
  void OnCancel() override;

  afx_msg void OnSize(UINT nType, int cx, int cy);
  // The page never erases its own background.
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);

  DECLARE_MESSAGE_MAP()

  CListCtrl m_list;
  CImageList* m_pImageList;  // owned; null until the window is created
  CvoFlickerFreeWnd m_listPainter;
  CvoFlickerFreeWnd m_headerPainter;
  unsigned long m_nBoardID;
  unsigned long m_nAxisNumber;
  // What the last fill read for store attributes 292, 1, 4, 2, 5 and 3.
  unsigned long m_nNumberOfAxes;
  unsigned long m_nNumberOfDIO;
  unsigned long m_nNumberOfDACs;
  unsigned long m_nNumberOfADCs;
  unsigned long m_nNumberOfSteppers;
  unsigned long m_nNumberOfEncoders;

private:
  struct Row;
  bool EvaluateRow(int row, Row& out);
  bool EvaluateStatus(Row& out);
  unsigned char DriverBoard() const { return static_cast<unsigned char>(m_nBoardID); }
  // The store's value, 0 when the read fails (or there is no store).
  unsigned long ReadAttribute(unsigned long axis, long attribute) const;
};
