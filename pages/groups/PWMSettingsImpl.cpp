/*
 * Generates the wrapper's members from shared macros, whose expanded bodies find the dispatch ids
 * by these exact enum names.
 */
#include "PWMSettingsImpl.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 6,
  kAxisNumber = 12,
  kIndexNumber = 1,
  kMode = 11,
  kApply = 8,
  kResetSettings = 9,
  kRefreshSettings = 10,
};
}  // namespace

IMPLEMENT_SETTINGS_CONTROL(CPWMSettingsImpl, CLSID_PWMSettings)
IMPLEMENT_SETTINGS_CONTROL_INDEX(CPWMSettingsImpl)
IMPLEMENT_SETTINGS_CONTROL_MODE(CPWMSettingsImpl)
