// The torque settings page: template 388, the name in attribute 249, shared
// with the control-loop and static friction pages.
#pragma once

#include "MiscAxisSettingsImpl.h"
#include "SettingsGroupDeclare.h"
#include "SettingsGroupPage.h"
#include "VOExport.h"

class VO_EXPORT CMiscAxisSettings : public SettingsGroupPage<CMiscAxisSettingsImpl> {
public:
  enum { IDD = 388 };

  DECLARE_SETTINGS_GROUP_PAGE(CMiscAxisSettings)
  DECLARE_SETTINGS_GROUP_INDEX()
  DECLARE_SETTINGS_GROUP_NAME_CHANGE()
};
