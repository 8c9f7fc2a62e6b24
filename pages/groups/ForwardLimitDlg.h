// The forward limit find-reference page: template 425, find type 2.
#pragma once

#include "FindReferencePage.h"
#include "SettingsGroupDeclare.h"
#include "VOExport.h"

class VO_EXPORT CForwardLimitDlg : public FindReferencePage {
public:
  enum { IDD = 425 };

  DECLARE_SETTINGS_GROUP_PAGE(CForwardLimitDlg)
  DECLARE_SETTINGS_GROUP_NAME_CHANGE()
};
