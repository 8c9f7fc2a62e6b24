#include "MiscAxisSettings.h"

#include "SettingsGroup_ids.h"

namespace {
const SettingsGroupPageDescriptor kPage = {
    CMiscAxisSettings::IDD,
    IDC_TORQUE_NAME,
    {IDC_TORQUE_FRAME_TOP, IDC_TORQUE_FRAME_MIDDLE, IDC_TORQUE_FRAME_BOTTOM},
    IDC_TORQUE_CONTROL,
    {249, true, GroupCoordinatesForm::BoardAxisIndex, GroupApplyForm::Pattern},
    {0, 0, 1}};
}  // namespace

BEGIN_MESSAGE_MAP(CMiscAxisSettings, CDialog)
  ON_EN_CHANGE(IDC_TORQUE_NAME, OnAxisNameChange)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CMiscAxisSettings, CDialog)
  ON_EVENT(CMiscAxisSettings, IDC_TORQUE_CONTROL, 2, OnContextHelpUpdate, VTS_BSTR)
END_EVENTSINK_MAP()

CMiscAxisSettings::CMiscAxisSettings(CWnd* pParent) : SettingsGroupPage(kPage, pParent) {}
CMiscAxisSettings::~CMiscAxisSettings() = default;

void CMiscAxisSettings::SetBoardID(unsigned long board) { SetBoard(board); }
void CMiscAxisSettings::SetAxisNumber(unsigned long axis) { SetAxis(axis); }
// The control is not told the index; only its Mode follows.
void CMiscAxisSettings::SetIndexNumber(unsigned long index) { SetIndexWithoutPut(index); }
void CMiscAxisSettings::OnApplyChanges(unsigned long flag) { ApplyChanges(flag); }
void CMiscAxisSettings::Refresh() { RefreshControl(); }
void CMiscAxisSettings::ResetToDefaults() { ResetControl(); }
void CMiscAxisSettings::SetDisplayedName() { DisplayStoredName(); }
void CMiscAxisSettings::SetSettingsName(char* name) { ShowName(name); }
void CMiscAxisSettings::SetCallbackFunction(void* callback, void* context) {
  SetCallback(callback, context);
}

void CMiscAxisSettings::DoDataExchange(CDataExchange* pDX) { BindControls(pDX); }
void CMiscAxisSettings::OnOK() {}
void CMiscAxisSettings::OnCancel() {}
void CMiscAxisSettings::OnAxisNameChange() { SendNameChanged(); }
void CMiscAxisSettings::OnContextHelpUpdate(char* topic) { SendHelpTopic(topic); }
