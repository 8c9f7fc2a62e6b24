/*
 * Binds the motion I/O wrapper to its control's dispatch ids; it has no index, matching a page
 * whose name key ends in a fixed 1.
 */
#include "MotionIO.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 18,
  kAxisNumber = 1,
  kMode = 23,
  kApply = 20,
  kResetSettings = 21,
  kRefreshSettings = 22,
};
}  // namespace

IMPLEMENT_SETTINGS_CONTROL(CMotionIO, CLSID_MotionIOSettings)
IMPLEMENT_SETTINGS_CONTROL_MODE(CMotionIO)
