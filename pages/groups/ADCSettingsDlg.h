// The ADC settings page: template 402 (English only), the name in attribute
// 137. The name edit sends nothing to the host; with axis 0 the apply writes
// no name. The index is 0 until the host sets it, so an early apply writes
// no name under an arbitrary key.
#pragma once

#include "ADCSettingsImpl.h"
#include "SettingsGroupPage.h"
#include "VOExport.h"

class VO_EXPORT CADCSettingsDlg : public SettingsGroupPage<CADCSettingsImpl> {
public:
  enum { IDD = 402 };

  explicit CADCSettingsDlg(CWnd* pParent = nullptr);
  ~CADCSettingsDlg() override;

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
