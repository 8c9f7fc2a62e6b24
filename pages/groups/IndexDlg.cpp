/*
 * Sets up the index find page by passing its template, start axis and find type to the shared find
 * base, which supplies the ids, control and name key.
 */
#include "IndexDlg.h"

#include "SettingsGroup_ids.h"

namespace {
// Axis 0 gives the start coordinates (0, 0, 1).
const SettingsGroupPageDescriptor kPage = FindReferencePage::Descriptor(CIndexDlg::IDD, 0);
}  // namespace

BEGIN_MESSAGE_MAP(CIndexDlg, CDialog)
  ON_EN_CHANGE(IDC_FIND_NAME, OnAxisNameChange)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CIndexDlg, CDialog)
  ON_EVENT(CIndexDlg, IDC_FIND_CONTROL, 2, OnContextHelpUpdate, VTS_BSTR)
END_EVENTSINK_MAP()

CIndexDlg::CIndexDlg(CWnd* pParent) : FindReferencePage(kPage, FIND_TYPE_INDEX, pParent) {}

IMPLEMENT_FIND_REFERENCE_PAGE(CIndexDlg)
IMPLEMENT_SETTINGS_GROUP_NAME_CHANGE(CIndexDlg)
