// The modeless "Initializing the Controller..." dialog: runs the driver's
// initialization of one board on a worker thread and shows its progress.
// The host creates it on the heap, calls Create(435, parent), shows it and
// calls InitializeController; the object deletes itself when its window is
// destroyed.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include "VOExport.h"

// Progress shared with the driver's callback and the worker thread; one per
// board, kept for the module's lifetime (the driver keeps the callback's
// context after the dialog is gone).
struct InitializeState;

// Result when the worker thread cannot be started: the module's own code,
// outside the driver's range.
constexpr long INITIALIZE_THREAD_NOT_STARTED = -80001;
// Result when a run of the board is still going on (another dialog's, or
// this one's): the module's own code too.
constexpr long INITIALIZE_ALREADY_RUNNING = -80002;

// Posted by the dialog to itself, with 0 in both parameters.
constexpr UINT WM_INITIALIZE_PROGRESS = WM_USER + 1;  // new step and total stored
constexpr UINT WM_INITIALIZE_DONE = WM_USER + 2;      // the initialization has ended
constexpr UINT WM_INITIALIZE_CLOSE = WM_USER + 3;     // close after a success

class VO_EXPORT InitializeProgress : public CDialog {
public:
  explicit InitializeProgress(CWnd* pParent = nullptr);
  ~InitializeProgress() override;

  // Resets the display, checks the driver's version and the board's
  // resources, registers the progress callback and starts the worker. 0 when
  // the worker started and also when a check failed (the dialog shows it);
  // else the refused registration's status, INITIALIZE_THREAD_NOT_STARTED, or
  // INITIALIZE_ALREADY_RUNNING (shown at once; the running dialog goes on).
  unsigned long InitializeController(unsigned char board);
  // Stores step and total without posting anything; 0.
  unsigned long Update(unsigned long step, unsigned long total);
  // The end of a run: saves the auto-close box's state and posts the close
  // when the box is checked and the result is 0.
  void InitializeCompleted();

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // Esc, Alt+F4 and IDOK act as the OK button while it is enabled, else do
  // nothing: the class library's EndDialog would only hide this modeless
  // dialog.
  void OnOK() override;
  void OnCancel() override;
  void PostNcDestroy() override;

  afx_msg LRESULT Refresh(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT Destroy(WPARAM wParam, LPARAM lParam);
  afx_msg void OnOk();
  afx_msg LRESULT OnOk(WPARAM wParam, LPARAM lParam);
  afx_msg void OnStop();
  afx_msg void OnDestroy();

  // The version of the driver file the module loads; 4.5 when it cannot be
  // read.
  static void GetBrisca32Version(unsigned long* major, unsigned long* minor,
                                 unsigned long* fileVersionLS);
  // The saved auto-close choice: 1 when the key cannot be opened, 0 when the
  // value cannot be read.
  static int GetAutoCloseState();
  static void PersistAutoCloseState(int state);

  CStatic m_FailureIcon;
  CStatic m_PercentText;
  CStatic m_SuccessIcon;
  CButton m_OkButton;
  CButton m_StopButton;
  CButton m_AutoCloseBox;
  CProgressCtrl m_Progress;
  CStatic m_StatusText;
  unsigned char m_nBoard;
  InitializeState* m_pState;  // null until InitializeController

  DECLARE_MESSAGE_MAP()

private:
  void ShowFailed(const char* text);
  void ShowAlreadyRunning();
  void DetachState();
};
