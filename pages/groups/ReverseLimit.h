// The reverse limit find-reference page: template 427, find type 3.
#pragma once

#include "FindReferencePage.h"
#include "VOExport.h"

class VO_EXPORT CReverseLimit : public FindReferencePage {
public:
  enum { IDD = 427 };

  explicit CReverseLimit(CWnd* pParent = nullptr);
  ~CReverseLimit() override;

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
