// Wrapper of the hosted trajectory settings control.
#pragma once

#include "SettingsControlDeclare.h"
#include "VOExport.h"

class VO_EXPORT CTrajectorySettingsImpl2 : public SettingsControl {
  DECLARE_SETTINGS_CONTROL(CTrajectorySettingsImpl2)
  DECLARE_SETTINGS_CONTROL_MODE()
};
