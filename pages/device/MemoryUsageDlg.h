// The memory manager page: an embedded page (template 107) listing the
// objects in a board's onboard memory, programs and buffers, with menus to
// run, stop and pause programs, move objects between RAM and FLASH, switch
// auto start and edit an object's description. Every ten seconds it reads
// the communication status register and lists again or shows a state row.
// The host constructs it, calls SetBoardID, then creates it with
// Create(IDD, view).
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include "VOExport.h"
#include "vo/window/FlickerFreeWnd.h"

class VO_EXPORT CMemoryUsageDlg : public CDialog {
  DECLARE_DYNCREATE(CMemoryUsageDlg)

public:
  enum { IDD = 107 };
  enum { IDT_REFRESH = 257 };

  explicit CMemoryUsageDlg(CWnd* pParent = nullptr);
  ~CMemoryUsageDlg() override;

  // Stores the board id only; read when the window is created.
  void SetBoardID(unsigned char board);
  unsigned char GetBoardID();
  // Empties the list and fills it again; nothing before the window exists.
  void RefreshView();
  // The object number of the row last right-clicked; `text` holds 256 bytes.
  void GetCurrentObjectNumber(char* text);

protected:
  // Lists the objects; `first` 1 also inserts the columns.
  void FillListCtrl(int first);
  // `text` holds at least 13 bytes.
  void GetVersionString(unsigned long version, char* text);

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // An embedded page: Enter and Esc leave it as it is.
  void OnOK() override;
  void OnCancel() override;

  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnRclick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnExecute();
  afx_msg void OnSave();
  afx_msg void OnFreeMemory();
  afx_msg void OnDeleteFromFLASH();
  afx_msg void OnStopProgram();
  afx_msg void OnPauseProgram();
  afx_msg void OnAutoStartProgram();
  afx_msg void OnEditObjectDescription();
  afx_msg void OnWhatsThis();
  afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();

  DECLARE_MESSAGE_MAP()

  CListCtrl m_list;
  CImageList* m_pImageList;  // owned; null until the window is created
  CvoFlickerFreeWnd m_listPainter;
  CvoFlickerFreeWnd m_headerPainter;
  char m_szCurrentObjectNumber[256];
  int m_nAutoStart;
  unsigned char m_nBoardID;
  int m_bRealBoard;

private:
  // Replaces the rows by one state row showing string `stringId`.
  void SetUpErrorState(int first, long stringId);
  // The driver's text for `status` in an error box owned by the page.
  void DisplayError(long status);

  void InsertColumns(int firstWidth, int width);
  // One row: column 0 with its image, then columns 1 to 5.
  void InsertRow(const char* const texts[6], int image);
  int CurrentObject() const;
  // A command's end: the refill on success, the error box otherwise.
  void Finish(long status);
};
