/*
 * Forwards a lamp state to the hosted ActiveX control as a guarded property put.
 */
#include "GVButton.h"

#include "Guarded.h"

namespace {
constexpr DISPID kValue = 2;
}  // namespace

IMPLEMENT_DYNCREATE(CGVButton, CWnd)

CGVButton::CGVButton() = default;
CGVButton::~CGVButton() = default;

void CGVButton::SetValue(BOOL on) {
  Guarded([&] { SetProperty(kValue, VT_BOOL, on); });
}
