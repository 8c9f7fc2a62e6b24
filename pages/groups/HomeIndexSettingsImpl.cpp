#include "HomeIndexSettingsImpl.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 10,
  kAxisNumber = 1,
  kMode = 15,
  kFindType = 17,
  kApply = 11,
  kResetSettings = 13,
  kRefreshSettings = 14,
};
}  // namespace

IMPLEMENT_DYNCREATE(CHomeIndexSettingsImpl, CWnd)

CHomeIndexSettingsImpl::CHomeIndexSettingsImpl() = default;
CHomeIndexSettingsImpl::~CHomeIndexSettingsImpl() = default;

BOOL CHomeIndexSettingsImpl::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                                    CWnd* pParentWnd, UINT nID, CCreateContext*) {
  return CreateControl(CLSID_HomeIndexSettings, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

void CHomeIndexSettingsImpl::SetBoardID(long board) { Put(kBoardID, board); }
void CHomeIndexSettingsImpl::SetAxisNumber(long axis) { Put(kAxisNumber, axis); }
void CHomeIndexSettingsImpl::SetMode(long mode) { Put(kMode, mode); }
void CHomeIndexSettingsImpl::SetFindType(long type) { Put(kFindType, type); }
void CHomeIndexSettingsImpl::Apply(long flag) { Call(kApply, flag); }
void CHomeIndexSettingsImpl::ResetSettings() { Call(kResetSettings); }
void CHomeIndexSettingsImpl::RefreshSettings() { Call(kRefreshSettings); }
