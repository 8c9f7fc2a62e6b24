// Wrapper of the hosted torque settings control. The control is
// never told the settings index: it has no such member.
#pragma once

#include "SettingsControlDeclare.h"
#include "VOExport.h"

class VO_EXPORT CMiscAxisSettingsImpl : public SettingsControl {
  DECLARE_SETTINGS_CONTROL(CMiscAxisSettingsImpl)
  DECLARE_SETTINGS_CONTROL_MODE()
};
