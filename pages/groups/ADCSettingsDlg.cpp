/*
 * Defines the ADC page mostly as data: the descriptor of ids, name storage and start coordinates
 * goes to the shared base, and the maps route help requests and the control's event 2 to handlers.
 */
#include "ADCSettingsDlg.h"

#include "SettingsGroup_ids.h"

namespace {
// The page starts at board 0, axis 1, index 0.
const SettingsGroupPageDescriptor kPage = {
    CADCSettingsDlg::IDD,
    IDC_ADC_NAME,
    {IDC_ADC_FRAME_TOP, IDC_ADC_FRAME_MIDDLE, IDC_ADC_FRAME_BOTTOM},
    IDC_ADC_CONTROL,
    {137, false, GroupCoordinatesForm::BoardAxisIndex, GroupApplyForm::NoNameWriteOnAxisZero},
    {0, 1, 0}};
}  // namespace

// The map chains straight to CDialog, not to the shared base, so a handler the base supplies runs
// only if it is listed here.
BEGIN_MESSAGE_MAP(CADCSettingsDlg, CDialog)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CADCSettingsDlg, CDialog)
  ON_EVENT(CADCSettingsDlg, IDC_ADC_CONTROL, 2, OnContextHelpUpdate, VTS_BSTR)
END_EVENTSINK_MAP()

CADCSettingsDlg::CADCSettingsDlg(CWnd* pParent) : SettingsGroupPage(kPage, pParent) {}

IMPLEMENT_SETTINGS_GROUP_PAGE(CADCSettingsDlg)
IMPLEMENT_SETTINGS_GROUP_INDEX(CADCSettingsDlg)
IMPLEMENT_SETTINGS_GROUP_HELP_INFO(CADCSettingsDlg)
