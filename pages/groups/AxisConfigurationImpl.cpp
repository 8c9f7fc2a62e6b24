#include "AxisConfigurationImpl.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 14,
  kAxisNumber = 1,
  kMode = 19,
  kAxisInfo = 3,
  kApply = 16,
  kResetSettings = 17,
  kRefreshSettings = 18,
};
}  // namespace

IMPLEMENT_DYNCREATE(CAxisConfigurationImpl, CWnd)

CAxisConfigurationImpl::CAxisConfigurationImpl() = default;
CAxisConfigurationImpl::~CAxisConfigurationImpl() = default;

BOOL CAxisConfigurationImpl::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                                    CWnd* pParentWnd, UINT nID, CCreateContext*) {
  return CreateControl(CLSID_AxisConfigurationSettings, lpszWindowName, dwStyle, rect, pParentWnd,
                       nID);
}

void CAxisConfigurationImpl::SetBoardID(long board) { Put(kBoardID, board); }
void CAxisConfigurationImpl::SetAxisNumber(long axis) { Put(kAxisNumber, axis); }
void CAxisConfigurationImpl::SetMode(long mode) { Put(kMode, mode); }
long CAxisConfigurationImpl::GetAxisInfo() { return GetLong(kAxisInfo); }
void CAxisConfigurationImpl::Apply(long flag) { Call(kApply, flag); }
void CAxisConfigurationImpl::ResetSettings() { Call(kResetSettings); }
void CAxisConfigurationImpl::RefreshSettings() { Call(kRefreshSettings); }
