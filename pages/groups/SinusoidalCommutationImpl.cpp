/*
 * Implements the wrapper by macro for the control's class id, beside that control's own dispatch
 * numbers.
 */
#include "SinusoidalCommutationImpl.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 1,
  kAxisNumber = 6,
  kApply = 2,
  kResetSettings = 5,
  kRefreshSettings = 4,
};
}  // namespace

IMPLEMENT_SETTINGS_CONTROL(CSinusoidalCommutationImpl, CLSID_SinusoidalCommutationSettings)
