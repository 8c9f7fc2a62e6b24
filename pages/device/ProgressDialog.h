// The progress box the host shows while it saves (template 375): a bar the
// host advances step by step, and a title from the host's plug-in's string
// table.
#pragma once

#include <afxwin.h>

#include "VOExport.h"

class VO_EXPORT CProgressDialog : public CDialog {
public:
  explicit CProgressDialog(CWnd* pParent);
  // titleId 0 keeps the template's title.
  CProgressDialog(unsigned long titleId, CWnd* pParent);
  ~CProgressDialog() override;

  // Both act only while the box exists.
  void StepIt();
  void SetRange(unsigned short lower, unsigned short upper, unsigned long step);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  CProgressCtrl m_Progress;
  unsigned long m_nTitleId;

  DECLARE_MESSAGE_MAP()
};
