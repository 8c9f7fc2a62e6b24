// Wrapper of the hosted find-reference settings control. One control for
// the five find pages; FindType tells it which find it shows.
#pragma once

#include "SettingsControlDeclare.h"
#include "VOExport.h"

class VO_EXPORT CHomeIndexSettingsImpl : public SettingsControl {
  DECLARE_SETTINGS_CONTROL(CHomeIndexSettingsImpl)
  DECLARE_SETTINGS_CONTROL_MODE()
  void SetFindType(long type);
};
