#include "DigitalIOSettingsDlg.h"

#include "SettingsGroup_ids.h"

namespace {
const SettingsGroupPageDescriptor kPage = {
    CDigitalIOSettingsDlg::IDD,
    IDC_DIGITAL_IO_NAME,
    {IDC_DIGITAL_IO_FRAME_TOP, IDC_DIGITAL_IO_FRAME_MIDDLE, IDC_DIGITAL_IO_FRAME_BOTTOM},
    IDC_DIGITAL_IO_CONTROL,
    {134, false, GroupCoordinatesForm::BoardAxisIndex, GroupApplyForm::Pattern},
    {0, 0, 1}};
}  // namespace

BEGIN_MESSAGE_MAP(CDigitalIOSettingsDlg, CDialog)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CDigitalIOSettingsDlg, CDialog)
  ON_EVENT(CDigitalIOSettingsDlg, IDC_DIGITAL_IO_CONTROL, 2, OnContextHelpUpdate, VTS_BSTR)
END_EVENTSINK_MAP()

CDigitalIOSettingsDlg::CDigitalIOSettingsDlg(CWnd* pParent) : SettingsGroupPage(kPage, pParent) {}
CDigitalIOSettingsDlg::~CDigitalIOSettingsDlg() = default;

void CDigitalIOSettingsDlg::SetBoardID(unsigned long board) { SetBoard(board); }
void CDigitalIOSettingsDlg::SetAxisNumber(unsigned long axis) { SetAxis(axis); }
void CDigitalIOSettingsDlg::SetIndexNumber(unsigned long index) { SetIndex(index); }
void CDigitalIOSettingsDlg::OnApplyChanges(unsigned long flag) { ApplyChanges(flag); }
void CDigitalIOSettingsDlg::Refresh() { RefreshControl(); }
void CDigitalIOSettingsDlg::ResetToDefaults() { ResetControl(); }
void CDigitalIOSettingsDlg::SetDisplayedName() { DisplayStoredName(); }
void CDigitalIOSettingsDlg::SetSettingsName(char* name) { ShowName(name); }
void CDigitalIOSettingsDlg::SetCallbackFunction(void* callback, void* context) {
  SetCallback(callback, context);
}

void CDigitalIOSettingsDlg::DoDataExchange(CDataExchange* pDX) { BindControls(pDX); }
void CDigitalIOSettingsDlg::OnOK() {}
void CDigitalIOSettingsDlg::OnCancel() {}
void CDigitalIOSettingsDlg::OnContextHelpUpdate(char* topic) { SendHelpTopic(topic); }
