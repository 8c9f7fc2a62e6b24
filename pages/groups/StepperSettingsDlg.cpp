#include "StepperSettingsDlg.h"

#include "SettingsGroup_ids.h"

namespace {
const SettingsGroupPageDescriptor kPage = {
    CStepperSettingsDlg::IDD,
    IDC_STEPPER_NAME,
    {IDC_STEPPER_FRAME_BOTTOM, IDC_STEPPER_FRAME_MIDDLE, IDC_STEPPER_FRAME_TOP},
    IDC_STEPPER_CONTROL,
    {129, true, GroupCoordinatesForm::Unflagged, GroupApplyForm::SkipNameOnAxisZero},
    {0, 0, 1}};
}  // namespace

BEGIN_MESSAGE_MAP(CStepperSettingsDlg, CDialog)
  ON_EN_CHANGE(IDC_STEPPER_NAME, OnAxisNameChange)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CStepperSettingsDlg, CDialog)
  ON_EVENT(CStepperSettingsDlg, IDC_STEPPER_CONTROL, 2, OnContextHelpUpdate, VTS_BSTR)
END_EVENTSINK_MAP()

// The template's control needs containment, whatever the host did.
CStepperSettingsDlg::CStepperSettingsDlg(CWnd* pParent) : SettingsGroupPage(kPage, pParent) {
  AfxEnableControlContainer();
}
CStepperSettingsDlg::~CStepperSettingsDlg() = default;

void CStepperSettingsDlg::SetBoardID(unsigned long board) { SetBoard(board); }
void CStepperSettingsDlg::SetAxisNumber(unsigned long axis) { SetAxis(axis); }
void CStepperSettingsDlg::SetResourceNumber(unsigned long resource) {
  SetIndexWithoutPut(resource);
}
void CStepperSettingsDlg::OnApplyChanges(unsigned long flag) { ApplyChanges(flag); }
void CStepperSettingsDlg::Refresh() { RefreshControl(); }
void CStepperSettingsDlg::ResetToDefaults() { ResetControl(); }
void CStepperSettingsDlg::SetDisplayedName() { DisplayStoredName(); }
void CStepperSettingsDlg::SetSettingsName(char* name) { ShowName(name); }
void CStepperSettingsDlg::SetCallbackFunction(void* callback, void* context) {
  SetCallback(callback, context);
}
void CStepperSettingsDlg::FeedbackTypeChagnedUpdate(unsigned long type) {
  m_control.SetFeedbackType(static_cast<long>(type));
}

void CStepperSettingsDlg::DoDataExchange(CDataExchange* pDX) { BindControls(pDX); }
void CStepperSettingsDlg::OnOK() {}
void CStepperSettingsDlg::OnCancel() {}
void CStepperSettingsDlg::OnAxisNameChange() { SendNameChanged(); }
void CStepperSettingsDlg::OnContextHelpUpdate(char* topic) { SendHelpTopic(topic); }
