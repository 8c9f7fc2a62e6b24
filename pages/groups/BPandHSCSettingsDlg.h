// The breakpoint and high-speed capture settings page: template 453, the
// name in attribute 248. Board, axis and index are 0 until the host sets
// them, so an early apply writes no name under an arbitrary key.
#pragma once

#include "BPandHSCSettingsImpl.h"
#include "SettingsGroupDeclare.h"
#include "SettingsGroupPage.h"
#include "VOExport.h"

class VO_EXPORT CBPandHSCSettingsDlg : public SettingsGroupPage<CBPandHSCSettingsImpl> {
public:
  enum { IDD = 453 };

  DECLARE_SETTINGS_GROUP_PAGE(CBPandHSCSettingsDlg)
  DECLARE_SETTINGS_GROUP_INDEX()
  DECLARE_SETTINGS_GROUP_NAME_CHANGE()
  DECLARE_SETTINGS_GROUP_INIT_DIALOG()
};
