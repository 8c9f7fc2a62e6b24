/*
 * Builds the motion I/O page from a descriptor and three macros, with edits of the name and the
 * control's event 2 mapped to handlers.
 */
#include "AxisSettingsDlg.h"

#include "SettingsGroup_ids.h"

namespace {
// The page starts at board 0, axis 1. The last part of the name's key stays at the 1 given here,
// which is why there is no index macro below.
const SettingsGroupPageDescriptor kPage = {
    CAxisSettingsDlg::IDD,
    IDC_MOTION_IO_NAME,
    {IDC_MOTION_IO_FRAME_TOP, IDC_MOTION_IO_FRAME_MIDDLE, IDC_MOTION_IO_FRAME_BOTTOM},
    IDC_MOTION_IO_CONTROL,
    {241, true, GroupCoordinatesForm::BoardAxis, GroupApplyForm::Pattern},
    {0, 1, 1}};
}  // namespace

BEGIN_MESSAGE_MAP(CAxisSettingsDlg, CDialog)
  ON_EN_CHANGE(IDC_MOTION_IO_NAME, OnAxisNameChange)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CAxisSettingsDlg, CDialog)
  ON_EVENT(CAxisSettingsDlg, IDC_MOTION_IO_CONTROL, 2, OnContextHelpUpdate, VTS_BSTR)
END_EVENTSINK_MAP()

CAxisSettingsDlg::CAxisSettingsDlg(CWnd* pParent) : SettingsGroupPage(kPage, pParent) {}

IMPLEMENT_SETTINGS_GROUP_PAGE(CAxisSettingsDlg)
IMPLEMENT_SETTINGS_GROUP_NAME_CHANGE(CAxisSettingsDlg)
IMPLEMENT_SETTINGS_GROUP_INIT_DIALOG(CAxisSettingsDlg)
