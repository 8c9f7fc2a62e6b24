// Wrapper of the hosted ADC settings control.
#pragma once

#include "SettingsControl.h"
#include "VOExport.h"

class VO_EXPORT CADCSettingsImpl : public SettingsControl {
  DECLARE_DYNCREATE(CADCSettingsImpl)
public:
  CADCSettingsImpl();
  ~CADCSettingsImpl() override;

  // Creates the control by its class id as a child of pParentWnd.
  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
              CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;

  // Property puts.
  void SetBoardID(long board);
  void SetAxisNumber(long axis);
  void SetIndexNumber(long index);
  void SetMode(long mode);
  // Methods.
  void Apply(long flag);
  void ResetSettings();
  void RefreshSettings();
};
