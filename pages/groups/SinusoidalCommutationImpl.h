// Wrapper of the hosted sinusoidal-commutation settings control. The
// control has no Mode.
#pragma once

#include "SettingsControlDeclare.h"
#include "VOExport.h"

class VO_EXPORT CSinusoidalCommutationImpl : public SettingsControl {
  DECLARE_SETTINGS_CONTROL(CSinusoidalCommutationImpl)
};
