/*
 * Sets up the center find page: the shared find base supplies the ids, control and name key, and
 * the page adds its template, find type and start axis.
 */
#include "CenterDlg.h"

#include "SettingsGroup_ids.h"

namespace {
// The start axis is 1, so the page begins at (0, 1, 1).
const SettingsGroupPageDescriptor kPage = FindReferencePage::Descriptor(CCenterDlg::IDD, 1);
}  // namespace

BEGIN_MESSAGE_MAP(CCenterDlg, CDialog)
  ON_EN_CHANGE(IDC_FIND_NAME, OnAxisNameChange)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CCenterDlg, CDialog)
  ON_EVENT(CCenterDlg, IDC_FIND_CONTROL, 2, OnContextHelpUpdate, VTS_BSTR)
END_EVENTSINK_MAP()

CCenterDlg::CCenterDlg(CWnd* pParent) : FindReferencePage(kPage, FIND_TYPE_CENTER, pParent) {}

IMPLEMENT_FIND_REFERENCE_PAGE(CCenterDlg)
IMPLEMENT_SETTINGS_GROUP_NAME_CHANGE(CCenterDlg)
