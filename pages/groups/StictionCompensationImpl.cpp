/*
 * Implements the wrapper by macro, with the index and mode parts added, beside the dispatch
 * numbers of this particular control.
 */
#include "StictionCompensationImpl.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 5,
  kAxisNumber = 6,
  kIndexNumber = 20,
  kMode = 7,
  kApply = 1,
  kResetSettings = 4,
  kRefreshSettings = 3,
};
}  // namespace

IMPLEMENT_SETTINGS_CONTROL(CStictionCompensationImpl, CLSID_StictionCompensation)
IMPLEMENT_SETTINGS_CONTROL_INDEX(CStictionCompensationImpl)
IMPLEMENT_SETTINGS_CONTROL_MODE(CStictionCompensationImpl)
