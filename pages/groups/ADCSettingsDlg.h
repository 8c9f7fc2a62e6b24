// The ADC settings page: template 402 (English only), the name in attribute
// 137. The name edit sends nothing to the host; with axis 0 the apply writes
// no name. The index is 0 until the host sets it, so an early apply writes
// no name under an arbitrary key.
#pragma once

#include "ADCSettingsImpl.h"
#include "SettingsGroupDeclare.h"
#include "SettingsGroupPage.h"
#include "VOExport.h"

class VO_EXPORT CADCSettingsDlg : public SettingsGroupPage<CADCSettingsImpl> {
public:
  enum { IDD = 402 };

  DECLARE_SETTINGS_GROUP_PAGE(CADCSettingsDlg)
  DECLARE_SETTINGS_GROUP_INDEX()
  DECLARE_SETTINGS_GROUP_HELP_INFO()
};
