/*
 * Binds the torque wrapper to its control's dispatch ids.
 */
#include "MiscAxisSettingsImpl.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 11,
  kAxisNumber = 1,
  kMode = 16,
  // Id 13 is Apply here but reset on the control-loop control.
  kApply = 13,
  kResetSettings = 14,
  kRefreshSettings = 15,
};
}  // namespace

IMPLEMENT_SETTINGS_CONTROL(CMiscAxisSettingsImpl, CLSID_MiscAxisSettings)
IMPLEMENT_SETTINGS_CONTROL_MODE(CMiscAxisSettingsImpl)
