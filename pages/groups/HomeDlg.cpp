#include "HomeDlg.h"

#include "SettingsGroup_ids.h"

namespace {
const SettingsGroupPageDescriptor kPage = FindReferencePage::Descriptor(CHomeDlg::IDD, 1);
}  // namespace

BEGIN_MESSAGE_MAP(CHomeDlg, CDialog)
  ON_EN_CHANGE(IDC_FIND_NAME, OnAxisNameChange)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CHomeDlg, CDialog)
  ON_EVENT(CHomeDlg, IDC_FIND_CONTROL, 2, OnContextHelpUpdate, VTS_BSTR)
END_EVENTSINK_MAP()

CHomeDlg::CHomeDlg(CWnd* pParent) : FindReferencePage(kPage, FIND_TYPE_HOME, pParent) {}
CHomeDlg::~CHomeDlg() = default;

void CHomeDlg::SetBoardID(unsigned long board) { SetFindBoard(board); }
void CHomeDlg::SetAxisNumber(unsigned long axis) { SetAxis(axis); }
void CHomeDlg::OnApplyChanges(unsigned long flag) { ApplyChanges(flag); }
void CHomeDlg::Refresh() { RefreshControl(); }
void CHomeDlg::ResetToDefaults() { ResetControl(); }
void CHomeDlg::SetDisplayedName() { DisplayStoredName(); }
void CHomeDlg::SetSettingsName(char* name) { ShowName(name); }
void CHomeDlg::SetCallbackFunction(void* callback, void* context) {
  SetCallback(callback, context);
}

void CHomeDlg::DoDataExchange(CDataExchange* pDX) { BindControls(pDX); }
void CHomeDlg::OnOK() {}
void CHomeDlg::OnCancel() {}
void CHomeDlg::OnAxisNameChange() { SendNameChanged(); }
void CHomeDlg::OnContextHelpUpdate(char* topic) { SendHelpTopic(topic); }
