#include "SinusoidalCommutationImpl.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 1,
  kAxisNumber = 6,
  kApply = 2,
  kResetSettings = 5,
  kRefreshSettings = 4,
};
}  // namespace

IMPLEMENT_DYNCREATE(CSinusoidalCommutationImpl, CWnd)

CSinusoidalCommutationImpl::CSinusoidalCommutationImpl() = default;
CSinusoidalCommutationImpl::~CSinusoidalCommutationImpl() = default;

BOOL CSinusoidalCommutationImpl::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle,
                                        const RECT& rect, CWnd* pParentWnd, UINT nID,
                                        CCreateContext*) {
  return CreateControl(CLSID_SinusoidalCommutationSettings, lpszWindowName, dwStyle, rect,
                       pParentWnd, nID);
}

void CSinusoidalCommutationImpl::SetBoardID(long board) { Put(kBoardID, board); }
void CSinusoidalCommutationImpl::SetAxisNumber(long axis) { Put(kAxisNumber, axis); }
void CSinusoidalCommutationImpl::Apply(long flag) { Call(kApply, flag); }
void CSinusoidalCommutationImpl::ResetSettings() { Call(kResetSettings); }
void CSinusoidalCommutationImpl::RefreshSettings() { Call(kRefreshSettings); }
