/*
 * Describes the stiction page to the shared base in one constant table and connects its name field
 * and hosted control to the page's handlers, with macros implementing the rest.
 */
#include "StictionSettingsDlg.h"

#include "SettingsGroup_ids.h"

namespace {
const SettingsGroupPageDescriptor kPage = {
    CStictionSettingsDlg::IDD,
    IDC_STICTION_NAME,
    {IDC_STICTION_FRAME_TOP, IDC_STICTION_FRAME_MIDDLE, IDC_STICTION_FRAME_BOTTOM},
    IDC_STICTION_CONTROL,
    {249, true, GroupCoordinatesForm::BoardAxisIndex, GroupApplyForm::Pattern},
    {0, 1, 0}};
}  // namespace

// The map chains to CDialog, so a message entry added to SettingsGroupPage would not be reached
// from here.
BEGIN_MESSAGE_MAP(CStictionSettingsDlg, CDialog)
  ON_EN_CHANGE(IDC_STICTION_NAME, OnAxisNameChange)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CStictionSettingsDlg, CDialog)
  ON_EVENT(CStictionSettingsDlg, IDC_STICTION_CONTROL, 2, OnContextHelpUpdate, VTS_BSTR)
END_EVENTSINK_MAP()

CStictionSettingsDlg::CStictionSettingsDlg(CWnd* pParent) : SettingsGroupPage(kPage, pParent) {}

IMPLEMENT_SETTINGS_GROUP_PAGE(CStictionSettingsDlg)
IMPLEMENT_SETTINGS_GROUP_INDEX(CStictionSettingsDlg)
IMPLEMENT_SETTINGS_GROUP_NAME_CHANGE(CStictionSettingsDlg)
IMPLEMENT_SETTINGS_GROUP_INIT_DIALOG(CStictionSettingsDlg)
