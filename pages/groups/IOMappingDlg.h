// The I/O mapping page: template 485. It shows the axis's name (attribute
// 251 at (board, axis, 0)) and never writes it: an apply only tells the
// control, and the name edit reports the name last read or pushed, not what
// was typed.
#pragma once

#include "IOMappingImpl.h"
#include "SettingsGroupDeclare.h"
#include "SettingsGroupPage.h"
#include "VOExport.h"

class VO_EXPORT CIOMappingDlg : public SettingsGroupPage<CIOMappingImpl> {
public:
  enum { IDD = 485 };

  DECLARE_SETTINGS_GROUP_OPERATIONS(CIOMappingDlg)
  DECLARE_SETTINGS_GROUP_NAME_CHANGE()

public:
  // Without a flag: the control's Apply takes none.
  void OnApplyChanges();
};
