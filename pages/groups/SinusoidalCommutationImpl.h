// Wrapper of the hosted sinusoidal-commutation settings control. The
// control has no Mode.
#pragma once

#include "SettingsControl.h"
#include "VOExport.h"

class VO_EXPORT CSinusoidalCommutationImpl : public SettingsControl {
  DECLARE_DYNCREATE(CSinusoidalCommutationImpl)
public:
  CSinusoidalCommutationImpl();
  ~CSinusoidalCommutationImpl() override;

  // Creates the control by its class id as a child of pParentWnd.
  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
              CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;

  // Property puts.
  void SetBoardID(long board);
  void SetAxisNumber(long axis);
  // Methods.
  void Apply(long flag);
  void ResetSettings();
  void RefreshSettings();
};
