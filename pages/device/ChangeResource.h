// The I/O-range and interrupt editor: a modal dialog (template 342) that
// shows one resource of a board, its I/O base address range (selection 0,
// with the board's address switches) or its interrupt request (selection 1),
// and on Windows NT lets the user change it. The value is checked against
// the other boards' resources as it changes; OK is enabled only while it is
// valid and free. The host constructs it, calls SetSelection, SetBoardID and
// SetResources, runs DoModal and reads GetResources after IDOK.
#pragma once

#include <afxwin.h>

#include "VOExport.h"

class CDipSwitch;

class VO_EXPORT CChangeResource : public CDialog {
public:
  enum { IDD = 342 };

  explicit CChangeResource(CWnd* pParent = nullptr);
  ~CChangeResource() override;

  void SetSelection(unsigned short selection);
  // The board whose own entry the check skips.
  void SetBoardID(unsigned char board);
  // Both the committed and the shown values; 0xBAD is no interrupt.
  void SetResources(unsigned long address, unsigned long interrupt);
  // The committed values: those set, or those accepted with OK.
  void GetResources(unsigned long* address, unsigned long* interrupt);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  // The switch control's object goes with its window: the next run takes
  // the new control's.
  void PostNcDestroy() override;

  afx_msg void OnChangeValue();
  afx_msg void OnDeltaposSpinbutton(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnInterruptcheck();
  afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
  afx_msg void OnCurSelChangeDips();

  DECLARE_MESSAGE_MAP()

private:
  void SetDipsToMatch();
  unsigned long GetDipSwitchBitmap();
  unsigned long GetAddressFromDipSwitch();
  void SetAddressDisplay();
  void SetIRQDisplay();
  void CheckForConflicts();
  void ShrinkOutDips(CDipSwitch* dips, CStatic* label);

  CButton m_InterruptCheck;
  CButton m_OKButton;
  CEdit m_ConflictText;
  CEdit m_ValueEdit;
  unsigned short m_Selection;
  unsigned long m_IRQ;
  unsigned char m_BoardID;
  unsigned long m_IOAddress;
  unsigned long m_CurrentIOAddress;
  unsigned long m_CurrentIRQ;
  unsigned long m_AddressStep;
  CDipSwitch* m_pDipSwitch;  // not owned: the control's window owns it
  unsigned long m_LowIOAddress;
  unsigned long m_HighIOAddress;
  unsigned long m_LowIRQ;
  unsigned long m_HighIRQ;
  unsigned long m_IRQStep;
};
