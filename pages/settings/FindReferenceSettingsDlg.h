// The find-sequence page: an embedded dialog (template 432) whose tree shows
// the board's find-reference sequence, one root per phase and one child per
// find, and whose right-click menu edits it. The sequence lives in memory,
// per find type and axis, and reaches the store only on an apply or commit.
// The host constructs the page, creates it as a child of its view with
// Create(IDD, view), then sets the board. Without a window every call works
// on the model alone.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include <vector>

#include "MotionConfigBaseDlg.h"
#include "VOExport.h"
#include "vo/window/FlickerFreeWnd.h"

class VO_EXPORT FindReferenceSettingsDlg : public CDialog, public CMotionConfigBaseDlg {
public:
  enum { IDD = 432 };

  explicit FindReferenceSettingsDlg(CWnd* pParent = nullptr);
  ~FindReferenceSettingsDlg() override;

  void SetBoardID(unsigned long board);
  void OnApplyChanges(unsigned long flag);
  // 0, or E_FAIL when a write of a supported find or the store's commit
  // failed.
  HRESULT CommitToConfiguration();
  void Refresh();
  void ResetToDefaults();
  void RefreshOnAxesChanged();
  // Opens the insert menu at the selected item (else the first one).
  void AddReference();
  void CommitToDevice();
  void SetDisplayedName();
  void SetSettingsName(char* name);

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  // An embedded page: Enter and Esc leave it as it is.
  void OnOK() override;
  void OnCancel() override;

  afx_msg void OnRclickFindtree(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnInsertPhaseBefore();
  afx_msg void OnInsertPhaseAfter();
  afx_msg void OnRemoveFind();
  afx_msg void OnRemovePhase();
  afx_msg void OnHomeAxis(UINT nID);
  afx_msg void OnIndexAxis(UINT nID);
  afx_msg void OnCenterAxis(UINT nID);
  afx_msg void OnFwdLimitAxis(UINT nID);
  afx_msg void OnRevLimitAxis(UINT nID);
  afx_msg void OnDestroy();

  DECLARE_MESSAGE_MAP()

private:
  static constexpr int kFindTypes = 5;

  unsigned long ShowMenuAtPosition(POINT point);
  long RefreshPanelControlsOnBoardIDChange();
  void FillMenuWithAxes();
  unsigned long GetMenuIDByAxisNumber(unsigned long menuType, unsigned long axis);
  unsigned long GetAxisNumberByMenuID(unsigned long menuType, unsigned long id);
  long UpdateCurrentValues(unsigned long source);
  void UpdateView();
  long CommitValues();
  void RemovePhaseHoles(unsigned long phase);
  int PhaseEmpty(unsigned long phase);
  void DecrementPhase(unsigned long phase, unsigned long amount);
  void IncrementPhaseByOne(unsigned long phase);
  // -78003 for an attribute outside 194-198.
  long GetCurrentAttributeValue(unsigned long attribute, unsigned long axis,
                                unsigned long** phase, long** supported);
  // `text` holds 50 bytes.
  void GetFindTypeString(unsigned long findType, char* text);
  unsigned long RetrievePhase();
  unsigned long RetrieveAxisNum();
  unsigned long RetrieveFindType();
  void InsertFindType(unsigned long phase, unsigned long findType, unsigned long axis);
  void RemoveFindType(unsigned long findType, unsigned long axis);
  // Not called by the page.
  unsigned long GetFindTypeStringID(unsigned long menuType);
  unsigned long GetCurrentOrderAttribute(unsigned long findType);
  // "Axis " and the number; `text` holds 256 bytes.
  void GetMenuString(unsigned long axis, char* text);
  int AxisExists(unsigned long axis, unsigned long count, const long* list);
  void InsertPhase(unsigned long phase);

  // The insert commands of one menu type.
  void OnInsertFindCommand(unsigned long menuType, UINT nID);
  bool HasTree() const;

  CTreeCtrl m_tree;
  unsigned long m_boardId;
  unsigned long m_settingsIndex;
  unsigned long m_axisListLength;
  unsigned long m_axisCount;
  // By find type; entry a - 1 is axis a. A phase of 0: not in the sequence.
  std::vector<unsigned long> m_phases[kFindTypes];
  // The store's raw support answers (1 = supported).
  std::vector<long> m_supported[kFindTypes];
  CImageList* m_pImageList;
  int m_modified;
  CMenu* m_pMenu;
  unsigned long m_phaseCount;
  int m_viewValid;
  CvoFlickerFreeWnd m_flickerFree;  // the tree's painter
  // Entries the store called supported whose value no read has given since
  // SetBoardID: the commit leaves their stored value alone.
  std::vector<unsigned char> m_unread[kFindTypes];
  bool m_boardSet;
};
