#include "CenterDlg.h"

#include "SettingsGroup_ids.h"

namespace {
const SettingsGroupPageDescriptor kPage = FindReferencePage::Descriptor(CCenterDlg::IDD, 1);
}  // namespace

BEGIN_MESSAGE_MAP(CCenterDlg, CDialog)
  ON_EN_CHANGE(IDC_FIND_NAME, OnAxisNameChange)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CCenterDlg, CDialog)
  ON_EVENT(CCenterDlg, IDC_FIND_CONTROL, 2, OnContextHelpUpdate, VTS_BSTR)
END_EVENTSINK_MAP()

CCenterDlg::CCenterDlg(CWnd* pParent) : FindReferencePage(kPage, FIND_TYPE_CENTER, pParent) {}
CCenterDlg::~CCenterDlg() = default;

void CCenterDlg::SetBoardID(unsigned long board) { SetFindBoard(board); }
void CCenterDlg::SetAxisNumber(unsigned long axis) { SetAxis(axis); }
void CCenterDlg::OnApplyChanges(unsigned long flag) { ApplyChanges(flag); }
void CCenterDlg::Refresh() { RefreshControl(); }
void CCenterDlg::ResetToDefaults() { ResetControl(); }
void CCenterDlg::SetDisplayedName() { DisplayStoredName(); }
void CCenterDlg::SetSettingsName(char* name) { ShowName(name); }
void CCenterDlg::SetCallbackFunction(void* callback, void* context) {
  SetCallback(callback, context);
}

void CCenterDlg::DoDataExchange(CDataExchange* pDX) { BindControls(pDX); }
void CCenterDlg::OnOK() {}
void CCenterDlg::OnCancel() {}
void CCenterDlg::OnAxisNameChange() { SendNameChanged(); }
void CCenterDlg::OnContextHelpUpdate(char* topic) { SendHelpTopic(topic); }
