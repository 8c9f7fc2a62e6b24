// Base of the wrappers of the hosted settings controls. A wrapper is a
// dynamically creatable CWnd with one operation per dispatch member of its
// control, each one of the calls below; its dispids stand in one enum at the
// top of its .cpp, and its standard members are written with the macros of
// SettingsControlDeclare.h. A failed call throws the class library's
// COleException* or COleDispatchException*; without a bound control nothing
// is called.
#pragma once

#include <afxwin.h>
#include <afxdisp.h>

class SettingsControl : public CWnd {
protected:
  SettingsControl() = default;

  // A property put of one 32-bit integer.
  void Put(DISPID dispid, long value) {
    static const BYTE kLong[] = VTS_I4;
    InvokeHelper(dispid, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, kLong, value);
  }
  // A property get of a 32-bit integer.
  long GetLong(DISPID dispid) {
    long value = 0;
    InvokeHelper(dispid, DISPATCH_PROPERTYGET, VT_I4, &value, nullptr);
    return value;
  }
  // A method without arguments or result.
  void Call(DISPID dispid) { InvokeHelper(dispid, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr); }
  // A method of one 32-bit integer, without result.
  void Call(DISPID dispid, long value) {
    static const BYTE kLong[] = VTS_I4;
    InvokeHelper(dispid, DISPATCH_METHOD, VT_EMPTY, nullptr, kLong, value);
  }
};
