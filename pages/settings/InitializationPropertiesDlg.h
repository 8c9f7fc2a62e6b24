// The initialization-groups page: an embedded dialog (template 431) on which
// the user chooses what an initialization of the board applies: the groups
// of its current settings (or all of them, with the "all groups" switch),
// three options and two interval periods, each a board attribute of the
// store. It also shows and edits the name of the current settings and the
// board-type label. The host constructs it, creates it as a child of its
// view with Create(IDD, view), sets the callback and then the board.
#pragma once

#include <afxwin.h>

#include "HoverHelp.h"
#include "MotionConfigBaseDlg.h"
#include "SettingsNameEdit.h"
#include "VOExport.h"
#include "vo/window/FlickerFreeWnd.h"

class VO_EXPORT InitializationPropertiesDlg : public CDialog, public CMotionConfigBaseDlg {
public:
  enum { IDD = 431 };

  explicit InitializationPropertiesDlg(CWnd* pParent = nullptr);
  ~InitializationPropertiesDlg() override;

  void SetBoardID(unsigned long board);
  void OnApplyChanges();
  // 0, or E_FAIL when a group write or the commit failed. Writes no name.
  HRESULT CommitToConfiguration();
  void CommitToDevice();
  void ResetToDefaults();
  void Refresh();
  void SetDisplayedName();
  void SetSettingsName(char* name);
  void SetCallbackFunction(void* callback, void* context);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // An embedded page: Enter and Esc leave it as it is.
  void OnOK() override;
  void OnCancel() override;

  afx_msg void OnInitializeallgroups();
  afx_msg void OnAxisconfiguration();
  afx_msg void OnAxissettings();
  afx_msg void OnTrajectorysettings();
  afx_msg void OnDigitaliosettings();
  afx_msg void OnGearingsettings();
  afx_msg void OnPwmsettings();
  afx_msg void OnFindreferencesettings();
  afx_msg void OnEnableshutdown();
  afx_msg void OnRunfindsequence();
  afx_msg void OnStoponboardprograms();
  afx_msg void OnAdcsettings();
  afx_msg void OnEncodersettings();
  afx_msg void OnSynchronizationSettings();
  afx_msg void OnComparecapturesettings();
  afx_msg void OnControlloopsettings();
  afx_msg void OnChangeOBPInterval();
  afx_msg void OnChangeArcPointInterval();
  afx_msg void OnLogicalSettingsNameChange();
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg LRESULT OnSetContextHelp(WPARAM wParam, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

  CButton m_controlLoop;
  CButton m_compareCapture;
  CStatic m_arcIntervalLabel;
  CStatic m_programIntervalLabel;
  CButton m_optionsGroup;
  CStatic m_lineBottom;
  CStatic m_lineMiddle;
  CStatic m_lineTop;
  CEdit m_nameEdit;
  CButton m_trajectory;
  CButton m_stopPrograms;
  CButton m_runFindSequence;
  CButton m_pwm;
  CButton m_allGroups;
  CButton m_gearing;
  CButton m_findReference;
  CButton m_encoder;
  CButton m_enableShutdown;
  CButton m_digitalIo;
  CButton m_motionIo;
  CButton m_axisConfiguration;
  CButton m_adc;
  CButton m_ioMapping;
  CStatic m_boardLabel;
  CComboBox m_programInterval;
  CComboBox m_arcInterval;

private:
  static constexpr int kGroupCount = 14;
  static constexpr int kSavedCount = 13;
  static constexpr int kPainterCount = 17;

  void RefreshPanelControlsOnBoardIDChange();
  void UpdateCurrentValues(unsigned long source);
  void UpdateView();
  long CommitValues();
  long UpdateCheckBoxView(unsigned long attribute);
  long UpdateCheckBox(unsigned long attribute, unsigned long source);
  long SetupCheckBox(unsigned long attribute, long settable);
  void RefreshMask();
  void InitializeAllMask();
  void InitializeAllUnMask();
  UINT GetCheckBoxIDC(unsigned long attribute) const;
  // False for an attribute without a box; `supported` is null for box 12.
  bool GetCheckBoxPtr(unsigned long attribute, CButton** box, int** supported);
  // False for an attribute without a value (box 12's included).
  bool GetCheckBoxValue(unsigned long attribute, int** value, int** supported);
  long GetAttributeForCheckBox(unsigned long index, unsigned long* attribute) const;
  void SetupContextHelpWindows();
  CString GetHelpString(int controlId);

  // The interval combo of `attribute` (233 or 234) for the board.
  void SetupIntervalCombo(long attribute, CComboBox& combo, CStatic& label);
  // A box's click: its value toggled and shown.
  void ToggleBox(unsigned long attribute);

  unsigned long m_board = 0;
  unsigned long m_boxCount = 15;
  int m_groupValues[kGroupCount] = {};
  int m_savedValues[kSavedCount] = {};
  int m_masked = 0;
  int m_supported[kGroupCount] = {};
  int m_programIntervalIndex = 0;
  int m_arcIntervalIndex = 0;
  int m_dirty = 0;
  SettingsNameEdit m_name;
  CHoverHelp m_help;
  CvoFlickerFreeWnd m_painters[kPainterCount];  // the 16 boxes and the name edit
};
