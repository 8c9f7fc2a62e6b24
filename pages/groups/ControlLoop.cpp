#include "ControlLoop.h"

#include "SettingsGroup_ids.h"

namespace {
const SettingsGroupKind kControlLoop = {249, true};
constexpr long kMode = 2;
}  // namespace

BEGIN_MESSAGE_MAP(CControlLoop, CDialog)
  ON_EN_CHANGE(IDC_CONTROL_LOOP_NAME, OnAxisNameChange)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CControlLoop, CDialog)
  ON_EVENT(CControlLoop, IDC_CONTROL_LOOP_CONTROL, 2, OnContextHelpUpdate, VTS_BSTR)
END_EVENTSINK_MAP()

// Axis 0 until the host sets it, so an early apply has a defined target.
CControlLoop::CControlLoop(CWnd* pParent)
    : CDialog(IDD, pParent), m_group(kControlLoop, {0, 0, 1}) {}

CControlLoop::~CControlLoop() = default;

void CControlLoop::SetBoardID(unsigned long board) {
  m_group.SetBoard(board);
  Guarded([&] { m_control.SetBoardID(static_cast<long>(board)); });
  m_group.ReadNameIfComplete(Store());
}

void CControlLoop::SetAxisNumber(unsigned long axis) {
  Guarded([&] {
    m_control.SetAxisNumber(static_cast<long>(axis));
    m_control.SetMode(kMode);
  });
  m_group.SetAxis(axis);
  m_group.ReadNameIfComplete(Store());
}

void CControlLoop::SetIndexNumber(unsigned long index) {
  Guarded([&] {
    m_control.SetIndexNumber(static_cast<long>(index));
    m_control.SetMode(kMode);
  });
  m_group.SetIndex(index);
  m_group.ReadNameIfComplete(Store());
}

void CControlLoop::OnApplyChanges(unsigned long flag) {
  m_group.ApplyChanges(Store(), m_nameEdit, [&] { m_control.Apply(static_cast<long>(flag)); });
}

void CControlLoop::Refresh() {
  Guarded([&] { m_control.RefreshSettings(); });
}

void CControlLoop::ResetToDefaults() {
  Guarded([&] { m_control.ResetSettings(); });
}

void CControlLoop::SetDisplayedName() { m_group.DisplayStoredName(Store(), m_nameEdit); }

void CControlLoop::SetSettingsName(char* name) { m_group.ShowName(m_nameEdit, name); }

void CControlLoop::SetCallbackFunction(void* callback, void* context) {
  m_group.SetCallback(callback, context);
}

void CControlLoop::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CONTROL_LOOP_NAME, m_nameEdit);
  DDX_Control(pDX, IDC_CONTROL_LOOP_FRAME_BOTTOM, m_frameBottom);
  DDX_Control(pDX, IDC_CONTROL_LOOP_FRAME_MIDDLE, m_frameMiddle);
  DDX_Control(pDX, IDC_CONTROL_LOOP_FRAME_TOP, m_frameTop);
  DDX_Control(pDX, IDC_CONTROL_LOOP_CONTROL, m_control);
}

BOOL CControlLoop::OnInitDialog() {
  CDialog::OnInitDialog();
  return TRUE;
}

void CControlLoop::OnOK() {}

void CControlLoop::OnCancel() {}

void CControlLoop::OnAxisNameChange() { m_group.SendNameChanged(m_nameEdit); }

void CControlLoop::OnContextHelpUpdate(char* topic) { m_group.SendHelpTopic(topic); }
