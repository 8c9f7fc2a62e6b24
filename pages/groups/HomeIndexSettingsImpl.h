// Wrapper of the hosted find-reference settings control. One control for
// the five find pages; FindType tells it which find it shows.
#pragma once

#include "SettingsControl.h"
#include "VOExport.h"

class VO_EXPORT CHomeIndexSettingsImpl : public SettingsControl {
  DECLARE_DYNCREATE(CHomeIndexSettingsImpl)
public:
  CHomeIndexSettingsImpl();
  ~CHomeIndexSettingsImpl() override;

  // Creates the control by its class id as a child of pParentWnd.
  BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
              CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;

  // Property puts.
  void SetBoardID(long board);
  void SetAxisNumber(long axis);
  void SetMode(long mode);
  void SetFindType(long type);
  // Methods.
  void Apply(long flag);
  void ResetSettings();
  void RefreshSettings();
};
