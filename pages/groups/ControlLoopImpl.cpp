/*
 * Binds the control-loop wrapper to its control's dispatch ids.
 */
#include "ControlLoopImpl.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 10,
  // Id 1 is the axis number here but the index on the digital I/O and encoder controls.
  kAxisNumber = 1,
  kIndexNumber = 16,
  kMode = 15,
  kApply = 12,
  kResetSettings = 13,
  kRefreshSettings = 14,
};
}  // namespace

IMPLEMENT_SETTINGS_CONTROL(CControlLoopImpl, CLSID_ControlLoopSettings)
IMPLEMENT_SETTINGS_CONTROL_INDEX(CControlLoopImpl)
IMPLEMENT_SETTINGS_CONTROL_MODE(CControlLoopImpl)
