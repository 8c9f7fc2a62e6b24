#include "IndexDlg.h"

#include "SettingsGroup_ids.h"

namespace {
const SettingsGroupPageDescriptor kPage = FindReferencePage::Descriptor(CIndexDlg::IDD, 0);
}  // namespace

BEGIN_MESSAGE_MAP(CIndexDlg, CDialog)
  ON_EN_CHANGE(IDC_FIND_NAME, OnAxisNameChange)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CIndexDlg, CDialog)
  ON_EVENT(CIndexDlg, IDC_FIND_CONTROL, 2, OnContextHelpUpdate, VTS_BSTR)
END_EVENTSINK_MAP()

CIndexDlg::CIndexDlg(CWnd* pParent) : FindReferencePage(kPage, FIND_TYPE_INDEX, pParent) {}
CIndexDlg::~CIndexDlg() = default;

void CIndexDlg::SetBoardID(unsigned long board) { SetFindBoard(board); }
void CIndexDlg::SetAxisNumber(unsigned long axis) { SetAxis(axis); }
void CIndexDlg::OnApplyChanges(unsigned long flag) { ApplyChanges(flag); }
void CIndexDlg::Refresh() { RefreshControl(); }
void CIndexDlg::ResetToDefaults() { ResetControl(); }
void CIndexDlg::SetDisplayedName() { DisplayStoredName(); }
void CIndexDlg::SetSettingsName(char* name) { ShowName(name); }
void CIndexDlg::SetCallbackFunction(void* callback, void* context) {
  SetCallback(callback, context);
}

void CIndexDlg::DoDataExchange(CDataExchange* pDX) { BindControls(pDX); }
void CIndexDlg::OnOK() {}
void CIndexDlg::OnCancel() {}
void CIndexDlg::OnAxisNameChange() { SendNameChanged(); }
void CIndexDlg::OnContextHelpUpdate(char* topic) { SendHelpTopic(topic); }
