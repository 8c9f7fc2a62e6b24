#include "PWMSettingsDlg.h"

#include "SettingsGroup_ids.h"

namespace {
const SettingsGroupPageDescriptor kPage = {
    CPWMSettingsDlg::IDD,
    IDC_PWM_NAME,
    {IDC_PWM_FRAME_TOP, IDC_PWM_FRAME_MIDDLE, IDC_PWM_FRAME_BOTTOM},
    IDC_PWM_CONTROL,
    {135, false, GroupCoordinatesForm::BoardAxisIndex, GroupApplyForm::Pattern},
    {0, 0, 1}};
}  // namespace

BEGIN_MESSAGE_MAP(CPWMSettingsDlg, CDialog)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CPWMSettingsDlg, CDialog)
  ON_EVENT(CPWMSettingsDlg, IDC_PWM_CONTROL, 2, OnContextHelpUpdate, VTS_BSTR)
END_EVENTSINK_MAP()

CPWMSettingsDlg::CPWMSettingsDlg(CWnd* pParent) : SettingsGroupPage(kPage, pParent) {}
CPWMSettingsDlg::~CPWMSettingsDlg() = default;

void CPWMSettingsDlg::SetBoardID(unsigned long board) { SetBoard(board); }
void CPWMSettingsDlg::SetAxisNumber(unsigned long axis) { SetAxis(axis); }
void CPWMSettingsDlg::SetIndexNumber(unsigned long index) { SetIndex(index); }
void CPWMSettingsDlg::OnApplyChanges(unsigned long flag) { ApplyChanges(flag); }
void CPWMSettingsDlg::Refresh() { RefreshControl(); }
void CPWMSettingsDlg::ResetToDefaults() { ResetControl(); }
void CPWMSettingsDlg::SetDisplayedName() { DisplayStoredName(); }
void CPWMSettingsDlg::SetSettingsName(char* name) { ShowName(name); }
void CPWMSettingsDlg::SetCallbackFunction(void* callback, void* context) {
  SetCallback(callback, context);
}

void CPWMSettingsDlg::DoDataExchange(CDataExchange* pDX) { BindControls(pDX); }
void CPWMSettingsDlg::OnOK() {}
void CPWMSettingsDlg::OnCancel() {}
void CPWMSettingsDlg::OnContextHelpUpdate(char* topic) { SendHelpTopic(topic); }
BOOL CPWMSettingsDlg::OnHelpInfo(HELPINFO* pHelpInfo) { return CWnd::OnHelpInfo(pHelpInfo); }
