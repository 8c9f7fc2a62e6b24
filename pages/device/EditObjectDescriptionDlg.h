// The memory manager's modal dialog for one object's description
// (template 418): shows the object number and its old description, and
// stores the new one.
#pragma once

#include <afxwin.h>

class CMemoryUsageDlg;

class CEditObjectDescriptionDlg : public CDialog {
public:
  enum { IDD = 418 };

  // `page` is the owner and gives the board and the object number.
  explicit CEditObjectDescriptionDlg(CMemoryUsageDlg* page);

  CString m_strObjectNumber;
  CString m_strNewDescription;
  CString m_strOldDescription;
  CMemoryUsageDlg* m_pPage;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  DECLARE_MESSAGE_MAP()
};
