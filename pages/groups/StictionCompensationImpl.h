// Wrapper of the hosted static friction compensation settings control.
#pragma once

#include "SettingsControlDeclare.h"
#include "VOExport.h"

class VO_EXPORT CStictionCompensationImpl : public SettingsControl {
  DECLARE_SETTINGS_CONTROL(CStictionCompensationImpl)
  DECLARE_SETTINGS_CONTROL_INDEX()
  DECLARE_SETTINGS_CONTROL_MODE()
};
