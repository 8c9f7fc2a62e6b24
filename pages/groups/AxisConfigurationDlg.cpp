#include "AxisConfigurationDlg.h"

#include "SettingsGroup_ids.h"

namespace {
const SettingsGroupPageDescriptor kPage = {
    CAxisConfigurationDlg::IDD,
    IDC_AXIS_CONFIGURATION_NAME,
    {IDC_AXIS_CONFIGURATION_FRAME_BOTTOM, IDC_AXIS_CONFIGURATION_FRAME_MIDDLE,
     IDC_AXIS_CONFIGURATION_FRAME_TOP},
    IDC_AXIS_CONFIGURATION_CONTROL,
    {129, true, GroupCoordinatesForm::BoardAxisIndex, GroupApplyForm::SkipNameOnAxisZero},
    {0, 0, 1}};
}  // namespace

BEGIN_MESSAGE_MAP(CAxisConfigurationDlg, CDialog)
  ON_EN_CHANGE(IDC_AXIS_CONFIGURATION_NAME, OnAxisNameChange)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CAxisConfigurationDlg, CDialog)
  ON_EVENT(CAxisConfigurationDlg, IDC_AXIS_CONFIGURATION_CONTROL, 1, OnAxisTypeChanged, VTS_I4)
  ON_EVENT(CAxisConfigurationDlg, IDC_AXIS_CONFIGURATION_CONTROL, 2, OnContextHelpUpdate, VTS_BSTR)
  ON_EVENT(CAxisConfigurationDlg, IDC_AXIS_CONFIGURATION_CONTROL, 3, OnFeedbackTypeChanged, VTS_I4)
  ON_EVENT(CAxisConfigurationDlg, IDC_AXIS_CONFIGURATION_CONTROL, 4, OnFeedbackTypeChangedCommitted,
           VTS_I4)
END_EVENTSINK_MAP()

// The template's control needs containment, whatever the host did.
CAxisConfigurationDlg::CAxisConfigurationDlg(CWnd* pParent) : SettingsGroupPage(kPage, pParent) {
  AfxEnableControlContainer();
}
CAxisConfigurationDlg::~CAxisConfigurationDlg() = default;

void CAxisConfigurationDlg::SetBoardID(unsigned long board) { SetBoard(board); }
void CAxisConfigurationDlg::SetAxisNumber(unsigned long axis) { SetAxis(axis); }
void CAxisConfigurationDlg::SetResourceNumber(unsigned long resource) {
  SetIndexWithoutPut(resource);
}
void CAxisConfigurationDlg::OnApplyChanges(unsigned long flag) { ApplyChanges(flag); }
void CAxisConfigurationDlg::Refresh() { RefreshControl(); }
void CAxisConfigurationDlg::ResetToDefaults() { ResetControl(); }
void CAxisConfigurationDlg::SetDisplayedName() { DisplayStoredName(); }
void CAxisConfigurationDlg::SetSettingsName(char* name) { ShowName(name); }
void CAxisConfigurationDlg::SetCallbackFunction(void* callback, void* context) {
  SetCallback(callback, context);
}
void CAxisConfigurationDlg::GetAxisInfo(unsigned long* info) {
  *info = static_cast<unsigned long>(m_control.GetAxisInfo());
}

void CAxisConfigurationDlg::DoDataExchange(CDataExchange* pDX) { BindControls(pDX); }
void CAxisConfigurationDlg::OnOK() {}
void CAxisConfigurationDlg::OnCancel() {}
void CAxisConfigurationDlg::OnAxisNameChange() { SendNameChanged(); }
void CAxisConfigurationDlg::OnContextHelpUpdate(char* topic) { SendHelpTopic(topic); }
// The type itself is not passed on.
void CAxisConfigurationDlg::OnAxisTypeChanged(long) {
  SendEvent(CALLBACK_AXIS_TYPE_CHANGED, nullptr);
}
// The host's contract: the new type travels as the text pointer's value.
void CAxisConfigurationDlg::OnFeedbackTypeChanged(long type) {
  SendEvent(CALLBACK_FEEDBACK_TYPE_CHANGED, reinterpret_cast<char*>(static_cast<intptr_t>(type)));
}
void CAxisConfigurationDlg::OnFeedbackTypeChangedCommitted(long) {
  SendEvent(CALLBACK_FEEDBACK_TYPE_COMMITTED, nullptr);
}
