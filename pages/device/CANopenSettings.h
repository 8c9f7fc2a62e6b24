// The CAN settings page of a Lumera target (template 484): drive vendor, bit
// rate, port and extended identifiers, kept in the target's CAN settings
// file. The host constructs it, writes m_BoardID, sets the callback and
// creates it as a child of its view with Create(IDD, view); the file is read
// on a worker thread at creation and at each refresh.
#pragma once

#include <afxwin.h>

#include <memory>

#include "HoverHelp.h"
#include "MotionConfigCallback.h"
#include "VOExport.h"

// One read of the settings file, shared by the page and the worker that runs
// it; the last of the two to let go of it frees it.
struct CanQuery;

// Query states.
enum CANopenQueryState : int {
  CANOPEN_QUERYING = 0,
  CANOPEN_DATA_READY = 1,
  CANOPEN_SHOWN = 2,
  CANOPEN_FAILED = 3,
};

class VO_EXPORT CCANopenSettings : public CDialog {
  DECLARE_DYNCREATE(CCANopenSettings)

public:
  enum { IDD = 484 };
  static constexpr UINT IDT_QUERYPOLL = 256;
  static constexpr UINT IDT_HELPDELAY = 257;

  explicit CCANopenSettings(CWnd* pParent = nullptr);
  ~CCANopenSettings() override;

  void SetCallbackFunction(void* function, void* context);
  // Writes the file when the values read are shown and the bit rate and the
  // port are chosen; else does nothing.
  void SaveToController();
  // Reads the file again once the previous read has ended.
  void RefreshFromController();
  // 1 once the current read has ended, else 0 (also before the window).
  int Refreshable();

  long m_BoardID;  // written by the host before it creates the window

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // An embedded page: Enter and Esc leave it as it is.
  void OnOK() override;
  void OnCancel() override;

  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg LRESULT OnSetContextHelp(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSaveSettings();
  afx_msg void OnDestroy();

  CButton m_SaveButton;
  CComboBox m_PortList;
  CComboBox m_VendorList;
  CComboBox m_BitRateList;
  CStatic m_BoardName;
  CStatic m_FrameTop;
  CStatic m_FrameBottom;
  CButton m_YesRadio;
  CButton m_NoRadio;
  CHoverHelp m_HoverHelp;  // the six hooks, the help-ready flag, the pending topic
  HostCallback m_Callback;
  std::shared_ptr<CanQuery> m_pQuery;  // the current read; null before the first
  long m_nVendorIndex;
  long m_nBitRateIndex;
  long m_nPortIndex;
  long m_nExtended;

  DECLARE_MESSAGE_MAP()

private:
  unsigned char Board() const { return static_cast<unsigned char>(m_BoardID & 0xFF); }
  int QueryState() const;
  // Steps 3, 4 and 6 of the window's creation; the hooks stay as they are.
  void StartQuery();
  void WriteCANopenDataToTarget();
  void SetUIControlsWithData();
  void SetUIControlsToQueryingState();
  void SetUIControlsToErrorState();
  void SetUIControlsToPlaceholder(UINT textId);
  void SetupContextHelpWindows();
};
