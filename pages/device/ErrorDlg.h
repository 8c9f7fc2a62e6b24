// The error box the host shows: a configuration error text beside the
// module's error icon (template 408), run modally.
#pragma once

#include <afxwin.h>

#include "VOExport.h"

class VO_EXPORT CErrorDlg : public CDialog {
public:
  explicit CErrorDlg(CWnd* pParent = nullptr);
  ~CErrorDlg() override;

  // Keeps a copy of the text, sized by the text itself: `size` is only the
  // caller's idea of it. A null text clears an earlier one. Call it before
  // the box is shown.
  void SetErrorMessageText(char* text, unsigned long size);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  CStatic m_Message;
  char* m_pszMessage;  // owned; null until set

  DECLARE_MESSAGE_MAP()
};
