#include "IOMappingDlg.h"

#include "SettingsGroup_ids.h"

namespace {
const SettingsGroupPageDescriptor kPage = {
    CIOMappingDlg::IDD,
    IDC_IO_MAPPING_NAME,
    {IDC_IO_MAPPING_FRAME_TOP, IDC_IO_MAPPING_FRAME_MIDDLE, IDC_IO_MAPPING_FRAME_BOTTOM},
    IDC_IO_MAPPING_CONTROL,
    {251, true, GroupCoordinatesForm::BoardAxis, GroupApplyForm::Pattern, true},
    {0, 0, 0}};
}  // namespace

BEGIN_MESSAGE_MAP(CIOMappingDlg, CDialog)
  ON_EN_CHANGE(IDC_IO_MAPPING_NAME, OnAxisNameChange)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CIOMappingDlg, CDialog)
  ON_EVENT(CIOMappingDlg, IDC_IO_MAPPING_CONTROL, 2, OnContextHelpUpdate, VTS_BSTR)
END_EVENTSINK_MAP()

CIOMappingDlg::CIOMappingDlg(CWnd* pParent) : SettingsGroupPage(kPage, pParent) {}
CIOMappingDlg::~CIOMappingDlg() = default;

void CIOMappingDlg::SetBoardID(unsigned long board) { SetBoard(board); }
void CIOMappingDlg::SetAxisNumber(unsigned long axis) { SetAxis(axis); }
void CIOMappingDlg::OnApplyChanges() { ApplyChanges(); }
void CIOMappingDlg::Refresh() { RefreshControl(); }
void CIOMappingDlg::ResetToDefaults() { ResetControl(); }
void CIOMappingDlg::SetDisplayedName() { DisplayStoredName(); }
void CIOMappingDlg::SetSettingsName(char* name) { ShowName(name); }
void CIOMappingDlg::SetCallbackFunction(void* callback, void* context) {
  SetCallback(callback, context);
}

void CIOMappingDlg::DoDataExchange(CDataExchange* pDX) { BindControls(pDX); }
void CIOMappingDlg::OnOK() {}
void CIOMappingDlg::OnCancel() {}
void CIOMappingDlg::OnAxisNameChange() { SendNameChanged(); }
void CIOMappingDlg::OnContextHelpUpdate(char* topic) { SendHelpTopic(topic); }
