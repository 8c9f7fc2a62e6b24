#include "SinusoidalCommutationDlg.h"

#include "SettingsGroup_ids.h"

namespace {
const SettingsGroupPageDescriptor kPage = {
    CSinusoidalCommutationDlg::IDD,
    IDC_SINUSOIDAL_NAME,
    {IDC_SINUSOIDAL_FRAME_BOTTOM, IDC_SINUSOIDAL_FRAME_MIDDLE, IDC_SINUSOIDAL_FRAME_TOP},
    IDC_SINUSOIDAL_CONTROL,
    {129, true, GroupCoordinatesForm::Unflagged, GroupApplyForm::EarlyCommit},
    {0, 0, 0}};
}  // namespace

BEGIN_MESSAGE_MAP(CSinusoidalCommutationDlg, CDialog)
  ON_EN_CHANGE(IDC_SINUSOIDAL_NAME, OnAxisNameChange)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CSinusoidalCommutationDlg, CDialog)
  ON_EVENT(CSinusoidalCommutationDlg, IDC_SINUSOIDAL_CONTROL, 2, OnContextHelpUpdate, VTS_BSTR)
END_EVENTSINK_MAP()

CSinusoidalCommutationDlg::CSinusoidalCommutationDlg(CWnd* pParent)
    : SettingsGroupPage(kPage, pParent) {}
CSinusoidalCommutationDlg::~CSinusoidalCommutationDlg() = default;

void CSinusoidalCommutationDlg::SetBoardID(unsigned long board) { SetBoard(board); }
void CSinusoidalCommutationDlg::SetAxisNumber(unsigned long axis) { SetAxis(axis); }
void CSinusoidalCommutationDlg::SetResourceNumber(unsigned long resource) {
  SetIndexWithoutPut(resource);
}
void CSinusoidalCommutationDlg::OnApplyChanges(unsigned long flag) { ApplyChanges(flag); }
void CSinusoidalCommutationDlg::Refresh() { RefreshControl(); }
void CSinusoidalCommutationDlg::ResetToDefaults() { ResetControl(); }
void CSinusoidalCommutationDlg::SetDisplayedName() { DisplayStoredName(); }
void CSinusoidalCommutationDlg::SetSettingsName(char* name) { ShowName(name); }
void CSinusoidalCommutationDlg::SetCallbackFunction(void* callback, void* context) {
  SetCallback(callback, context);
}

void CSinusoidalCommutationDlg::DoDataExchange(CDataExchange* pDX) { BindControls(pDX); }
void CSinusoidalCommutationDlg::OnOK() {}
void CSinusoidalCommutationDlg::OnCancel() {}
void CSinusoidalCommutationDlg::OnAxisNameChange() { SendNameChanged(); }
void CSinusoidalCommutationDlg::OnContextHelpUpdate(char* topic) { SendHelpTopic(topic); }
