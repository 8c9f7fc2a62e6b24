#include "ADCSettingsDlg.h"

#include "SettingsGroup_ids.h"

namespace {
const SettingsGroupPageDescriptor kPage = {
    CADCSettingsDlg::IDD,
    IDC_ADC_NAME,
    {IDC_ADC_FRAME_TOP, IDC_ADC_FRAME_MIDDLE, IDC_ADC_FRAME_BOTTOM},
    IDC_ADC_CONTROL,
    {137, false, GroupCoordinatesForm::BoardAxisIndex, GroupApplyForm::NoNameWriteOnAxisZero},
    {0, 1, 0}};
}  // namespace

BEGIN_MESSAGE_MAP(CADCSettingsDlg, CDialog)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CADCSettingsDlg, CDialog)
  ON_EVENT(CADCSettingsDlg, IDC_ADC_CONTROL, 2, OnContextHelpUpdate, VTS_BSTR)
END_EVENTSINK_MAP()

CADCSettingsDlg::CADCSettingsDlg(CWnd* pParent) : SettingsGroupPage(kPage, pParent) {}
CADCSettingsDlg::~CADCSettingsDlg() = default;

void CADCSettingsDlg::SetBoardID(unsigned long board) { SetBoard(board); }
void CADCSettingsDlg::SetAxisNumber(unsigned long axis) { SetAxis(axis); }
void CADCSettingsDlg::SetIndexNumber(unsigned long index) { SetIndex(index); }
void CADCSettingsDlg::OnApplyChanges(unsigned long flag) { ApplyChanges(flag); }
void CADCSettingsDlg::Refresh() { RefreshControl(); }
void CADCSettingsDlg::ResetToDefaults() { ResetControl(); }
void CADCSettingsDlg::SetDisplayedName() { DisplayStoredName(); }
void CADCSettingsDlg::SetSettingsName(char* name) { ShowName(name); }
void CADCSettingsDlg::SetCallbackFunction(void* callback, void* context) {
  SetCallback(callback, context);
}

void CADCSettingsDlg::DoDataExchange(CDataExchange* pDX) { BindControls(pDX); }
void CADCSettingsDlg::OnOK() {}
void CADCSettingsDlg::OnCancel() {}
void CADCSettingsDlg::OnContextHelpUpdate(char* topic) { SendHelpTopic(topic); }
BOOL CADCSettingsDlg::OnHelpInfo(HELPINFO* pHelpInfo) { return CWnd::OnHelpInfo(pHelpInfo); }
