/*
 * Describes the page as data and forwards its host operations and events to the shared core.
 */
#include "SinusoidalCommutationDlg.h"

#include "SettingsGroup_ids.h"

namespace {
// Must outlive the page, which keeps references into it. Unflagged keeps Complete() false, so no
// setter reads the name.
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

// While the resource number is 0, its preset, an apply writes no name but still reaches the
// control.
IMPLEMENT_SETTINGS_GROUP_PAGE(CSinusoidalCommutationDlg)
IMPLEMENT_SETTINGS_GROUP_RESOURCE(CSinusoidalCommutationDlg)
IMPLEMENT_SETTINGS_GROUP_NAME_CHANGE(CSinusoidalCommutationDlg)
