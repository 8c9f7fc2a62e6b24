/*
 * Gives the breakpoint and capture wrapper its control's dispatch ids, index included.
 */
#include "BPandHSCSettingsImpl.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 5,
  kAxisNumber = 6,
  kIndexNumber = 14,
  kMode = 7,
  // Id 1 is Apply here but the axis number on the control-loop control, so ids cannot be carried
  // over between wrappers.
  kApply = 1,
  kResetSettings = 4,
  kRefreshSettings = 3,
};
}  // namespace

IMPLEMENT_SETTINGS_CONTROL(CBPandHSCSettingsImpl, CLSID_BPandHSCSettings)
IMPLEMENT_SETTINGS_CONTROL_INDEX(CBPandHSCSettingsImpl)
IMPLEMENT_SETTINGS_CONTROL_MODE(CBPandHSCSettingsImpl)
