#include "EncoderSettingsDlg.h"

#include "SettingsGroup_ids.h"

namespace {
const SettingsGroupPageDescriptor kPage = {
    CEncoderSettingsDlg::IDD,
    IDC_ENCODER_NAME,
    {IDC_ENCODER_FRAME_TOP, IDC_ENCODER_FRAME_MIDDLE, IDC_ENCODER_FRAME_BOTTOM},
    IDC_ENCODER_CONTROL,
    {136, false, GroupCoordinatesForm::BoardAxisIndex, GroupApplyForm::Pattern},
    {0, 0, 1}};
}  // namespace

BEGIN_MESSAGE_MAP(CEncoderSettingsDlg, CDialog)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CEncoderSettingsDlg, CDialog)
  ON_EVENT(CEncoderSettingsDlg, IDC_ENCODER_CONTROL, 2, OnContextHelpUpdate, VTS_BSTR)
END_EVENTSINK_MAP()

CEncoderSettingsDlg::CEncoderSettingsDlg(CWnd* pParent) : SettingsGroupPage(kPage, pParent) {}
CEncoderSettingsDlg::~CEncoderSettingsDlg() = default;

void CEncoderSettingsDlg::SetBoardID(unsigned long board) { SetBoard(board); }
void CEncoderSettingsDlg::SetAxisNumber(unsigned long axis) { SetAxis(axis); }
void CEncoderSettingsDlg::SetIndexNumber(unsigned long index) { SetIndex(index); }
void CEncoderSettingsDlg::OnApplyChanges(unsigned long flag) { ApplyChanges(flag); }
void CEncoderSettingsDlg::Refresh() { RefreshControl(); }
void CEncoderSettingsDlg::ResetToDefaults() { ResetControl(); }
void CEncoderSettingsDlg::SetDisplayedName() { DisplayStoredName(); }
void CEncoderSettingsDlg::SetSettingsName(char* name) { ShowName(name); }
void CEncoderSettingsDlg::SetCallbackFunction(void* callback, void* context) {
  SetCallback(callback, context);
}

void CEncoderSettingsDlg::DoDataExchange(CDataExchange* pDX) { BindControls(pDX); }
void CEncoderSettingsDlg::OnOK() {}
void CEncoderSettingsDlg::OnCancel() {}
void CEncoderSettingsDlg::OnContextHelpUpdate(char* topic) { SendHelpTopic(topic); }
