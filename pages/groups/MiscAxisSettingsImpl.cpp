#include "MiscAxisSettingsImpl.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 11,
  kAxisNumber = 1,
  kMode = 16,
  kApply = 13,
  kResetSettings = 14,
  kRefreshSettings = 15,
};
}  // namespace

IMPLEMENT_DYNCREATE(CMiscAxisSettingsImpl, CWnd)

CMiscAxisSettingsImpl::CMiscAxisSettingsImpl() = default;
CMiscAxisSettingsImpl::~CMiscAxisSettingsImpl() = default;

BOOL CMiscAxisSettingsImpl::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                                   CWnd* pParentWnd, UINT nID, CCreateContext*) {
  return CreateControl(CLSID_MiscAxisSettings, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

void CMiscAxisSettingsImpl::SetBoardID(long board) { Put(kBoardID, board); }
void CMiscAxisSettingsImpl::SetAxisNumber(long axis) { Put(kAxisNumber, axis); }
void CMiscAxisSettingsImpl::SetMode(long mode) { Put(kMode, mode); }
void CMiscAxisSettingsImpl::Apply(long flag) { Call(kApply, flag); }
void CMiscAxisSettingsImpl::ResetSettings() { Call(kResetSettings); }
void CMiscAxisSettingsImpl::RefreshSettings() { Call(kRefreshSettings); }
