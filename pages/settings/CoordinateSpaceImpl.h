// Wrapper of the hosted coordinate-space control: one dispatch call per
// member. A failed call throws the class library's COleException* or
// COleDispatchException*; without a bound control nothing is called.
#pragma once

#include <afxwin.h>
#include <afxdisp.h>

#include "VOExport.h"

class VO_EXPORT CCoordinateSpaceImpl : public CWnd {
  DECLARE_DYNCREATE(CCoordinateSpaceImpl)
public:
  CCoordinateSpaceImpl();
  ~CCoordinateSpaceImpl() override;

  static const CLSID& GetClsid();
  // Creates the control by its class id as a child of pParentWnd.
  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
              CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;

  // Property puts.
  void SetBoardID(long board);  // 1
  // Methods.
  void Apply();                 // 2
  void RefreshSettings();       // 4
  void ResetSettings();         // 5
  void AddAxis();               // 6
};
