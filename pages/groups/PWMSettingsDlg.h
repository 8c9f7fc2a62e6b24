// The PWM settings page: template 404, the name in attribute 135. The name
// edit sends nothing to the host.
#pragma once

#include "PWMSettingsImpl.h"
#include "SettingsGroupPage.h"
#include "VOExport.h"

class VO_EXPORT CPWMSettingsDlg : public SettingsGroupPage<CPWMSettingsImpl> {
public:
  enum { IDD = 404 };

  explicit CPWMSettingsDlg(CWnd* pParent = nullptr);
  ~CPWMSettingsDlg() override;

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
  // An embedded page: Enter and Esc leave it as it is.
  void OnOK() override;
  void OnCancel() override;

  afx_msg void OnContextHelpUpdate(char* topic);
  // F1: the class library's default, which passes it on to the host.
  afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);

  DECLARE_MESSAGE_MAP()
  DECLARE_EVENTSINK_MAP()
};
