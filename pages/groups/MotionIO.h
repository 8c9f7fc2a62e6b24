// Wrapper of the hosted motion I/O settings control.
#pragma once

#include "SettingsControlDeclare.h"
#include "VOExport.h"

class VO_EXPORT CMotionIO : public SettingsControl {
  DECLARE_SETTINGS_CONTROL(CMotionIO)
  DECLARE_SETTINGS_CONTROL_MODE()
};
