/*
 * Wires a find-reference page from shared macros: its maps route name edits and control event 2 to
 * handlers those macros define.
 */
#include "ReverseLimit.h"

#include "SettingsGroup_ids.h"

namespace {
const SettingsGroupPageDescriptor kPage = FindReferencePage::Descriptor(CReverseLimit::IDD, 0);
}  // namespace

BEGIN_MESSAGE_MAP(CReverseLimit, CDialog)
  ON_EN_CHANGE(IDC_FIND_NAME, OnAxisNameChange)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CReverseLimit, CDialog)
  ON_EVENT(CReverseLimit, IDC_FIND_CONTROL, 2, OnContextHelpUpdate, VTS_BSTR)
END_EVENTSINK_MAP()

CReverseLimit::CReverseLimit(CWnd* pParent)
    : FindReferencePage(kPage, FIND_TYPE_REVERSE_LIMIT, pParent) {}

// SetBoardID forwards to SetFindBoard here, not to SetBoard.
IMPLEMENT_FIND_REFERENCE_PAGE(CReverseLimit)
IMPLEMENT_SETTINGS_GROUP_NAME_CHANGE(CReverseLimit)
