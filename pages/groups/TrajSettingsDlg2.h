// The trajectory settings page: template 481, the name in attribute 131 at
// (board, axis, 1), shared with the move-constraints page. An apply commits
// right after the name write and again after the settings type.
#pragma once

#include "TrajectorySettingsImpl2.h"
#include "SettingsGroupDeclare.h"
#include "SettingsGroupPage.h"
#include "VOExport.h"

class VO_EXPORT CTrajSettingsDlg2 : public SettingsGroupPage<CTrajectorySettingsImpl2> {
public:
  enum { IDD = 481 };

  DECLARE_SETTINGS_GROUP_PAGE(CTrajSettingsDlg2)
  DECLARE_SETTINGS_GROUP_NAME_CHANGE()
};
