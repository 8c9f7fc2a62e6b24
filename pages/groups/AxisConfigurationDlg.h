// The axis-configuration page: template 377, the name in attribute 129 at
// (board, axis, resource number). The control is never told the resource
// number, only its Mode. The page passes the control's axis-type and
// feedback-type changes to the host, and lets the host read the control's
// axis information; a failed read reaches the host as the class library's
// exception.
#pragma once

#include "AxisConfigurationImpl.h"
#include "SettingsGroupPage.h"
#include "VOExport.h"

class VO_EXPORT CAxisConfigurationDlg : public SettingsGroupPage<CAxisConfigurationImpl> {
public:
  enum { IDD = 377 };

  explicit CAxisConfigurationDlg(CWnd* pParent = nullptr);
  ~CAxisConfigurationDlg() override;

  void SetBoardID(unsigned long board);
  void SetAxisNumber(unsigned long axis);
  void SetResourceNumber(unsigned long resource);
  void OnApplyChanges(unsigned long flag);
  void Refresh();
  void ResetToDefaults();
  void SetDisplayedName();
  void SetSettingsName(char* name);
  void SetCallbackFunction(void* callback, void* context);
  // The control's AxisInfo into *info, unguarded.
  void GetAxisInfo(unsigned long* info);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // An embedded page: Enter and Esc leave it as it is.
  void OnOK() override;
  void OnCancel() override;

  afx_msg void OnAxisNameChange();
  afx_msg void OnContextHelpUpdate(char* topic);
  afx_msg void OnAxisTypeChanged(long type);
  afx_msg void OnFeedbackTypeChanged(long type);
  afx_msg void OnFeedbackTypeChangedCommitted(long type);

  DECLARE_MESSAGE_MAP()
  DECLARE_EVENTSINK_MAP()
};
