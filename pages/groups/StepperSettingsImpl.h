// Wrapper of the hosted stepper settings control. The control has no Mode.
#pragma once

#include "SettingsControlDeclare.h"
#include "VOExport.h"

class VO_EXPORT CStepperSettingsImpl : public SettingsControl {
  DECLARE_SETTINGS_CONTROL(CStepperSettingsImpl)
  void SetFeedbackType(long type);
};
