// The center find-reference page: template 429, find type 4.
#pragma once

#include "FindReferencePage.h"
#include "SettingsGroupDeclare.h"
#include "VOExport.h"

class VO_EXPORT CCenterDlg : public FindReferencePage {
public:
  enum { IDD = 429 };

  DECLARE_SETTINGS_GROUP_PAGE(CCenterDlg)
  DECLARE_SETTINGS_GROUP_NAME_CHANGE()
};
