/*
 * Forwards operations to the hosted control by dispatch id; the numbers must match the control's
 * own, or a call would reach another operation.
 */
#include "SignalRoutingImpl.h"

#include "BoardControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 5,
  kApply = 1,
  kRefreshSettings = 3,
  kResetSettings = 4,
  kAddSignalRoute = 6,
};
}  // namespace

IMPLEMENT_SETTINGS_CONTROL_OPERATIONS(CSignalRoutingImpl, GetClsid())

const CLSID& CSignalRoutingImpl::GetClsid() { return CLSID_SignalRoutingControl; }
void CSignalRoutingImpl::Apply() { Call(kApply); }
void CSignalRoutingImpl::AddSignalRoute() { Call(kAddSignalRoute); }
