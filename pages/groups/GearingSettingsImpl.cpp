/*
 * Binds the gearing wrapper to its control's dispatch ids; there is none for an index, so the
 * index macro is absent.
 */
#include "GearingSettingsImpl.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 7,
  kAxisNumber = 1,
  kMode = 12,
  kApply = 9,
  kResetSettings = 10,
  kRefreshSettings = 11,
};
}  // namespace

IMPLEMENT_SETTINGS_CONTROL(CGearingSettingsImpl, CLSID_GearingSettings)
IMPLEMENT_SETTINGS_CONTROL_MODE(CGearingSettingsImpl)
