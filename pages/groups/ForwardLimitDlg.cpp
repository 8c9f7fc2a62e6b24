/*
 * Sets up the forward limit find page: ids, control and name key come from the shared find base;
 * the template, start axis and find type are given here.
 */
#include "ForwardLimitDlg.h"

#include "SettingsGroup_ids.h"

namespace {
// The page starts at (0, 0, 1), where the home and center pages start on axis 1.
const SettingsGroupPageDescriptor kPage = FindReferencePage::Descriptor(CForwardLimitDlg::IDD, 0);
}  // namespace

BEGIN_MESSAGE_MAP(CForwardLimitDlg, CDialog)
  ON_EN_CHANGE(IDC_FIND_NAME, OnAxisNameChange)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CForwardLimitDlg, CDialog)
  ON_EVENT(CForwardLimitDlg, IDC_FIND_CONTROL, 2, OnContextHelpUpdate, VTS_BSTR)
END_EVENTSINK_MAP()

CForwardLimitDlg::CForwardLimitDlg(CWnd* pParent)
    : FindReferencePage(kPage, FIND_TYPE_FORWARD_LIMIT, pParent) {}

IMPLEMENT_FIND_REFERENCE_PAGE(CForwardLimitDlg)
IMPLEMENT_SETTINGS_GROUP_NAME_CHANGE(CForwardLimitDlg)
