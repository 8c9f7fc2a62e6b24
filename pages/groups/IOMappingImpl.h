// Wrapper of the hosted I/O mapping control. The control has no Mode, and
// its Apply takes no argument.
#pragma once

#include "SettingsControlDeclare.h"
#include "VOExport.h"

class VO_EXPORT CIOMappingImpl : public SettingsControl {
  DECLARE_SETTINGS_CONTROL_OPERATIONS(CIOMappingImpl)
  DECLARE_SETTINGS_CONTROL_AXIS()
  void Apply();
};
