// Wrapper of the GV button control, which the communication status page
// hosts as a status lamp. Internal to the module: the host never uses it.
#pragma once

#include <afxwin.h>

class CGVButton : public CWnd {
  DECLARE_DYNCREATE(CGVButton)
public:
  CGVButton();
  ~CGVButton() override;

  // Lights (nonzero) or darkens the lamp: dispatch property 2 as VT_BOOL.
  // A failed put is dropped here.
  void SetValue(BOOL on);
};
