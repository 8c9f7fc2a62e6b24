// The stepper settings page: template 482, the name in attribute 129 at
// (board, axis, resource number). The setters only pass board and axis on
// and keep the resource number: the name is read by SetDisplayedName alone.
// The host's feedback type goes to the control unguarded.
#pragma once

#include "StepperSettingsImpl.h"
#include "SettingsGroupDeclare.h"
#include "SettingsGroupPage.h"
#include "VOExport.h"

class VO_EXPORT CStepperSettingsDlg : public SettingsGroupPage<CStepperSettingsImpl> {
public:
  enum { IDD = 482 };

  DECLARE_SETTINGS_GROUP_PAGE(CStepperSettingsDlg)
  DECLARE_SETTINGS_GROUP_RESOURCE()
  DECLARE_SETTINGS_GROUP_NAME_CHANGE()

public:
  // Puts the type to the control, unguarded: a failure reaches the host.
  // (The host calls it by this name.)
  void FeedbackTypeChagnedUpdate(unsigned long type);
};
