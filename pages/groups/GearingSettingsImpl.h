// Wrapper of the hosted gearing settings control.
#pragma once

#include "SettingsControlDeclare.h"
#include "VOExport.h"

class VO_EXPORT CGearingSettingsImpl : public SettingsControl {
  DECLARE_SETTINGS_CONTROL(CGearingSettingsImpl)
  DECLARE_SETTINGS_CONTROL_MODE()
};
