// The reverse limit find-reference page: template 427, find type 3.
#pragma once

#include "FindReferencePage.h"
#include "SettingsGroupDeclare.h"
#include "VOExport.h"

class VO_EXPORT CReverseLimit : public FindReferencePage {
public:
  enum { IDD = 427 };

  DECLARE_SETTINGS_GROUP_PAGE(CReverseLimit)
  DECLARE_SETTINGS_GROUP_NAME_CHANGE()
};
