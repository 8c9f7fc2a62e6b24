// The gearing settings page: template 398, the name in attribute 133 at
// (board, axis, 1). The name edit sends nothing to the host.
#pragma once

#include "GearingSettingsImpl.h"
#include "SettingsGroupPage.h"
#include "VOExport.h"

class VO_EXPORT CGearingDlg : public SettingsGroupPage<CGearingSettingsImpl> {
public:
  enum { IDD = 398 };

  explicit CGearingDlg(CWnd* pParent = nullptr);
  ~CGearingDlg() override;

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

  afx_msg void OnContextHelpUpdate(char* topic);

  DECLARE_MESSAGE_MAP()
  DECLARE_EVENTSINK_MAP()
};
