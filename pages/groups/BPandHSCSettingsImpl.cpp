#include "BPandHSCSettingsImpl.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 5,
  kAxisNumber = 6,
  kIndexNumber = 14,
  kMode = 7,
  kApply = 1,
  kResetSettings = 4,
  kRefreshSettings = 3,
};
}  // namespace

IMPLEMENT_DYNCREATE(CBPandHSCSettingsImpl, CWnd)

CBPandHSCSettingsImpl::CBPandHSCSettingsImpl() = default;
CBPandHSCSettingsImpl::~CBPandHSCSettingsImpl() = default;

BOOL CBPandHSCSettingsImpl::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                                   CWnd* pParentWnd, UINT nID, CCreateContext*) {
  return CreateControl(CLSID_BPandHSCSettings, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

void CBPandHSCSettingsImpl::SetBoardID(long board) { Put(kBoardID, board); }
void CBPandHSCSettingsImpl::SetAxisNumber(long axis) { Put(kAxisNumber, axis); }
void CBPandHSCSettingsImpl::SetIndexNumber(long index) { Put(kIndexNumber, index); }
void CBPandHSCSettingsImpl::SetMode(long mode) { Put(kMode, mode); }
void CBPandHSCSettingsImpl::Apply(long flag) { Call(kApply, flag); }
void CBPandHSCSettingsImpl::ResetSettings() { Call(kResetSettings); }
void CBPandHSCSettingsImpl::RefreshSettings() { Call(kRefreshSettings); }
