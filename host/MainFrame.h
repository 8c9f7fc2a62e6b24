// The demo host's main window: a tree of the simulated boards and their
// axes, the view in which the selected page lives, the host's buttons and a
// log of what the pages report.
#pragma once

#include <afxwin.h>

#include <memory>
#include <string>
#include <vector>

#include "HostPages.h"

class CHostView : public CWnd {
public:
  explicit CHostView(class CMainFrame& frame) : frame_(frame) {}

protected:
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  DECLARE_MESSAGE_MAP()

private:
  class CMainFrame& frame_;
};

class CMainFrame : public CWnd {
public:
  CMainFrame();
  ~CMainFrame() override;

  BOOL CreateFrame();

  // Every page the tree offers, in tree order.
  struct Item {
    size_t kind;
    unsigned long board;
    unsigned long axis;
    HANDLE treeItem;
  };
  const std::vector<Item>& items() const { return items_; }

  // Opens an item's page in the view (closing the one shown).
  HostedPage* Open(size_t item);
  HostedPage* current() { return page_.get(); }
  void Log(const std::string& line);
  // In a gallery run the pages do not drive the simulation by themselves.
  void SetGalleryRun(bool gallery) { gallery_ = gallery; }
  // In a check run nobody answers a dialog: the pages end their own.
  void SetCheckRun(bool check) { check_ = check; }

  static void __cdecl OnCallback(char* text, long code, void* context);

protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnSelChanged(NMHDR* nm, LRESULT* result);
  afx_msg void OnApply();
  afx_msg void OnRefresh();
  afx_msg void OnReset();
  afx_msg void OnAdd();
  afx_msg void OnDestroy();
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()

private:
  void FillTree();
  void Layout(int cx, int cy);

  HWND tree_ = nullptr;
  HWND log_ = nullptr;
  HWND buttons_[4] = {};
  CHostView view_;
  std::vector<Item> items_;
  std::unique_ptr<HostedPage> page_;
  bool filling_ = false;
  bool gallery_ = false;
  bool check_ = false;
};
