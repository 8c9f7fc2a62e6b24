// The modal "Initialization Settings" dialog: lists one board's named
// initialization settings and lets the user apply, create, rename, copy,
// paste and delete them. Every action goes to the store at once; nothing is
// ever committed. The host constructs it, gives it the board with
// SetBoardID and runs DoModal: 1 after "&Change" (applied or not), 0 after
// "&Do not Change" or Esc.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include <string>

#include "VOExport.h"

struct IMotionConfiguration;
class CvoPopupButton;
class StoreAccess;

class VO_EXPORT CChangeSettings : public CDialog {
public:
  enum { IDD = 360 };

  CChangeSettings(CWnd* pParent = nullptr);
  ~CChangeSettings() override;

  // Passed whole to the store and as its low byte to the driver.
  void SetBoardID(unsigned long board);
  // Translates the Copy and Paste accelerators (not while a row's label is
  // being edited), then the dialog's own translation.
  BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnCancel() override;

  afx_msg void OnOk();
  afx_msg void OnDoNotChange();
  afx_msg void OnBeginlabeleditLogicalfilelist(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnEndlabeleditLogicalfilelist(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnKeydownLogicalSettingsList(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnClickLogicalSettingsList(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnRclickLogicalSettingsList(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnDblClickLogicalSettings(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnLogicalSettingsDeleteMenu();
  afx_msg void OnLogicalSettingsRenameMenu();
  afx_msg void OnCreateNewSettingsMenu();
  afx_msg void OnCopySettings();
  afx_msg void OnPasteSettings();
  afx_msg void OnNotifyDeleteButtonSelected(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnNotifyCreateNewButtonSelected(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

private:
  StoreAccess Store() const;
  void FillListCtrl();
  void AddItem(const char* name);
  void SetSelection(const char* name);
  void DeleteItem();
  void RenameItem();
  void RegisterLumeraAxes();
  void DisplayError(long status);
  BOOL CheckLabelName(const char* text);
  // Makes `name` unique among the rows' texts (see the source).
  int GetUniqueName(std::string& name, int counter) const;
  void ClearMarkWithoutSelection();

  CEdit m_typeField;
  CListCtrl m_list;
  CStatic m_createNewPlace;
  CStatic m_deletePlace;
  CvoPopupButton* m_pDeleteButton;
  CvoPopupButton* m_pCreateNewButton;
  char** m_names;
  CImageList m_images;
  unsigned long m_boardId;
  int m_copied;
  char m_copiedName[256];
  char m_currentName[256];
  unsigned long m_boardType;
  IMotionConfiguration* m_store;
};
