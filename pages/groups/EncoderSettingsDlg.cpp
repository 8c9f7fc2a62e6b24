/*
 * Sets up the encoder page from a descriptor and two macros, one for the common page operations
 * and one for the index; the control's event 2 is routed to the help handler.
 */
#include "EncoderSettingsDlg.h"

#include "SettingsGroup_ids.h"

namespace {
// The name's key starts as (0, 0, 1), and its last part follows the index the host sets.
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

IMPLEMENT_SETTINGS_GROUP_PAGE(CEncoderSettingsDlg)
IMPLEMENT_SETTINGS_GROUP_INDEX(CEncoderSettingsDlg)
