// Wrapper of the hosted control-loop settings control: one dispatch call per
// member. A failed call throws the class library's COleException* or
// COleDispatchException*; without a bound control nothing is called.
#pragma once

#include <afxwin.h>
#include <afxdisp.h>

#include "VOExport.h"

class VO_EXPORT CControlLoopImpl : public CWnd {
  DECLARE_DYNCREATE(CControlLoopImpl)
public:
  CControlLoopImpl();
  ~CControlLoopImpl() override;

  static const CLSID& GetClsid();
  // Creates the control by its class id as a child of pParentWnd.
  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
              CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;

  // Property puts.
  void SetAxisNumber(long axis);    // 1
  void SetBoardID(long board);      // 10
  void SetMode(long mode);          // 15
  void SetIndexNumber(long index);  // 16
  // Methods.
  void Apply(long flag);            // 12
  void ResetSettings();             // 13
  void RefreshSettings();           // 14
};
