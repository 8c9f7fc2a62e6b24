// The communication status page: an embedded dialog (template 344) that
// polls the board's communication status register and move-complete word
// every 100 ms, shows the register on seven lamps and the word in an edit,
// explains a power-up reset on its message line, and offers Reset Device and
// Test Resources. The host constructs it, writes m_BoardID, sets the
// callback, then creates it with Create(IDD, view).
#pragma once

#include <afxwin.h>

#include "GVButton.h"
#include "HoverHelp.h"
#include "MotionConfigCallback.h"
#include "VOExport.h"
#include "vo/window/FlickerFreeWnd.h"

class VO_EXPORT CCommStatus : public CDialog {
  DECLARE_DYNCREATE(CCommStatus)
public:
  enum { IDD = 344 };
  enum : UINT { IDT_STATUSPOLL = 256, IDT_HELPDELAY = 257 };

  explicit CCommStatus(CWnd* pParent = nullptr);
  ~CCommStatus() override;

  void SetCallbackFunction(void* callback, void* context);
  BOOL OnInitDialog() override;

  // Written by the host before it creates the window: the driver gets its
  // low byte, the init library the whole value.
  long m_BoardID;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // An embedded page: Enter and Esc leave it as it is.
  void OnOK() override;
  void OnCancel() override;

  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnResetbutton();
  afx_msg void OnTestResources();
  afx_msg void OnDestroy();
  afx_msg LRESULT OnSetContextHelp(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

private:
  void SetupContextHelpWindows();
  CString GetHelpString(int controlId);
  void Poll();
  unsigned char DriverBoard() const { return static_cast<unsigned char>(m_BoardID); }

  CEdit m_mcsEdit;
  CStatic m_mcsLabel;
  CStatic m_boardName;
  CStatic m_labelHardware;
  CStatic m_labelModal;
  CStatic m_labelPowerUp;
  CStatic m_labelPacket;
  CStatic m_labelCommand;
  CStatic m_labelReady;
  CStatic m_labelData;
  CStatic m_frameBottom;
  CStatic m_frameMiddle;
  CStatic m_frameTop;
  CButton m_resetButton;
  CButton m_testButton;
  CEdit m_messageLine;
  CGVButton m_lamps[7];  // 1529 to 1535, one per register bit
  CvoFlickerFreeWnd m_resetPainter;
  CvoFlickerFreeWnd m_mcsPainter;
  CHoverHelp m_help;  // the nineteen hooks, the help-ready flag, the pending topic
  HostCallback m_callback;
  long m_realBoard;
  long m_testResultShown;
  long m_boardType;
};
