// The static friction compensation settings page: template 451, the name in
// attribute 249, shared with the control-loop and torque pages. The index is
// 0 until the host sets it, so an early apply writes no name under an
// arbitrary key.
#pragma once

#include "StictionCompensationImpl.h"
#include "SettingsGroupDeclare.h"
#include "SettingsGroupPage.h"
#include "VOExport.h"

class VO_EXPORT CStictionSettingsDlg : public SettingsGroupPage<CStictionCompensationImpl> {
public:
  enum { IDD = 451 };

  DECLARE_SETTINGS_GROUP_PAGE(CStictionSettingsDlg)
  DECLARE_SETTINGS_GROUP_INDEX()
  DECLARE_SETTINGS_GROUP_NAME_CHANGE()
  DECLARE_SETTINGS_GROUP_INIT_DIALOG()
};
