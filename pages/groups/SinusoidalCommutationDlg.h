// The sinusoidal-commutation page: template 447, the name in attribute 129
// at (board, axis, resource number), resource 0 until the host sets one.
// The setters only pass board and axis on and keep the resource number: the
// name is read by SetDisplayedName alone. An apply commits right after the
// name write and again after the settings type. The page does not enable
// control containment itself: its host has.
#pragma once

#include "SinusoidalCommutationImpl.h"
#include "SettingsGroupPage.h"
#include "VOExport.h"

class VO_EXPORT CSinusoidalCommutationDlg : public SettingsGroupPage<CSinusoidalCommutationImpl> {
public:
  enum { IDD = 447 };

  explicit CSinusoidalCommutationDlg(CWnd* pParent = nullptr);
  ~CSinusoidalCommutationDlg() override;

  void SetBoardID(unsigned long board);
  void SetAxisNumber(unsigned long axis);
  void SetResourceNumber(unsigned long resource);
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
