#include "AxisSettingsDlg.h"

#include "SettingsGroup_ids.h"

namespace {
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
CAxisSettingsDlg::~CAxisSettingsDlg() = default;

void CAxisSettingsDlg::SetBoardID(unsigned long board) { SetBoard(board); }
void CAxisSettingsDlg::SetAxisNumber(unsigned long axis) { SetAxis(axis); }
void CAxisSettingsDlg::OnApplyChanges(unsigned long flag) { ApplyChanges(flag); }
void CAxisSettingsDlg::Refresh() { RefreshControl(); }
void CAxisSettingsDlg::ResetToDefaults() { ResetControl(); }
void CAxisSettingsDlg::SetDisplayedName() { DisplayStoredName(); }
void CAxisSettingsDlg::SetSettingsName(char* name) { ShowName(name); }
void CAxisSettingsDlg::SetCallbackFunction(void* callback, void* context) {
  SetCallback(callback, context);
}

void CAxisSettingsDlg::DoDataExchange(CDataExchange* pDX) { BindControls(pDX); }

BOOL CAxisSettingsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  return TRUE;
}

void CAxisSettingsDlg::OnOK() {}
void CAxisSettingsDlg::OnCancel() {}
void CAxisSettingsDlg::OnAxisNameChange() { SendNameChanged(); }
void CAxisSettingsDlg::OnContextHelpUpdate(char* topic) { SendHelpTopic(topic); }
