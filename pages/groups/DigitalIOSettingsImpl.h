// Wrapper of the hosted digital I/O settings control.
#pragma once

#include "SettingsControlDeclare.h"
#include "VOExport.h"

class VO_EXPORT CDigitalIOSettingsImpl : public SettingsControl {
  DECLARE_SETTINGS_CONTROL(CDigitalIOSettingsImpl)
  DECLARE_SETTINGS_CONTROL_INDEX()
  DECLARE_SETTINGS_CONTROL_MODE()
};
