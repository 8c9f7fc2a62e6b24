// The control-loop settings page: template 382 hosting the control-loop
// settings control, with the settings name of (board, axis, index) in store
// attribute 249. The host constructs it, creates it as a child of its view
// with Create(IDD, view), sets the callback and then the board, axis and
// index. Axis 0 until the host sets it, so an early apply has a defined
// target.
#pragma once

#include "ControlLoopImpl.h"
#include "SettingsGroupDeclare.h"
#include "SettingsGroupPage.h"
#include "VOExport.h"

class VO_EXPORT CControlLoop : public SettingsGroupPage<CControlLoopImpl> {
public:
  enum { IDD = 382 };

  DECLARE_SETTINGS_GROUP_PAGE(CControlLoop)
  DECLARE_SETTINGS_GROUP_INDEX()
  DECLARE_SETTINGS_GROUP_NAME_CHANGE()
  DECLARE_SETTINGS_GROUP_INIT_DIALOG()
};
