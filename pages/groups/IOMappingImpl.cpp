/*
 * Binds the I/O mapping wrapper to its control's ids, with Apply written by hand since it passes
 * no argument.
 */
#include "IOMappingImpl.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  // These five ids equal those of the breakpoint and capture control, which adds an index and a
  // mode.
  kBoardID = 5,
  kAxisNumber = 6,
  kApply = 1,
  kResetSettings = 4,
  kRefreshSettings = 3,
};
}  // namespace

IMPLEMENT_SETTINGS_CONTROL_OPERATIONS(CIOMappingImpl, CLSID_IOMappingSettings)
IMPLEMENT_SETTINGS_CONTROL_AXIS(CIOMappingImpl)

void CIOMappingImpl::Apply() { Call(kApply); }
