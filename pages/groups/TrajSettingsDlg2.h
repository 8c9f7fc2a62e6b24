// The trajectory settings page: template 481, the name in attribute 131 at
// (board, axis, 1), shared with the move-constraints page. An apply commits
// right after the name write and again after the settings type.
#pragma once

#include "TrajectorySettingsImpl2.h"
#include "SettingsGroupPage.h"
#include "VOExport.h"

class VO_EXPORT CTrajSettingsDlg2 : public SettingsGroupPage<CTrajectorySettingsImpl2> {
public:
  enum { IDD = 481 };

  explicit CTrajSettingsDlg2(CWnd* pParent = nullptr);
  ~CTrajSettingsDlg2() override;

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
