#include "ForwardLimitDlg.h"

#include "SettingsGroup_ids.h"

namespace {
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
CForwardLimitDlg::~CForwardLimitDlg() = default;

void CForwardLimitDlg::SetBoardID(unsigned long board) { SetFindBoard(board); }
void CForwardLimitDlg::SetAxisNumber(unsigned long axis) { SetAxis(axis); }
void CForwardLimitDlg::OnApplyChanges(unsigned long flag) { ApplyChanges(flag); }
void CForwardLimitDlg::Refresh() { RefreshControl(); }
void CForwardLimitDlg::ResetToDefaults() { ResetControl(); }
void CForwardLimitDlg::SetDisplayedName() { DisplayStoredName(); }
void CForwardLimitDlg::SetSettingsName(char* name) { ShowName(name); }
void CForwardLimitDlg::SetCallbackFunction(void* callback, void* context) {
  SetCallback(callback, context);
}

void CForwardLimitDlg::DoDataExchange(CDataExchange* pDX) { BindControls(pDX); }
void CForwardLimitDlg::OnOK() {}
void CForwardLimitDlg::OnCancel() {}
void CForwardLimitDlg::OnAxisNameChange() { SendNameChanged(); }
void CForwardLimitDlg::OnContextHelpUpdate(char* topic) { SendHelpTopic(topic); }
