// The static friction compensation settings page: template 451, the name in
// attribute 249, shared with the control-loop and torque pages. The index is
// 0 until the host sets it, so an early apply writes no name under an
// arbitrary key.
#pragma once

#include "StictionCompensationImpl.h"
#include "SettingsGroupPage.h"
#include "VOExport.h"

class VO_EXPORT CStictionSettingsDlg : public SettingsGroupPage<CStictionCompensationImpl> {
public:
  enum { IDD = 451 };

  explicit CStictionSettingsDlg(CWnd* pParent = nullptr);
  ~CStictionSettingsDlg() override;

  void SetBoardID(unsigned long board);
  void SetAxisNumber(unsigned long axis);
  void SetIndexNumber(unsigned long index);
  void OnApplyChanges(unsigned long flag);
  void Refresh();
  void ResetToDefaults();
  void SetDisplayedName();
  void SetSettingsName(char* name);
  void SetCallbackFunction(void* callback, void* context);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // An embedded page: Enter and Esc leave it as it is.
  void OnOK() override;
  void OnCancel() override;

  afx_msg void OnAxisNameChange();
  afx_msg void OnContextHelpUpdate(char* topic);

  DECLARE_MESSAGE_MAP()
  DECLARE_EVENTSINK_MAP()
};
