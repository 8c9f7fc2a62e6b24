/*
 * Sets up the gearing page from a descriptor and the common page macro alone, with no index setter
 * and no name-change handler.
 */
#include "GearingDlg.h"

#include "SettingsGroup_ids.h"

namespace {
// The last key part stays at 1, so an axis has a single gearing name.
const SettingsGroupPageDescriptor kPage = {
    CGearingDlg::IDD,
    IDC_GEARING_NAME,
    {IDC_GEARING_FRAME_TOP, IDC_GEARING_FRAME_MIDDLE, IDC_GEARING_FRAME_BOTTOM},
    IDC_GEARING_CONTROL,
    {133, false, GroupCoordinatesForm::BoardAxis, GroupApplyForm::Pattern},
    {0, 0, 1}};
}  // namespace

BEGIN_MESSAGE_MAP(CGearingDlg, CDialog)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CGearingDlg, CDialog)
  ON_EVENT(CGearingDlg, IDC_GEARING_CONTROL, 2, OnContextHelpUpdate, VTS_BSTR)
END_EVENTSINK_MAP()

CGearingDlg::CGearingDlg(CWnd* pParent) : SettingsGroupPage(kPage, pParent) {}

IMPLEMENT_SETTINGS_GROUP_PAGE(CGearingDlg)
