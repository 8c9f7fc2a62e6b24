// The move-constraints page: template 390, the name in attribute 131 at
// (board, axis, 1), shared with the trajectory settings page.
#pragma once

#include "TrajectoryParametersImpl.h"
#include "SettingsGroupDeclare.h"
#include "SettingsGroupPage.h"
#include "VOExport.h"

class VO_EXPORT CTrajSettingsDlg : public SettingsGroupPage<CTrajectoryParametersImpl> {
public:
  enum { IDD = 390 };

  DECLARE_SETTINGS_GROUP_PAGE(CTrajSettingsDlg)
  DECLARE_SETTINGS_GROUP_NAME_CHANGE()
};
