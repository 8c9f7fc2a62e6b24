// The digital I/O settings page: template 396, the name in attribute 134.
// The name edit sends nothing to the host.
#pragma once

#include "DigitalIOSettingsImpl.h"
#include "SettingsGroupDeclare.h"
#include "SettingsGroupPage.h"
#include "VOExport.h"

class VO_EXPORT CDigitalIOSettingsDlg : public SettingsGroupPage<CDigitalIOSettingsImpl> {
public:
  enum { IDD = 396 };

  DECLARE_SETTINGS_GROUP_PAGE(CDigitalIOSettingsDlg)
  DECLARE_SETTINGS_GROUP_INDEX()
};
