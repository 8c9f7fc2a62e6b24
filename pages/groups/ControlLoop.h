// The control-loop settings page: template 382 hosting the control-loop
// settings control, with the settings name of (board, axis, index) in store
// attribute 249. The host constructs it, creates it as a child of its view
// with Create(IDD, view), sets the callback and then the board, axis and
// index. Axis 0 until the host sets it, so an early apply has a defined
// target.
#pragma once

#include "ControlLoopImpl.h"
#include "SettingsGroupPage.h"
#include "VOExport.h"

class VO_EXPORT CControlLoop : public SettingsGroupPage<CControlLoopImpl> {
public:
  enum { IDD = 382 };

  explicit CControlLoop(CWnd* pParent = nullptr);
  ~CControlLoop() override;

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
