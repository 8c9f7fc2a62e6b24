/*
 * Sets up the home find page by passing its template, start axis and find type to the shared find
 * base, which supplies the ids, control and name key.
 */
#include "HomeDlg.h"

#include "SettingsGroup_ids.h"

namespace {
// Axis 1 gives the start coordinates (0, 1, 1).
const SettingsGroupPageDescriptor kPage = FindReferencePage::Descriptor(CHomeDlg::IDD, 1);
}  // namespace

BEGIN_MESSAGE_MAP(CHomeDlg, CDialog)
  ON_EN_CHANGE(IDC_FIND_NAME, OnAxisNameChange)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CHomeDlg, CDialog)
  ON_EVENT(CHomeDlg, IDC_FIND_CONTROL, 2, OnContextHelpUpdate, VTS_BSTR)
END_EVENTSINK_MAP()

CHomeDlg::CHomeDlg(CWnd* pParent) : FindReferencePage(kPage, FIND_TYPE_HOME, pParent) {}

IMPLEMENT_FIND_REFERENCE_PAGE(CHomeDlg)
IMPLEMENT_SETTINGS_GROUP_NAME_CHANGE(CHomeDlg)
