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

BEGIN_MESSAGE_MAP(CStictionSettingsDlg, CDialog)
  ON_EN_CHANGE(IDC_STICTION_NAME, OnAxisNameChange)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CStictionSettingsDlg, CDialog)
  ON_EVENT(CStictionSettingsDlg, IDC_STICTION_CONTROL, 2, OnContextHelpUpdate, VTS_BSTR)
END_EVENTSINK_MAP()

CStictionSettingsDlg::CStictionSettingsDlg(CWnd* pParent) : SettingsGroupPage(kPage, pParent) {}
CStictionSettingsDlg::~CStictionSettingsDlg() = default;

void CStictionSettingsDlg::SetBoardID(unsigned long board) { SetBoard(board); }
void CStictionSettingsDlg::SetAxisNumber(unsigned long axis) { SetAxis(axis); }
void CStictionSettingsDlg::SetIndexNumber(unsigned long index) { SetIndex(index); }
void CStictionSettingsDlg::OnApplyChanges(unsigned long flag) { ApplyChanges(flag); }
void CStictionSettingsDlg::Refresh() { RefreshControl(); }
void CStictionSettingsDlg::ResetToDefaults() { ResetControl(); }
void CStictionSettingsDlg::SetDisplayedName() { DisplayStoredName(); }
void CStictionSettingsDlg::SetSettingsName(char* name) { ShowName(name); }
void CStictionSettingsDlg::SetCallbackFunction(void* callback, void* context) {
  SetCallback(callback, context);
}

void CStictionSettingsDlg::DoDataExchange(CDataExchange* pDX) { BindControls(pDX); }

BOOL CStictionSettingsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  return TRUE;
}

void CStictionSettingsDlg::OnOK() {}
void CStictionSettingsDlg::OnCancel() {}
void CStictionSettingsDlg::OnAxisNameChange() { SendNameChanged(); }
void CStictionSettingsDlg::OnContextHelpUpdate(char* topic) { SendHelpTopic(topic); }
