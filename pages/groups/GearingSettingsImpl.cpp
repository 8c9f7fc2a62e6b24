#include "GearingSettingsImpl.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 7,
  kAxisNumber = 1,
  kMode = 12,
  kApply = 9,
  kResetSettings = 10,
  kRefreshSettings = 11,
};
}  // namespace

IMPLEMENT_DYNCREATE(CGearingSettingsImpl, CWnd)

CGearingSettingsImpl::CGearingSettingsImpl() = default;
CGearingSettingsImpl::~CGearingSettingsImpl() = default;

BOOL CGearingSettingsImpl::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                                  CWnd* pParentWnd, UINT nID, CCreateContext*) {
  return CreateControl(CLSID_GearingSettings, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

void CGearingSettingsImpl::SetBoardID(long board) { Put(kBoardID, board); }
void CGearingSettingsImpl::SetAxisNumber(long axis) { Put(kAxisNumber, axis); }
void CGearingSettingsImpl::SetMode(long mode) { Put(kMode, mode); }
void CGearingSettingsImpl::Apply(long flag) { Call(kApply, flag); }
void CGearingSettingsImpl::ResetSettings() { Call(kResetSettings); }
void CGearingSettingsImpl::RefreshSettings() { Call(kRefreshSettings); }
