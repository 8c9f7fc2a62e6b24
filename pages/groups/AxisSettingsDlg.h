// The motion I/O settings page: template 379, the name in attribute 241 at
// (board, axis, 1), read and written there alike.
#pragma once

#include "MotionIO.h"
#include "SettingsGroupDeclare.h"
#include "SettingsGroupPage.h"
#include "VOExport.h"

class VO_EXPORT CAxisSettingsDlg : public SettingsGroupPage<CMotionIO> {
public:
  enum { IDD = 379 };

  DECLARE_SETTINGS_GROUP_PAGE(CAxisSettingsDlg)
  DECLARE_SETTINGS_GROUP_NAME_CHANGE()
  DECLARE_SETTINGS_GROUP_INIT_DIALOG()
};
