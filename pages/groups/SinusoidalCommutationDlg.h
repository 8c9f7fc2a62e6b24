// The sinusoidal-commutation page: template 447, the name in attribute 129
// at (board, axis, resource number), resource 0 until the host sets one.
// The setters only pass board and axis on and keep the resource number: the
// name is read by SetDisplayedName alone. An apply commits right after the
// name write and again after the settings type. The page does not enable
// control containment itself: its host has.
#pragma once

#include "SinusoidalCommutationImpl.h"
#include "SettingsGroupDeclare.h"
#include "SettingsGroupPage.h"
#include "VOExport.h"

class VO_EXPORT CSinusoidalCommutationDlg : public SettingsGroupPage<CSinusoidalCommutationImpl> {
public:
  enum { IDD = 447 };

  DECLARE_SETTINGS_GROUP_PAGE(CSinusoidalCommutationDlg)
  DECLARE_SETTINGS_GROUP_RESOURCE()
  DECLARE_SETTINGS_GROUP_NAME_CHANGE()
};
