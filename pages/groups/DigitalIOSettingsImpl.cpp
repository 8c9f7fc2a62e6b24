/*
 * Binds the digital I/O wrapper to its control's dispatch ids.
 */
#include "DigitalIOSettingsImpl.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 29,
  kAxisNumber = 35,
  kIndexNumber = 1,
  kMode = 34,
  // Apply, reset and refresh are 30, 32 and 33; the ids have gaps, so one cannot be derived from
  // another.
  kApply = 30,
  kResetSettings = 32,
  kRefreshSettings = 33,
};
}  // namespace

IMPLEMENT_SETTINGS_CONTROL(CDigitalIOSettingsImpl, CLSID_DigitalIOSettings)
IMPLEMENT_SETTINGS_CONTROL_INDEX(CDigitalIOSettingsImpl)
IMPLEMENT_SETTINGS_CONTROL_MODE(CDigitalIOSettingsImpl)
