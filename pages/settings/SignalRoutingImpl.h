// Wrapper of the hosted signal-routing control.
#pragma once

#include "SettingsControlDeclare.h"
#include "VOExport.h"

class VO_EXPORT CSignalRoutingImpl : public SettingsControl {
  DECLARE_SETTINGS_CONTROL_OPERATIONS(CSignalRoutingImpl)
  static const CLSID& GetClsid();
  void Apply();
  void AddSignalRoute();
};
