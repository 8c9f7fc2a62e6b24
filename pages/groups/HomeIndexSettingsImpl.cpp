/*
 * Binds the wrapper shared by the find pages to its control, and adds the put that selects the
 * find.
 */
#include "HomeIndexSettingsImpl.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 10,
  kAxisNumber = 1,
  kMode = 15,
  // The find pages put this before the board; a throw is swallowed by their guard and the board is
  // set anyway.
  kFindType = 17,
  kApply = 11,
  kResetSettings = 13,
  kRefreshSettings = 14,
};
}  // namespace

IMPLEMENT_SETTINGS_CONTROL(CHomeIndexSettingsImpl, CLSID_HomeIndexSettings)
IMPLEMENT_SETTINGS_CONTROL_MODE(CHomeIndexSettingsImpl)

void CHomeIndexSettingsImpl::SetFindType(long type) { Put(kFindType, type); }
