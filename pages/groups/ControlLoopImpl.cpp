#include "ControlLoopImpl.h"

#include "ControlClsids.h"

namespace {
const BYTE kLong[] = VTS_I4;
}  // namespace

IMPLEMENT_DYNCREATE(CControlLoopImpl, CWnd)

CControlLoopImpl::CControlLoopImpl() = default;
CControlLoopImpl::~CControlLoopImpl() = default;

const CLSID& CControlLoopImpl::GetClsid() { return CLSID_ControlLoopSettings; }

BOOL CControlLoopImpl::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                              CWnd* pParentWnd, UINT nID, CCreateContext*) {
  return CreateControl(GetClsid(), lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

void CControlLoopImpl::SetAxisNumber(long axis) {
  InvokeHelper(1, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, kLong, axis);
}

void CControlLoopImpl::SetBoardID(long board) {
  InvokeHelper(10, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, kLong, board);
}

void CControlLoopImpl::SetMode(long mode) {
  InvokeHelper(15, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, kLong, mode);
}

void CControlLoopImpl::SetIndexNumber(long index) {
  InvokeHelper(16, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, kLong, index);
}

void CControlLoopImpl::Apply(long flag) {
  InvokeHelper(12, DISPATCH_METHOD, VT_EMPTY, nullptr, kLong, flag);
}

void CControlLoopImpl::ResetSettings() {
  InvokeHelper(13, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
}

void CControlLoopImpl::RefreshSettings() {
  InvokeHelper(14, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
}
