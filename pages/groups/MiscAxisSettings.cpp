/*
 * Sets up the torque page from a descriptor and macros, but writes its own SetIndexNumber, because
 * the index belongs to the page and has no counterpart in the hosted control.
 */
#include "MiscAxisSettings.h"

#include "SettingsGroup_ids.h"

namespace {
// Attribute, key form and apply form match the control-loop page, so a name written here is the
// one that page reads at the same coordinates.
const SettingsGroupPageDescriptor kPage = {
    CMiscAxisSettings::IDD,
    IDC_TORQUE_NAME,
    {IDC_TORQUE_FRAME_TOP, IDC_TORQUE_FRAME_MIDDLE, IDC_TORQUE_FRAME_BOTTOM},
    IDC_TORQUE_CONTROL,
    {249, true, GroupCoordinatesForm::BoardAxisIndex, GroupApplyForm::Pattern},
    {0, 0, 1}};
}  // namespace

BEGIN_MESSAGE_MAP(CMiscAxisSettings, CDialog)
  ON_EN_CHANGE(IDC_TORQUE_NAME, OnAxisNameChange)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CMiscAxisSettings, CDialog)
  ON_EVENT(CMiscAxisSettings, IDC_TORQUE_CONTROL, 2, OnContextHelpUpdate, VTS_BSTR)
END_EVENTSINK_MAP()

CMiscAxisSettings::CMiscAxisSettings(CWnd* pParent) : SettingsGroupPage(kPage, pParent) {}

// The class declares the index part, but the implementing index macro must stay out:
// SetIndexNumber would then be defined twice.
IMPLEMENT_SETTINGS_GROUP_PAGE(CMiscAxisSettings)
IMPLEMENT_SETTINGS_GROUP_NAME_CHANGE(CMiscAxisSettings)

// The control is not told the index; only its Mode follows.
void CMiscAxisSettings::SetIndexNumber(unsigned long index) { SetIndexWithoutPut(index); }
