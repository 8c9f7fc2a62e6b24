// Wrapper of the hosted trajectory settings control.
#pragma once

#include "SettingsControl.h"
#include "VOExport.h"

class VO_EXPORT CTrajectorySettingsImpl2 : public SettingsControl {
  DECLARE_DYNCREATE(CTrajectorySettingsImpl2)
public:
  CTrajectorySettingsImpl2();
  ~CTrajectorySettingsImpl2() override;

  // Creates the control by its class id as a child of pParentWnd.
  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
              CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;

  // Property puts.
  void SetBoardID(long board);
  void SetAxisNumber(long axis);
  void SetMode(long mode);
  // Methods.
  void Apply(long flag);
  void ResetSettings();
  void RefreshSettings();
};
