#include "ControlLoopImpl.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 10,
  kAxisNumber = 1,
  kIndexNumber = 16,
  kMode = 15,
  kApply = 12,
  kResetSettings = 13,
  kRefreshSettings = 14,
};
}  // namespace

IMPLEMENT_DYNCREATE(CControlLoopImpl, CWnd)

CControlLoopImpl::CControlLoopImpl() = default;
CControlLoopImpl::~CControlLoopImpl() = default;

BOOL CControlLoopImpl::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                              CWnd* pParentWnd, UINT nID, CCreateContext*) {
  return CreateControl(CLSID_ControlLoopSettings, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

void CControlLoopImpl::SetBoardID(long board) { Put(kBoardID, board); }
void CControlLoopImpl::SetAxisNumber(long axis) { Put(kAxisNumber, axis); }
void CControlLoopImpl::SetIndexNumber(long index) { Put(kIndexNumber, index); }
void CControlLoopImpl::SetMode(long mode) { Put(kMode, mode); }
void CControlLoopImpl::Apply(long flag) { Call(kApply, flag); }
void CControlLoopImpl::ResetSettings() { Call(kResetSettings); }
void CControlLoopImpl::RefreshSettings() { Call(kRefreshSettings); }
