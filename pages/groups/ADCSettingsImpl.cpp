#include "ADCSettingsImpl.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 4,
  kAxisNumber = 10,
  kIndexNumber = 3,
  kMode = 9,
  kApply = 5,
  kResetSettings = 7,
  kRefreshSettings = 8,
};
}  // namespace

IMPLEMENT_DYNCREATE(CADCSettingsImpl, CWnd)

CADCSettingsImpl::CADCSettingsImpl() = default;
CADCSettingsImpl::~CADCSettingsImpl() = default;

BOOL CADCSettingsImpl::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                              CWnd* pParentWnd, UINT nID, CCreateContext*) {
  return CreateControl(CLSID_ADCSettings, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

void CADCSettingsImpl::SetBoardID(long board) { Put(kBoardID, board); }
void CADCSettingsImpl::SetAxisNumber(long axis) { Put(kAxisNumber, axis); }
void CADCSettingsImpl::SetIndexNumber(long index) { Put(kIndexNumber, index); }
void CADCSettingsImpl::SetMode(long mode) { Put(kMode, mode); }
void CADCSettingsImpl::Apply(long flag) { Call(kApply, flag); }
void CADCSettingsImpl::ResetSettings() { Call(kResetSettings); }
void CADCSettingsImpl::RefreshSettings() { Call(kRefreshSettings); }
