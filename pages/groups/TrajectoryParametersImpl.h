// Wrapper of the hosted move-constraints control.
#pragma once

#include "SettingsControlDeclare.h"
#include "VOExport.h"

class VO_EXPORT CTrajectoryParametersImpl : public SettingsControl {
  DECLARE_SETTINGS_CONTROL(CTrajectoryParametersImpl)
  DECLARE_SETTINGS_CONTROL_MODE()
};
