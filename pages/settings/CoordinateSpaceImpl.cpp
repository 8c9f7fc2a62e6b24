#include "CoordinateSpaceImpl.h"

#include "BoardControlClsids.h"

namespace {
const BYTE kLong[] = VTS_I4;
}  // namespace

IMPLEMENT_DYNCREATE(CCoordinateSpaceImpl, CWnd)

CCoordinateSpaceImpl::CCoordinateSpaceImpl() = default;
CCoordinateSpaceImpl::~CCoordinateSpaceImpl() = default;

const CLSID& CCoordinateSpaceImpl::GetClsid() { return CLSID_CoordinateSpaceControl; }

BOOL CCoordinateSpaceImpl::Create(LPCSTR, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                                  CWnd* pParentWnd, UINT nID, CCreateContext*) {
  return CreateControl(GetClsid(), lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

void CCoordinateSpaceImpl::SetBoardID(long board) {
  InvokeHelper(1, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, kLong, board);
}

void CCoordinateSpaceImpl::Apply() { InvokeHelper(2, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); }

void CCoordinateSpaceImpl::RefreshSettings() {
  InvokeHelper(4, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
}

void CCoordinateSpaceImpl::ResetSettings() {
  InvokeHelper(5, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
}

void CCoordinateSpaceImpl::AddAxis() {
  InvokeHelper(6, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
}
