// Wrapper of the hosted encoder settings control.
#pragma once

#include "SettingsControlDeclare.h"
#include "VOExport.h"

class VO_EXPORT CEncoderSettingsImpl : public SettingsControl {
  DECLARE_SETTINGS_CONTROL(CEncoderSettingsImpl)
  DECLARE_SETTINGS_CONTROL_INDEX()
  DECLARE_SETTINGS_CONTROL_MODE()
};
