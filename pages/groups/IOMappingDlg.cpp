/*
 * Sets up the I/O mapping page with the operations macro in place of the common page macro,
 * because its OnApplyChanges takes no flag and is written out here. Name edits and the control's
 * event 2 are mapped to handlers.
 */
#include "IOMappingDlg.h"

#include "SettingsGroup_ids.h"

namespace {
// The name entry ends in an extra true, which the control-loop and gearing pages leave at its
// default.
const SettingsGroupPageDescriptor kPage = {
    CIOMappingDlg::IDD,
    IDC_IO_MAPPING_NAME,
    {IDC_IO_MAPPING_FRAME_TOP, IDC_IO_MAPPING_FRAME_MIDDLE, IDC_IO_MAPPING_FRAME_BOTTOM},
    IDC_IO_MAPPING_CONTROL,
    {251, true, GroupCoordinatesForm::BoardAxis, GroupApplyForm::Pattern, true},
    {0, 0, 0}};
}  // namespace

BEGIN_MESSAGE_MAP(CIOMappingDlg, CDialog)
  ON_EN_CHANGE(IDC_IO_MAPPING_NAME, OnAxisNameChange)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CIOMappingDlg, CDialog)
  ON_EVENT(CIOMappingDlg, IDC_IO_MAPPING_CONTROL, 2, OnContextHelpUpdate, VTS_BSTR)
END_EVENTSINK_MAP()

CIOMappingDlg::CIOMappingDlg(CWnd* pParent) : SettingsGroupPage(kPage, pParent) {}

IMPLEMENT_SETTINGS_GROUP_OPERATIONS(CIOMappingDlg)
IMPLEMENT_SETTINGS_GROUP_NAME_CHANGE(CIOMappingDlg)

void CIOMappingDlg::OnApplyChanges() { ApplyChanges(); }
