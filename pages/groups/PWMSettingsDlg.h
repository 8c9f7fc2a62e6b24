// The PWM settings page: template 404, the name in attribute 135. The name
// edit sends nothing to the host.
#pragma once

#include "PWMSettingsImpl.h"
#include "SettingsGroupDeclare.h"
#include "SettingsGroupPage.h"
#include "VOExport.h"

class VO_EXPORT CPWMSettingsDlg : public SettingsGroupPage<CPWMSettingsImpl> {
public:
  enum { IDD = 404 };

  DECLARE_SETTINGS_GROUP_PAGE(CPWMSettingsDlg)
  DECLARE_SETTINGS_GROUP_INDEX()
  DECLARE_SETTINGS_GROUP_HELP_INFO()
};
