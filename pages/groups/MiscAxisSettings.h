// The torque settings page: template 388, the name in attribute 249, shared
// with the control-loop and static friction pages.
#pragma once

#include "MiscAxisSettingsImpl.h"
#include "SettingsGroupPage.h"
#include "VOExport.h"

class VO_EXPORT CMiscAxisSettings : public SettingsGroupPage<CMiscAxisSettingsImpl> {
public:
  enum { IDD = 388 };

  explicit CMiscAxisSettings(CWnd* pParent = nullptr);
  ~CMiscAxisSettings() override;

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

  afx_msg void OnAxisNameChange();
  afx_msg void OnContextHelpUpdate(char* topic);

  DECLARE_MESSAGE_MAP()
  DECLARE_EVENTSINK_MAP()
};
