#include "ControlLoop.h"

#include "SettingsGroup_ids.h"

namespace {
const SettingsGroupPageDescriptor kPage = {
    CControlLoop::IDD,
    IDC_CONTROL_LOOP_NAME,
    {IDC_CONTROL_LOOP_FRAME_BOTTOM, IDC_CONTROL_LOOP_FRAME_MIDDLE, IDC_CONTROL_LOOP_FRAME_TOP},
    IDC_CONTROL_LOOP_CONTROL,
    {249, true, GroupCoordinatesForm::BoardAxisIndex, GroupApplyForm::Pattern},
    {0, 0, 1}};
}  // namespace

BEGIN_MESSAGE_MAP(CControlLoop, CDialog)
  ON_EN_CHANGE(IDC_CONTROL_LOOP_NAME, OnAxisNameChange)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CControlLoop, CDialog)
  ON_EVENT(CControlLoop, IDC_CONTROL_LOOP_CONTROL, 2, OnContextHelpUpdate, VTS_BSTR)
END_EVENTSINK_MAP()

CControlLoop::CControlLoop(CWnd* pParent) : SettingsGroupPage(kPage, pParent) {}
CControlLoop::~CControlLoop() = default;

void CControlLoop::SetBoardID(unsigned long board) { SetBoard(board); }
void CControlLoop::SetAxisNumber(unsigned long axis) { SetAxis(axis); }
void CControlLoop::SetIndexNumber(unsigned long index) { SetIndex(index); }
void CControlLoop::OnApplyChanges(unsigned long flag) { ApplyChanges(flag); }
void CControlLoop::Refresh() { RefreshControl(); }
void CControlLoop::ResetToDefaults() { ResetControl(); }
void CControlLoop::SetDisplayedName() { DisplayStoredName(); }
void CControlLoop::SetSettingsName(char* name) { ShowName(name); }
void CControlLoop::SetCallbackFunction(void* callback, void* context) {
  SetCallback(callback, context);
}

void CControlLoop::DoDataExchange(CDataExchange* pDX) { BindControls(pDX); }

BOOL CControlLoop::OnInitDialog() {
  CDialog::OnInitDialog();
  return TRUE;
}

void CControlLoop::OnOK() {}
void CControlLoop::OnCancel() {}
void CControlLoop::OnAxisNameChange() { SendNameChanged(); }
void CControlLoop::OnContextHelpUpdate(char* topic) { SendHelpTopic(topic); }
