/*
 * Describes the control-loop page to the shared base and connects its name edit and the control's
 * help event to handlers. The macros add the host-facing operations, among them the index that
 * completes the name's key.
 */
#include "ControlLoop.h"

#include "SettingsGroup_ids.h"

namespace {
// The torque page uses attribute 249 with the same key form, so at (0, 0, 1) both refer to one
// stored name.
const SettingsGroupPageDescriptor kPage = {
    CControlLoop::IDD,
    IDC_CONTROL_LOOP_NAME,
    {IDC_CONTROL_LOOP_FRAME_BOTTOM, IDC_CONTROL_LOOP_FRAME_MIDDLE, IDC_CONTROL_LOOP_FRAME_TOP},
    IDC_CONTROL_LOOP_CONTROL,
    {249, true, GroupCoordinatesForm::BoardAxisIndex, GroupApplyForm::Pattern},
    {0, 0, 1}};
}  // namespace

BEGIN_MESSAGE_MAP(CControlLoop, CDialog)
  ON_EN_CHANGE(IDC_CONTROL_LOOP_NAME, OnAxisNameChange)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CControlLoop, CDialog)
  ON_EVENT(CControlLoop, IDC_CONTROL_LOOP_CONTROL, 2, OnContextHelpUpdate, VTS_BSTR)
END_EVENTSINK_MAP()

CControlLoop::CControlLoop(CWnd* pParent) : SettingsGroupPage(kPage, pParent) {}

IMPLEMENT_SETTINGS_GROUP_PAGE(CControlLoop)
IMPLEMENT_SETTINGS_GROUP_INDEX(CControlLoop)
IMPLEMENT_SETTINGS_GROUP_NAME_CHANGE(CControlLoop)
IMPLEMENT_SETTINGS_GROUP_INIT_DIALOG(CControlLoop)
