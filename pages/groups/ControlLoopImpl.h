// Wrapper of the hosted control-loop settings control.
#pragma once

#include "SettingsControlDeclare.h"
#include "VOExport.h"

class VO_EXPORT CControlLoopImpl : public SettingsControl {
  DECLARE_SETTINGS_CONTROL(CControlLoopImpl)
  DECLARE_SETTINGS_CONTROL_INDEX()
  DECLARE_SETTINGS_CONTROL_MODE()
};
