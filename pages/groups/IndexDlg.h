// The index find-reference page: template 421, find type 1.
#pragma once

#include "FindReferencePage.h"
#include "SettingsGroupDeclare.h"
#include "VOExport.h"

class VO_EXPORT CIndexDlg : public FindReferencePage {
public:
  enum { IDD = 421 };

  DECLARE_SETTINGS_GROUP_PAGE(CIndexDlg)
  DECLARE_SETTINGS_GROUP_NAME_CHANGE()
};
