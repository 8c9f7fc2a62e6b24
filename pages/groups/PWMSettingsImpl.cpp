#include "PWMSettingsImpl.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 6,
  kAxisNumber = 12,
  kIndexNumber = 1,
  kMode = 11,
  kApply = 8,
  kResetSettings = 9,
  kRefreshSettings = 10,
};
}  // namespace

IMPLEMENT_DYNCREATE(CPWMSettingsImpl, CWnd)

CPWMSettingsImpl::CPWMSettingsImpl() = default;
CPWMSettingsImpl::~CPWMSettingsImpl() = default;

BOOL CPWMSettingsImpl::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                              CWnd* pParentWnd, UINT nID, CCreateContext*) {
  return CreateControl(CLSID_PWMSettings, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

void CPWMSettingsImpl::SetBoardID(long board) { Put(kBoardID, board); }
void CPWMSettingsImpl::SetAxisNumber(long axis) { Put(kAxisNumber, axis); }
void CPWMSettingsImpl::SetIndexNumber(long index) { Put(kIndexNumber, index); }
void CPWMSettingsImpl::SetMode(long mode) { Put(kMode, mode); }
void CPWMSettingsImpl::Apply(long flag) { Call(kApply, flag); }
void CPWMSettingsImpl::ResetSettings() { Call(kResetSettings); }
void CPWMSettingsImpl::RefreshSettings() { Call(kRefreshSettings); }
