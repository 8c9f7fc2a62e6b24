#include "DigitalIOSettingsImpl.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 29,
  kAxisNumber = 35,
  kIndexNumber = 1,
  kMode = 34,
  kApply = 30,
  kResetSettings = 32,
  kRefreshSettings = 33,
};
}  // namespace

IMPLEMENT_DYNCREATE(CDigitalIOSettingsImpl, CWnd)

CDigitalIOSettingsImpl::CDigitalIOSettingsImpl() = default;
CDigitalIOSettingsImpl::~CDigitalIOSettingsImpl() = default;

BOOL CDigitalIOSettingsImpl::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                                    CWnd* pParentWnd, UINT nID, CCreateContext*) {
  return CreateControl(CLSID_DigitalIOSettings, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

void CDigitalIOSettingsImpl::SetBoardID(long board) { Put(kBoardID, board); }
void CDigitalIOSettingsImpl::SetAxisNumber(long axis) { Put(kAxisNumber, axis); }
void CDigitalIOSettingsImpl::SetIndexNumber(long index) { Put(kIndexNumber, index); }
void CDigitalIOSettingsImpl::SetMode(long mode) { Put(kMode, mode); }
void CDigitalIOSettingsImpl::Apply(long flag) { Call(kApply, flag); }
void CDigitalIOSettingsImpl::ResetSettings() { Call(kResetSettings); }
void CDigitalIOSettingsImpl::RefreshSettings() { Call(kRefreshSettings); }
