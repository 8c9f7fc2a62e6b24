// The breakpoint and high-speed capture settings page: template 453, the
// name in attribute 248. Board, axis and index are 0 until the host sets
// them, so an early apply writes no name under an arbitrary key.
#pragma once

#include "BPandHSCSettingsImpl.h"
#include "SettingsGroupPage.h"
#include "VOExport.h"

class VO_EXPORT CBPandHSCSettingsDlg : public SettingsGroupPage<CBPandHSCSettingsImpl> {
public:
  enum { IDD = 453 };

  explicit CBPandHSCSettingsDlg(CWnd* pParent = nullptr);
  ~CBPandHSCSettingsDlg() override;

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
