// The linked test extension DLL. Its class is declared the way the
// configuration module declares its pages: dllexport, also when the host
// includes the header.
#pragma once

#include "afxwin.h"

class __declspec(dllexport) CTestExtPage : public CDialog {
  DECLARE_DYNCREATE(CTestExtPage)
 public:
  CTestExtPage();
  ~CTestExtPage() override;
  int m_nValue;
};

extern "C" {
// The DLL's module handle.
__declspec(dllexport) HMODULE TestExtModule();
// Calls fn from inside this DLL; *pUnwound is set when a local object of
// this DLL's frame was destroyed by unwinding.
__declspec(dllexport) void TestExtCallThrough(void (*fn)(), int* pUnwound);
// Throws a COleException with the status from this DLL's own code.
__declspec(dllexport) void TestExtThrowOle(SCODE sc);
}
