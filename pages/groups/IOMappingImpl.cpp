#include "IOMappingImpl.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 5,
  kAxisNumber = 6,
  kApply = 1,
  kResetSettings = 4,
  kRefreshSettings = 3,
};
}  // namespace

IMPLEMENT_DYNCREATE(CIOMappingImpl, CWnd)

CIOMappingImpl::CIOMappingImpl() = default;
CIOMappingImpl::~CIOMappingImpl() = default;

BOOL CIOMappingImpl::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                            CWnd* pParentWnd, UINT nID, CCreateContext*) {
  return CreateControl(CLSID_IOMappingSettings, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

void CIOMappingImpl::SetBoardID(long board) { Put(kBoardID, board); }
void CIOMappingImpl::SetAxisNumber(long axis) { Put(kAxisNumber, axis); }
void CIOMappingImpl::Apply() { Call(kApply); }
void CIOMappingImpl::ResetSettings() { Call(kResetSettings); }
void CIOMappingImpl::RefreshSettings() { Call(kRefreshSettings); }
