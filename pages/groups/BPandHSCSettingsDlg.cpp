/*
 * Assembles the breakpoint and high-speed capture page: the descriptor gives the shared base its
 * ids and name key, the macros add the index, name-change and dialog-start parts, and the maps
 * route name edits and the control's event 2.
 */
#include "BPandHSCSettingsDlg.h"

#include "SettingsGroup_ids.h"

namespace {
// The index starts at 0 here, where the control-loop page starts at 1.
const SettingsGroupPageDescriptor kPage = {
    CBPandHSCSettingsDlg::IDD,
    IDC_BP_HSC_NAME,
    {IDC_BP_HSC_FRAME_TOP, IDC_BP_HSC_FRAME_MIDDLE, IDC_BP_HSC_FRAME_BOTTOM},
    IDC_BP_HSC_CONTROL,
    {248, true, GroupCoordinatesForm::BoardAxisIndex, GroupApplyForm::Pattern},
    {0, 0, 0}};
}  // namespace

BEGIN_MESSAGE_MAP(CBPandHSCSettingsDlg, CDialog)
  ON_EN_CHANGE(IDC_BP_HSC_NAME, OnAxisNameChange)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CBPandHSCSettingsDlg, CDialog)
  ON_EVENT(CBPandHSCSettingsDlg, IDC_BP_HSC_CONTROL, 2, OnContextHelpUpdate, VTS_BSTR)
END_EVENTSINK_MAP()

CBPandHSCSettingsDlg::CBPandHSCSettingsDlg(CWnd* pParent) : SettingsGroupPage(kPage, pParent) {}

IMPLEMENT_SETTINGS_GROUP_PAGE(CBPandHSCSettingsDlg)
IMPLEMENT_SETTINGS_GROUP_INDEX(CBPandHSCSettingsDlg)
IMPLEMENT_SETTINGS_GROUP_NAME_CHANGE(CBPandHSCSettingsDlg)
IMPLEMENT_SETTINGS_GROUP_INIT_DIALOG(CBPandHSCSettingsDlg)
