// Wrapper of the hosted I/O mapping control. The control has no Mode, and
// its Apply takes no argument.
#pragma once

#include "SettingsControl.h"
#include "VOExport.h"

class VO_EXPORT CIOMappingImpl : public SettingsControl {
  DECLARE_DYNCREATE(CIOMappingImpl)
public:
  CIOMappingImpl();
  ~CIOMappingImpl() override;

  // Creates the control by its class id as a child of pParentWnd.
  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
              CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;

  // Property puts.
  void SetBoardID(long board);
  void SetAxisNumber(long axis);
  // Methods.
  void Apply();
  void ResetSettings();
  void RefreshSettings();
};
