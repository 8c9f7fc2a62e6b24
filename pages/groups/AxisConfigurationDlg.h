// The axis-configuration page: template 377, the name in attribute 129 at
// (board, axis, resource number). The control is never told the resource
// number, only its Mode. The page passes the control's axis-type and
// feedback-type changes to the host, and lets the host read the control's
// axis information; a failed read reaches the host as the class library's
// exception.
#pragma once

#include "AxisConfigurationImpl.h"
#include "SettingsGroupDeclare.h"
#include "SettingsGroupPage.h"
#include "VOExport.h"

class VO_EXPORT CAxisConfigurationDlg : public SettingsGroupPage<CAxisConfigurationImpl> {
public:
  enum { IDD = 377 };

  DECLARE_SETTINGS_GROUP_PAGE(CAxisConfigurationDlg)
  DECLARE_SETTINGS_GROUP_RESOURCE()
  DECLARE_SETTINGS_GROUP_NAME_CHANGE()

public:
  // The control's AxisInfo into *info, unguarded.
  void GetAxisInfo(unsigned long* info);

protected:
  afx_msg void OnAxisTypeChanged(long type);
  afx_msg void OnFeedbackTypeChanged(long type);
  afx_msg void OnFeedbackTypeChangedCommitted(long type);
};
