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

BEGIN_MESSAGE_MAP(CTrajSettingsDlg2, CDialog)
  ON_EN_CHANGE(IDC_TRAJECTORY_NAME, OnAxisNameChange)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CTrajSettingsDlg2, CDialog)
  ON_EVENT(CTrajSettingsDlg2, IDC_TRAJECTORY_SETTINGS_CONTROL, 2, OnContextHelpUpdate, VTS_BSTR)
END_EVENTSINK_MAP()

CTrajSettingsDlg2::CTrajSettingsDlg2(CWnd* pParent) : SettingsGroupPage(kPage, pParent) {}
CTrajSettingsDlg2::~CTrajSettingsDlg2() = default;

void CTrajSettingsDlg2::SetBoardID(unsigned long board) { SetBoard(board); }
void CTrajSettingsDlg2::SetAxisNumber(unsigned long axis) { SetAxis(axis); }
void CTrajSettingsDlg2::OnApplyChanges(unsigned long flag) { ApplyChanges(flag); }
void CTrajSettingsDlg2::Refresh() { RefreshControl(); }
void CTrajSettingsDlg2::ResetToDefaults() { ResetControl(); }
void CTrajSettingsDlg2::SetDisplayedName() { DisplayStoredName(); }
void CTrajSettingsDlg2::SetSettingsName(char* name) { ShowName(name); }
void CTrajSettingsDlg2::SetCallbackFunction(void* callback, void* context) {
  SetCallback(callback, context);
}

void CTrajSettingsDlg2::DoDataExchange(CDataExchange* pDX) { BindControls(pDX); }
void CTrajSettingsDlg2::OnOK() {}
void CTrajSettingsDlg2::OnCancel() {}
void CTrajSettingsDlg2::OnAxisNameChange() { SendNameChanged(); }
void CTrajSettingsDlg2::OnContextHelpUpdate(char* topic) { SendHelpTopic(topic); }
