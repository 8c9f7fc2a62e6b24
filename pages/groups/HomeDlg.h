// The home find-reference page: template 420, find type 0.
#pragma once

#include "FindReferencePage.h"
#include "SettingsGroupDeclare.h"
#include "VOExport.h"

class VO_EXPORT CHomeDlg : public FindReferencePage {
public:
  enum { IDD = 420 };

  DECLARE_SETTINGS_GROUP_PAGE(CHomeDlg)
  DECLARE_SETTINGS_GROUP_NAME_CHANGE()
};
