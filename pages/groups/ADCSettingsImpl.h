// Wrapper of the hosted ADC settings control.
#pragma once

#include "SettingsControlDeclare.h"
#include "VOExport.h"

class VO_EXPORT CADCSettingsImpl : public SettingsControl {
  DECLARE_SETTINGS_CONTROL(CADCSettingsImpl)
  DECLARE_SETTINGS_CONTROL_INDEX()
  DECLARE_SETTINGS_CONTROL_MODE()
};
