/*
 * Binds the ADC wrapper's operations to its control's own dispatch ids.
 */
#include "ADCSettingsImpl.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 4,
  kAxisNumber = 10,
  kIndexNumber = 3,
  kMode = 9,
  // Ids differ between controls: Apply is 5 here but 6 on the encoder control.
  kApply = 5,
  kResetSettings = 7,
  kRefreshSettings = 8,
};
}  // namespace

IMPLEMENT_SETTINGS_CONTROL(CADCSettingsImpl, CLSID_ADCSettings)
IMPLEMENT_SETTINGS_CONTROL_INDEX(CADCSettingsImpl)
IMPLEMENT_SETTINGS_CONTROL_MODE(CADCSettingsImpl)
