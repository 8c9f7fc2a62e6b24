/*
 * Implements the wrapper by macro and adds one property put, which sends the feedback type under
 * dispatch id 11.
 */
#include "StepperSettingsImpl.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 5,
  kAxisNumber = 6,
  kFeedbackType = 11,
  kApply = 1,
  kResetSettings = 4,
  kRefreshSettings = 3,
};
}  // namespace

IMPLEMENT_SETTINGS_CONTROL(CStepperSettingsImpl, CLSID_StepperSettings)

void CStepperSettingsImpl::SetFeedbackType(long type) { Put(kFeedbackType, type); }
