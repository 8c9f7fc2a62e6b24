/*
 * Describes the stepper page to the shared base in one constant table and routes the name field's
 * changes and the hosted control's event 2 to the page's handlers. Macros supply the rest, apart
 * from the feedback type.
 */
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

IMPLEMENT_SETTINGS_GROUP_PAGE(CStepperSettingsDlg)
IMPLEMENT_SETTINGS_GROUP_RESOURCE(CStepperSettingsDlg)
IMPLEMENT_SETTINGS_GROUP_NAME_CHANGE(CStepperSettingsDlg)

void CStepperSettingsDlg::FeedbackTypeChagnedUpdate(unsigned long type) {
  // The cast keeps the bits, so a type above 2147483647 would reach the control as a negative
  // number.
  m_control.SetFeedbackType(static_cast<long>(type));
}
