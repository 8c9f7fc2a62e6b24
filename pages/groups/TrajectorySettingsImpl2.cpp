/*
 * Implements the wrapper and its mode part by macro, beside the dispatch numbers of the trajectory
 * settings control.
 */
#include "TrajectorySettingsImpl2.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 5,
  kAxisNumber = 6,
  kMode = 18,
  kApply = 1,
  kResetSettings = 4,
  kRefreshSettings = 3,
};
}  // namespace

IMPLEMENT_SETTINGS_CONTROL(CTrajectorySettingsImpl2, CLSID_TrajectorySettings)
IMPLEMENT_SETTINGS_CONTROL_MODE(CTrajectorySettingsImpl2)
