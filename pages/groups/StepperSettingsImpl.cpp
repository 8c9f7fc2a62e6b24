#include "StepperSettingsImpl.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 5,
  kAxisNumber = 6,
  kFeedbackType = 11,
  kApply = 1,
  kResetSettings = 4,
  kRefreshSettings = 3,
};
}  // namespace

IMPLEMENT_DYNCREATE(CStepperSettingsImpl, CWnd)

CStepperSettingsImpl::CStepperSettingsImpl() = default;
CStepperSettingsImpl::~CStepperSettingsImpl() = default;

BOOL CStepperSettingsImpl::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                                  CWnd* pParentWnd, UINT nID, CCreateContext*) {
  return CreateControl(CLSID_StepperSettings, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

void CStepperSettingsImpl::SetBoardID(long board) { Put(kBoardID, board); }
void CStepperSettingsImpl::SetAxisNumber(long axis) { Put(kAxisNumber, axis); }
void CStepperSettingsImpl::SetFeedbackType(long type) { Put(kFeedbackType, type); }
void CStepperSettingsImpl::Apply(long flag) { Call(kApply, flag); }
void CStepperSettingsImpl::ResetSettings() { Call(kResetSettings); }
void CStepperSettingsImpl::RefreshSettings() { Call(kRefreshSettings); }
