// The gearing settings page: template 398, the name in attribute 133 at
// (board, axis, 1). The name edit sends nothing to the host.
#pragma once

#include "GearingSettingsImpl.h"
#include "SettingsGroupDeclare.h"
#include "SettingsGroupPage.h"
#include "VOExport.h"

class VO_EXPORT CGearingDlg : public SettingsGroupPage<CGearingSettingsImpl> {
public:
  enum { IDD = 398 };

  DECLARE_SETTINGS_GROUP_PAGE(CGearingDlg)
};
