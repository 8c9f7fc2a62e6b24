#include "BPandHSCSettingsDlg.h"

#include "SettingsGroup_ids.h"

namespace {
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
CBPandHSCSettingsDlg::~CBPandHSCSettingsDlg() = default;

void CBPandHSCSettingsDlg::SetBoardID(unsigned long board) { SetBoard(board); }
void CBPandHSCSettingsDlg::SetAxisNumber(unsigned long axis) { SetAxis(axis); }
void CBPandHSCSettingsDlg::SetIndexNumber(unsigned long index) { SetIndex(index); }
void CBPandHSCSettingsDlg::OnApplyChanges(unsigned long flag) { ApplyChanges(flag); }
void CBPandHSCSettingsDlg::Refresh() { RefreshControl(); }
void CBPandHSCSettingsDlg::ResetToDefaults() { ResetControl(); }
void CBPandHSCSettingsDlg::SetDisplayedName() { DisplayStoredName(); }
void CBPandHSCSettingsDlg::SetSettingsName(char* name) { ShowName(name); }
void CBPandHSCSettingsDlg::SetCallbackFunction(void* callback, void* context) {
  SetCallback(callback, context);
}

void CBPandHSCSettingsDlg::DoDataExchange(CDataExchange* pDX) { BindControls(pDX); }

BOOL CBPandHSCSettingsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  return TRUE;
}

void CBPandHSCSettingsDlg::OnOK() {}
void CBPandHSCSettingsDlg::OnCancel() {}
void CBPandHSCSettingsDlg::OnAxisNameChange() { SendNameChanged(); }
void CBPandHSCSettingsDlg::OnContextHelpUpdate(char* topic) { SendHelpTopic(topic); }
