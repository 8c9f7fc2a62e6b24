/*
 * Sends Apply and AddAxis to the hosted control by dispatch id, and hands the control's class id
 * to the macro that implements the wrapper.
 */
#include "CoordinateSpaceImpl.h"

#include "BoardControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 1,
  kApply = 2,
  kRefreshSettings = 4,
  kResetSettings = 5,
  kAddAxis = 6,
};
}  // namespace

IMPLEMENT_SETTINGS_CONTROL_OPERATIONS(CCoordinateSpaceImpl, GetClsid())

const CLSID& CCoordinateSpaceImpl::GetClsid() { return CLSID_CoordinateSpaceControl; }
void CCoordinateSpaceImpl::Apply() { Call(kApply); }
void CCoordinateSpaceImpl::AddAxis() { Call(kAddAxis); }
