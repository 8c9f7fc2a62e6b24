/*
 * Describes the trajectory settings page to the shared base in one constant table, and lets macros
 * implement the setters and name handling behind its two maps.
 */
#include "TrajSettingsDlg2.h"

#include "SettingsGroup_ids.h"

namespace {
const SettingsGroupPageDescriptor kPage = {
    CTrajSettingsDlg2::IDD,
    IDC_TRAJECTORY_NAME,
    {IDC_TRAJECTORY_FRAME_TOP, IDC_TRAJECTORY_FRAME_MIDDLE, IDC_TRAJECTORY_FRAME_BOTTOM},
    IDC_TRAJECTORY_SETTINGS_CONTROL,
    {131, true, GroupCoordinatesForm::BoardAxis, GroupApplyForm::EarlyCommit},
    {0, 1, 1}};
}  // namespace

// Both maps name CDialog as the base, so entries placed in SettingsGroupPage would be passed over.
BEGIN_MESSAGE_MAP(CTrajSettingsDlg2, CDialog)
  ON_EN_CHANGE(IDC_TRAJECTORY_NAME, OnAxisNameChange)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CTrajSettingsDlg2, CDialog)
  ON_EVENT(CTrajSettingsDlg2, IDC_TRAJECTORY_SETTINGS_CONTROL, 2, OnContextHelpUpdate, VTS_BSTR)
END_EVENTSINK_MAP()

CTrajSettingsDlg2::CTrajSettingsDlg2(CWnd* pParent) : SettingsGroupPage(kPage, pParent) {}

IMPLEMENT_SETTINGS_GROUP_PAGE(CTrajSettingsDlg2)
IMPLEMENT_SETTINGS_GROUP_NAME_CHANGE(CTrajSettingsDlg2)
