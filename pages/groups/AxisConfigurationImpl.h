// Wrapper of the hosted axis-configuration settings control.
#pragma once

#include "SettingsControlDeclare.h"
#include "VOExport.h"

class VO_EXPORT CAxisConfigurationImpl : public SettingsControl {
  DECLARE_SETTINGS_CONTROL(CAxisConfigurationImpl)
  DECLARE_SETTINGS_CONTROL_MODE()
  long GetAxisInfo();
};
