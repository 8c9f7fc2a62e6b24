/*
 * Sets up the digital I/O page from a descriptor and two macros, with the control's event 2 as the
 * one event routed to a handler.
 */
#include "DigitalIOSettingsDlg.h"

#include "SettingsGroup_ids.h"

namespace {
// The false goes with the empty message map below: name edits are not reported.
const SettingsGroupPageDescriptor kPage = {
    CDigitalIOSettingsDlg::IDD,
    IDC_DIGITAL_IO_NAME,
    {IDC_DIGITAL_IO_FRAME_TOP, IDC_DIGITAL_IO_FRAME_MIDDLE, IDC_DIGITAL_IO_FRAME_BOTTOM},
    IDC_DIGITAL_IO_CONTROL,
    {134, false, GroupCoordinatesForm::BoardAxisIndex, GroupApplyForm::Pattern},
    {0, 0, 1}};
}  // namespace

// Empty, but still needed: it defines the map functions the class declares, and the program would
// not link without them.
BEGIN_MESSAGE_MAP(CDigitalIOSettingsDlg, CDialog)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CDigitalIOSettingsDlg, CDialog)
  ON_EVENT(CDigitalIOSettingsDlg, IDC_DIGITAL_IO_CONTROL, 2, OnContextHelpUpdate, VTS_BSTR)
END_EVENTSINK_MAP()

CDigitalIOSettingsDlg::CDigitalIOSettingsDlg(CWnd* pParent) : SettingsGroupPage(kPage, pParent) {}

IMPLEMENT_SETTINGS_GROUP_PAGE(CDigitalIOSettingsDlg)
IMPLEMENT_SETTINGS_GROUP_INDEX(CDigitalIOSettingsDlg)
