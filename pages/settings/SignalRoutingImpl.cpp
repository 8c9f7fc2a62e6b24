#include "SignalRoutingImpl.h"

#include "BoardControlClsids.h"

namespace {
const BYTE kLong[] = VTS_I4;
}  // namespace

IMPLEMENT_DYNCREATE(CSignalRoutingImpl, CWnd)

CSignalRoutingImpl::CSignalRoutingImpl() = default;
CSignalRoutingImpl::~CSignalRoutingImpl() = default;

const CLSID& CSignalRoutingImpl::GetClsid() { return CLSID_SignalRoutingControl; }

BOOL CSignalRoutingImpl::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                                CWnd* pParentWnd, UINT nID, CCreateContext*) {
  return CreateControl(GetClsid(), lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

void CSignalRoutingImpl::SetBoardID(long board) {
  InvokeHelper(5, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, kLong, board);
}

void CSignalRoutingImpl::Apply() { InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); }

void CSignalRoutingImpl::RefreshSettings() {
  InvokeHelper(3, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
}

void CSignalRoutingImpl::ResetSettings() {
  InvokeHelper(4, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
}

void CSignalRoutingImpl::AddSignalRoute() {
  InvokeHelper(6, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
}
