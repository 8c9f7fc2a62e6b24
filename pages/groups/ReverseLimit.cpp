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
CReverseLimit::~CReverseLimit() = default;

void CReverseLimit::SetBoardID(unsigned long board) { SetFindBoard(board); }
void CReverseLimit::SetAxisNumber(unsigned long axis) { SetAxis(axis); }
void CReverseLimit::OnApplyChanges(unsigned long flag) { ApplyChanges(flag); }
void CReverseLimit::Refresh() { RefreshControl(); }
void CReverseLimit::ResetToDefaults() { ResetControl(); }
void CReverseLimit::SetDisplayedName() { DisplayStoredName(); }
void CReverseLimit::SetSettingsName(char* name) { ShowName(name); }
void CReverseLimit::SetCallbackFunction(void* callback, void* context) {
  SetCallback(callback, context);
}

void CReverseLimit::DoDataExchange(CDataExchange* pDX) { BindControls(pDX); }
void CReverseLimit::OnOK() {}
void CReverseLimit::OnCancel() {}
void CReverseLimit::OnAxisNameChange() { SendNameChanged(); }
void CReverseLimit::OnContextHelpUpdate(char* topic) { SendHelpTopic(topic); }
