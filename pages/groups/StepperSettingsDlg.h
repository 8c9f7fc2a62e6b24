// The stepper settings page: template 482, the name in attribute 129 at
// (board, axis, resource number). The setters only pass board and axis on
// and keep the resource number: the name is read by SetDisplayedName alone.
// The host's feedback type goes to the control unguarded.
#pragma once

#include "StepperSettingsImpl.h"
#include "SettingsGroupPage.h"
#include "VOExport.h"

class VO_EXPORT CStepperSettingsDlg : public SettingsGroupPage<CStepperSettingsImpl> {
public:
  enum { IDD = 482 };

  explicit CStepperSettingsDlg(CWnd* pParent = nullptr);
  ~CStepperSettingsDlg() override;

  void SetBoardID(unsigned long board);
  void SetAxisNumber(unsigned long axis);
  void SetResourceNumber(unsigned long resource);
  void OnApplyChanges(unsigned long flag);
  void Refresh();
  void ResetToDefaults();
  void SetDisplayedName();
  void SetSettingsName(char* name);
  void SetCallbackFunction(void* callback, void* context);
  // Puts the type to the control, unguarded: a failure reaches the host.
  // (The host calls it by this name.)
  void FeedbackTypeChagnedUpdate(unsigned long type);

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
