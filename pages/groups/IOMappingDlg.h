// The I/O mapping page: template 485. It shows the axis's name (attribute
// 251 at (board, axis, 0)) and never writes it: an apply only tells the
// control, and the name edit reports the name last read or pushed, not what
// was typed.
#pragma once

#include "IOMappingImpl.h"
#include "SettingsGroupPage.h"
#include "VOExport.h"

class VO_EXPORT CIOMappingDlg : public SettingsGroupPage<CIOMappingImpl> {
public:
  enum { IDD = 485 };

  explicit CIOMappingDlg(CWnd* pParent = nullptr);
  ~CIOMappingDlg() override;

  void SetBoardID(unsigned long board);
  void SetAxisNumber(unsigned long axis);
  void OnApplyChanges();
  void Refresh();
  void ResetToDefaults();
  void SetDisplayedName();
  void SetSettingsName(char* name);
  void SetCallbackFunction(void* callback, void* context);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // An embedded page: Enter and Esc leave it as it is.
  void OnOK() override;
  void OnCancel() override;

  afx_msg void OnAxisNameChange();
  afx_msg void OnContextHelpUpdate(char* topic);

  DECLARE_MESSAGE_MAP()
  DECLARE_EVENTSINK_MAP()
};
