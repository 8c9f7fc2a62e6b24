// Wrapper of the hosted axis-configuration settings control.
#pragma once

#include "SettingsControl.h"
#include "VOExport.h"

class VO_EXPORT CAxisConfigurationImpl : public SettingsControl {
  DECLARE_DYNCREATE(CAxisConfigurationImpl)
public:
  CAxisConfigurationImpl();
  ~CAxisConfigurationImpl() override;

  // Creates the control by its class id as a child of pParentWnd.
  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
              CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;

  // Property puts.
  void SetBoardID(long board);
  void SetAxisNumber(long axis);
  void SetMode(long mode);
  // Property gets.
  long GetAxisInfo();
  // Methods.
  void Apply(long flag);
  void ResetSettings();
  void RefreshSettings();
};
