/*
 * Sets up the PWM page from a descriptor and three macros, which add the common operations, the
 * index and the window's help handling.
 */
#include "PWMSettingsDlg.h"

#include "SettingsGroup_ids.h"

namespace {
// The page starts at (0, 0, 1), and the false goes with the map's lack of a name-change entry.
const SettingsGroupPageDescriptor kPage = {
    CPWMSettingsDlg::IDD,
    IDC_PWM_NAME,
    {IDC_PWM_FRAME_TOP, IDC_PWM_FRAME_MIDDLE, IDC_PWM_FRAME_BOTTOM},
    IDC_PWM_CONTROL,
    {135, false, GroupCoordinatesForm::BoardAxisIndex, GroupApplyForm::Pattern},
    {0, 0, 1}};
}  // namespace

// Without the help entry, a help request would go to CDialog's own handling.
BEGIN_MESSAGE_MAP(CPWMSettingsDlg, CDialog)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CPWMSettingsDlg, CDialog)
  ON_EVENT(CPWMSettingsDlg, IDC_PWM_CONTROL, 2, OnContextHelpUpdate, VTS_BSTR)
END_EVENTSINK_MAP()

CPWMSettingsDlg::CPWMSettingsDlg(CWnd* pParent) : SettingsGroupPage(kPage, pParent) {}

IMPLEMENT_SETTINGS_GROUP_PAGE(CPWMSettingsDlg)
IMPLEMENT_SETTINGS_GROUP_INDEX(CPWMSettingsDlg)
IMPLEMENT_SETTINGS_GROUP_HELP_INFO(CPWMSettingsDlg)
