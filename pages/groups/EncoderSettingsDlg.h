// The encoder settings page: template 400, the name in attribute 136. The
// name edit sends nothing to the host.
#pragma once

#include "EncoderSettingsImpl.h"
#include "SettingsGroupDeclare.h"
#include "SettingsGroupPage.h"
#include "VOExport.h"

class VO_EXPORT CEncoderSettingsDlg : public SettingsGroupPage<CEncoderSettingsImpl> {
public:
  enum { IDD = 400 };

  DECLARE_SETTINGS_GROUP_PAGE(CEncoderSettingsDlg)
  DECLARE_SETTINGS_GROUP_INDEX()
};
