// The settings-type page: an embedded dialog (template 357) showing the name
// of the board's current settings and the kind of factory configuration
// they are built from. An apply writes the name and the chosen type, has
// the store load that type's defaults and commits. The host constructs it,
// creates it as a child of its view with Create(IDD, view), sets the
// callback and then the board.
#pragma once

#include <afxwin.h>

#include "HoverHelp.h"
#include "MotionConfigBaseDlg.h"
#include "SettingsNameEdit.h"
#include "VOExport.h"
#include "vo/window/FlickerFreeWnd.h"

class VO_EXPORT CLogicalSettingsDlg : public CDialog, public CMotionConfigBaseDlg {
public:
  enum { IDD = 357 };

  explicit CLogicalSettingsDlg(CWnd* pParent = nullptr);
  ~CLogicalSettingsDlg() override;

  void SetBoardID(unsigned long board);
  void SetSettingsType();
  void SetDisplayedName();
  void SetSettingsName(char* name);
  void OnApplyChanges();
  void SetCallbackFunction(void* callback, void* context);
  // The hover-help topic of a control; empty for one without.
  CString GetHelpString(int controlId);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // An embedded page: Enter and Esc leave it as it is.
  void OnOK() override;
  void OnCancel() override;

  afx_msg void OnStepperOpenLoop();
  afx_msg void OnStepperClosedLoop();
  afx_msg void OnServo();
  afx_msg void OnCustom();
  afx_msg void OnSelChangeServoSettingsSelector();
  afx_msg void OnLogicalSettingsNameChange();
  afx_msg LRESULT OnSetContextHelp(WPARAM wParam, LPARAM lParam);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
  afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
  afx_msg void OnWhatsThis();
  afx_msg void OnDestroy();

  DECLARE_MESSAGE_MAP()

  CEdit m_nameEdit;
  CStatic m_boardLabel;
  CButton m_custom;
  CButton m_servo;
  CButton m_closedLoop;
  CButton m_openLoop;
  CStatic m_lineOpenLoop;
  CStatic m_lineClosedLoop;
  CStatic m_lineServo;
  CStatic m_lineBottom;
  CStatic m_lineMiddle;
  CStatic m_lineTop;
  CStatic m_servoText;
  CComboBox m_commutation;

private:
  void SetupComboBox();
  // The item data of the list's selection, selecting the first item when
  // there is none.
  unsigned long SelectedCommutation();
  void Choose(int radioId, unsigned long settingsType);

  unsigned long m_board = 0;
  unsigned long m_boardType = 0;
  unsigned long m_settingsType = 0;
  int m_dirty = 0;
  SettingsNameEdit m_name;
  CHoverHelp m_help;
  static constexpr int kPainterCount = 5;
  CvoFlickerFreeWnd m_painters[kPainterCount];  // the four radios and the name edit
};
