#include "MotionIO.h"

#include "ControlClsids.h"

namespace {
// The control's dispatch ids.
enum : DISPID {
  kBoardID = 18,
  kAxisNumber = 1,
  kMode = 23,
  kApply = 20,
  kResetSettings = 21,
  kRefreshSettings = 22,
};
}  // namespace

IMPLEMENT_DYNCREATE(CMotionIO, CWnd)

CMotionIO::CMotionIO() = default;
CMotionIO::~CMotionIO() = default;

BOOL CMotionIO::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, UINT nID, CCreateContext*) {
  return CreateControl(CLSID_MotionIOSettings, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

void CMotionIO::SetBoardID(long board) { Put(kBoardID, board); }
void CMotionIO::SetAxisNumber(long axis) { Put(kAxisNumber, axis); }
void CMotionIO::SetMode(long mode) { Put(kMode, mode); }
void CMotionIO::Apply(long flag) { Call(kApply, flag); }
void CMotionIO::ResetSettings() { Call(kResetSettings); }
void CMotionIO::RefreshSettings() { Call(kRefreshSettings); }
