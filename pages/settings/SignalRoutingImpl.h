// Wrapper of the hosted signal-routing control: one dispatch call per
// member. A failed call throws the class library's COleException* or
// COleDispatchException*; without a bound control nothing is called.
#pragma once

#include <afxwin.h>
#include <afxdisp.h>

#include "VOExport.h"

class VO_EXPORT CSignalRoutingImpl : public CWnd {
  DECLARE_DYNCREATE(CSignalRoutingImpl)
public:
  CSignalRoutingImpl();
  ~CSignalRoutingImpl() override;

  static const CLSID& GetClsid();
  // Creates the control by its class id as a child of pParentWnd.
  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
              CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;

  // Property puts.
  void SetBoardID(long board);  // 5
  // Methods.
  void Apply();                 // 1
  void RefreshSettings();       // 3
  void ResetSettings();         // 4
  void AddSignalRoute();        // 6
};
