// Wrapper of the hosted breakpoint and high-speed capture settings control.
#pragma once

#include "SettingsControlDeclare.h"
#include "VOExport.h"

class VO_EXPORT CBPandHSCSettingsImpl : public SettingsControl {
  DECLARE_SETTINGS_CONTROL(CBPandHSCSettingsImpl)
  DECLARE_SETTINGS_CONTROL_INDEX()
  DECLARE_SETTINGS_CONTROL_MODE()
};
