#include "TrajectoryParametersImpl.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 16,
  kAxisNumber = 1,
  kMode = 21,
  kApply = 18,
  kResetSettings = 19,
  kRefreshSettings = 20,
};
}  // namespace

IMPLEMENT_DYNCREATE(CTrajectoryParametersImpl, CWnd)

CTrajectoryParametersImpl::CTrajectoryParametersImpl() = default;
CTrajectoryParametersImpl::~CTrajectoryParametersImpl() = default;

BOOL CTrajectoryParametersImpl::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle,
                                       const RECT& rect, CWnd* pParentWnd, UINT nID,
                                       CCreateContext*) {
  return CreateControl(CLSID_MoveConstraintsSettings, lpszWindowName, dwStyle, rect,
                       pParentWnd, nID);
}

void CTrajectoryParametersImpl::SetBoardID(long board) { Put(kBoardID, board); }
void CTrajectoryParametersImpl::SetAxisNumber(long axis) { Put(kAxisNumber, axis); }
void CTrajectoryParametersImpl::SetMode(long mode) { Put(kMode, mode); }
void CTrajectoryParametersImpl::Apply(long flag) { Call(kApply, flag); }
void CTrajectoryParametersImpl::ResetSettings() { Call(kResetSettings); }
void CTrajectoryParametersImpl::RefreshSettings() { Call(kRefreshSettings); }
