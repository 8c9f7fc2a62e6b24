/*
 * Implements the wrapper and its mode part by macro, beside dispatch numbers that belong to this
 * control alone.
 */
#include "TrajectoryParametersImpl.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 16,
  kAxisNumber = 1,
  kMode = 21,
  kApply = 18,
  kResetSettings = 19,
  kRefreshSettings = 20,
};
}  // namespace

IMPLEMENT_SETTINGS_CONTROL(CTrajectoryParametersImpl, CLSID_MoveConstraintsSettings)
IMPLEMENT_SETTINGS_CONTROL_MODE(CTrajectoryParametersImpl)
