#include "StictionCompensationImpl.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 5,
  kAxisNumber = 6,
  kIndexNumber = 20,
  kMode = 7,
  kApply = 1,
  kResetSettings = 4,
  kRefreshSettings = 3,
};
}  // namespace

IMPLEMENT_DYNCREATE(CStictionCompensationImpl, CWnd)

CStictionCompensationImpl::CStictionCompensationImpl() = default;
CStictionCompensationImpl::~CStictionCompensationImpl() = default;

BOOL CStictionCompensationImpl::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle,
                                       const RECT& rect, CWnd* pParentWnd, UINT nID,
                                       CCreateContext*) {
  return CreateControl(CLSID_StictionCompensation, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

void CStictionCompensationImpl::SetBoardID(long board) { Put(kBoardID, board); }
void CStictionCompensationImpl::SetAxisNumber(long axis) { Put(kAxisNumber, axis); }
void CStictionCompensationImpl::SetIndexNumber(long index) { Put(kIndexNumber, index); }
void CStictionCompensationImpl::SetMode(long mode) { Put(kMode, mode); }
void CStictionCompensationImpl::Apply(long flag) { Call(kApply, flag); }
void CStictionCompensationImpl::ResetSettings() { Call(kResetSettings); }
void CStictionCompensationImpl::RefreshSettings() { Call(kRefreshSettings); }
