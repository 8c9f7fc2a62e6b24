// Wrapper of the hosted coordinate-space control.
#pragma once

#include "SettingsControlDeclare.h"
#include "VOExport.h"

class VO_EXPORT CCoordinateSpaceImpl : public SettingsControl {
  DECLARE_SETTINGS_CONTROL_OPERATIONS(CCoordinateSpaceImpl)
  static const CLSID& GetClsid();
  void Apply();
  void AddAxis();
};
