/*
 * Describes the move-constraints page to the shared base in one constant table and connects its
 * name field and hosted control to handlers.
 */
#include "TrajSettingsDlg.h"

#include "SettingsGroup_ids.h"

namespace {
// The name and frame ids also serve CTrajSettingsDlg2; the template, control and apply form
// differ.
const SettingsGroupPageDescriptor kPage = {
    CTrajSettingsDlg::IDD,
    IDC_TRAJECTORY_NAME,
    {IDC_TRAJECTORY_FRAME_TOP, IDC_TRAJECTORY_FRAME_MIDDLE, IDC_TRAJECTORY_FRAME_BOTTOM},
    IDC_MOVE_CONSTRAINTS_CONTROL,
    {131, true, GroupCoordinatesForm::BoardAxis, GroupApplyForm::Pattern},
    {0, 1, 1}};
}  // namespace

BEGIN_MESSAGE_MAP(CTrajSettingsDlg, CDialog)
  ON_EN_CHANGE(IDC_TRAJECTORY_NAME, OnAxisNameChange)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CTrajSettingsDlg, CDialog)
  ON_EVENT(CTrajSettingsDlg, IDC_MOVE_CONSTRAINTS_CONTROL, 2, OnContextHelpUpdate, VTS_BSTR)
END_EVENTSINK_MAP()

CTrajSettingsDlg::CTrajSettingsDlg(CWnd* pParent) : SettingsGroupPage(kPage, pParent) {}

IMPLEMENT_SETTINGS_GROUP_PAGE(CTrajSettingsDlg)
IMPLEMENT_SETTINGS_GROUP_NAME_CHANGE(CTrajSettingsDlg)
