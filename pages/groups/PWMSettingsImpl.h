// Wrapper of the hosted PWM settings control.
#pragma once

#include "SettingsControlDeclare.h"
#include "VOExport.h"

class VO_EXPORT CPWMSettingsImpl : public SettingsControl {
  DECLARE_SETTINGS_CONTROL(CPWMSettingsImpl)
  DECLARE_SETTINGS_CONTROL_INDEX()
  DECLARE_SETTINGS_CONTROL_MODE()
};
