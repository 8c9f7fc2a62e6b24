/*
 * Binds the encoder wrapper to its control's dispatch ids.
 */
#include "EncoderSettingsImpl.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  // Board, axis, mode, reset and refresh have the same ids as on the ADC control, but index and
  // Apply differ.
  kBoardID = 4,
  kAxisNumber = 10,
  kIndexNumber = 1,
  kMode = 9,
  kApply = 6,
  kResetSettings = 7,
  kRefreshSettings = 8,
};
}  // namespace

IMPLEMENT_SETTINGS_CONTROL(CEncoderSettingsImpl, CLSID_EncoderSettings)
IMPLEMENT_SETTINGS_CONTROL_INDEX(CEncoderSettingsImpl)
IMPLEMENT_SETTINGS_CONTROL_MODE(CEncoderSettingsImpl)
