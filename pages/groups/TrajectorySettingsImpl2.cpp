#include "TrajectorySettingsImpl2.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 5,
  kAxisNumber = 6,
  kMode = 18,
  kApply = 1,
  kResetSettings = 4,
  kRefreshSettings = 3,
};
}  // namespace

IMPLEMENT_DYNCREATE(CTrajectorySettingsImpl2, CWnd)

CTrajectorySettingsImpl2::CTrajectorySettingsImpl2() = default;
CTrajectorySettingsImpl2::~CTrajectorySettingsImpl2() = default;

BOOL CTrajectorySettingsImpl2::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle,
                                      const RECT& rect, CWnd* pParentWnd, UINT nID,
                                      CCreateContext*) {
  return CreateControl(CLSID_TrajectorySettings, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

void CTrajectorySettingsImpl2::SetBoardID(long board) { Put(kBoardID, board); }
void CTrajectorySettingsImpl2::SetAxisNumber(long axis) { Put(kAxisNumber, axis); }
void CTrajectorySettingsImpl2::SetMode(long mode) { Put(kMode, mode); }
void CTrajectorySettingsImpl2::Apply(long flag) { Call(kApply, flag); }
void CTrajectorySettingsImpl2::ResetSettings() { Call(kResetSettings); }
void CTrajectorySettingsImpl2::RefreshSettings() { Call(kRefreshSettings); }
