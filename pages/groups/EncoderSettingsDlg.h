// The encoder settings page: template 400, the name in attribute 136. The
// name edit sends nothing to the host.
#pragma once

#include "EncoderSettingsImpl.h"
#include "SettingsGroupPage.h"
#include "VOExport.h"

class VO_EXPORT CEncoderSettingsDlg : public SettingsGroupPage<CEncoderSettingsImpl> {
public:
  enum { IDD = 400 };

  explicit CEncoderSettingsDlg(CWnd* pParent = nullptr);
  ~CEncoderSettingsDlg() override;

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

  DECLARE_MESSAGE_MAP()
  DECLARE_EVENTSINK_MAP()
};
