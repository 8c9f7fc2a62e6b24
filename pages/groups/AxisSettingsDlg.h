// The motion I/O settings page: template 379, the name in attribute 241 at
// (board, axis, 1), read and written there alike.
#pragma once

#include "MotionIO.h"
#include "SettingsGroupPage.h"
#include "VOExport.h"

class VO_EXPORT CAxisSettingsDlg : public SettingsGroupPage<CMotionIO> {
public:
  enum { IDD = 379 };

  explicit CAxisSettingsDlg(CWnd* pParent = nullptr);
  ~CAxisSettingsDlg() override;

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
  BOOL OnInitDialog() override;
  // An embedded page: Enter and Esc leave it as it is.
  void OnOK() override;
  void OnCancel() override;

  afx_msg void OnAxisNameChange();
  afx_msg void OnContextHelpUpdate(char* topic);

  DECLARE_MESSAGE_MAP()
  DECLARE_EVENTSINK_MAP()
};
