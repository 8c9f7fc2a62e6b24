/*
 * Connects the hosted axis-configuration control with the host in both directions. The control's
 * events come in through the event sink map and leave through SendEvent as callback codes, while
 * GetAxisInfo reads a value straight from the control. Ids, name key and start coordinates go to
 * the shared base in a descriptor.
 */
#include "AxisConfigurationDlg.h"

#include "SettingsGroup_ids.h"

namespace {
// The page starts at (0, 0, 1), so until the host sets an axis the apply form's special case for
// axis 0 is in force.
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

IMPLEMENT_SETTINGS_GROUP_PAGE(CAxisConfigurationDlg)
IMPLEMENT_SETTINGS_GROUP_RESOURCE(CAxisConfigurationDlg)
IMPLEMENT_SETTINGS_GROUP_NAME_CHANGE(CAxisConfigurationDlg)

void CAxisConfigurationDlg::GetAxisInfo(unsigned long* info) {
  *info = static_cast<unsigned long>(m_control.GetAxisInfo());
}

// The type itself is not passed on.
void CAxisConfigurationDlg::OnAxisTypeChanged(long) {
  SendEvent(CALLBACK_AXIS_TYPE_CHANGED, nullptr);
}
// The host's contract: the new type travels as the text pointer's value.
void CAxisConfigurationDlg::OnFeedbackTypeChanged(long type) {
  // Type 3, for example, arrives as a pointer whose value is 3, so the receiver must cast it back
  // and never read through it. Type 0 arrives as a null pointer, which is also what the other two
  // events send.
  SendEvent(CALLBACK_FEEDBACK_TYPE_CHANGED, reinterpret_cast<char*>(static_cast<intptr_t>(type)));
}
// The committed type is dropped, so the callback code alone tells the host of the commit.
void CAxisConfigurationDlg::OnFeedbackTypeChangedCommitted(long) {
  SendEvent(CALLBACK_FEEDBACK_TYPE_COMMITTED, nullptr);
}
