#include "EncoderSettingsImpl.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 4,
  kAxisNumber = 10,
  kIndexNumber = 1,
  kMode = 9,
  kApply = 6,
  kResetSettings = 7,
  kRefreshSettings = 8,
};
}  // namespace

IMPLEMENT_DYNCREATE(CEncoderSettingsImpl, CWnd)

CEncoderSettingsImpl::CEncoderSettingsImpl() = default;
CEncoderSettingsImpl::~CEncoderSettingsImpl() = default;

BOOL CEncoderSettingsImpl::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                                  CWnd* pParentWnd, UINT nID, CCreateContext*) {
  return CreateControl(CLSID_EncoderSettings, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

void CEncoderSettingsImpl::SetBoardID(long board) { Put(kBoardID, board); }
void CEncoderSettingsImpl::SetAxisNumber(long axis) { Put(kAxisNumber, axis); }
void CEncoderSettingsImpl::SetIndexNumber(long index) { Put(kIndexNumber, index); }
void CEncoderSettingsImpl::SetMode(long mode) { Put(kMode, mode); }
void CEncoderSettingsImpl::Apply(long flag) { Call(kApply, flag); }
void CEncoderSettingsImpl::ResetSettings() { Call(kResetSettings); }
void CEncoderSettingsImpl::RefreshSettings() { Call(kRefreshSettings); }
