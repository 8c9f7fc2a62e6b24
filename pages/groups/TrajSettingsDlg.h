// The move-constraints page: template 390, the name in attribute 131 at
// (board, axis, 1), shared with the trajectory settings page.
#pragma once

#include "TrajectoryParametersImpl.h"
#include "SettingsGroupPage.h"
#include "VOExport.h"

class VO_EXPORT CTrajSettingsDlg : public SettingsGroupPage<CTrajectoryParametersImpl> {
public:
  enum { IDD = 390 };

  explicit CTrajSettingsDlg(CWnd* pParent = nullptr);
  ~CTrajSettingsDlg() override;

  void SetBoardID(unsigned long board);
  void SetAxisNumber(unsigned long axis);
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
