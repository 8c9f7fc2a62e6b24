/*
 * Binds the wrapper to the axis-configuration control's dispatch ids and adds a read of its
 * AxisInfo value as a long.
 */
#include "AxisConfigurationImpl.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 14,
  kAxisNumber = 1,
  kMode = 19,
  // Nothing here catches a failed read; it passes to the caller.
  kAxisInfo = 3,
  kApply = 16,
  kResetSettings = 17,
  kRefreshSettings = 18,
};
}  // namespace

IMPLEMENT_SETTINGS_CONTROL(CAxisConfigurationImpl, CLSID_AxisConfigurationSettings)
IMPLEMENT_SETTINGS_CONTROL_MODE(CAxisConfigurationImpl)

long CAxisConfigurationImpl::GetAxisInfo() { return GetLong(kAxisInfo); }
