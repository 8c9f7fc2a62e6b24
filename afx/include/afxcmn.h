// Common controls. The controls of the first pages (CProgressCtrl among
// them) are declared with the core in afxwin.h. Each operation checks that
// its window or list exists; on a missing one it reports the failed check
// and returns 0 (or nothing).
#pragma once

#include "afxwin.h"

// ---------------------------------------------------------------------------
// CImageList. FromHandle gives a temporary wrapper (see CWnd::FromHandle
// for its lifetime); a list attached to a permanent object is destroyed
// with it.

class AFX_API CImageList : public CObject {
  DECLARE_DYNCREATE(CImageList)
 public:
  CImageList();
  ~CImageList() override;

  HIMAGELIST m_hImageList;

  // --- construction (each fails while a list is held)
  static CImageList* FromHandle(HIMAGELIST hImageList);
  BOOL Attach(HIMAGELIST hImageList);
  HIMAGELIST Detach();
  BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
  // The images of a bitmap resource found through the resource chain, cx
  // pixels wide each, crMask the transparent colour (CLR_NONE for none).
  BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
  BOOL DeleteImageList();

  // --- attributes
  HIMAGELIST GetSafeHandle() const;
  operator HIMAGELIST() const { return m_hImageList; }
  int GetImageCount() const;

  // --- operations; each Add returns the first new image's index, or -1
  int Add(CBitmap* pbmImage, CBitmap* pbmMask);
  int Add(CBitmap* pbmImage, COLORREF crMask);
  int Add(HICON hIcon);
  BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
  BOOL DrawIndirect(CDC* pDC, int nImage, POINT pt, SIZE sz, POINT ptOrigin,
                    UINT fStyle = ILD_NORMAL, DWORD dwRop = SRCCOPY,
                    COLORREF rgbBack = CLR_DEFAULT, COLORREF rgbFore = CLR_DEFAULT);

 private:
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;
};

// ---------------------------------------------------------------------------
// CHeaderCtrl

class AFX_API CHeaderCtrl : public CWnd {
  DECLARE_DYNAMIC(CHeaderCtrl)
 public:
  CHeaderCtrl();
  ~CHeaderCtrl() override;
  int GetItemCount() const;
};

// ---------------------------------------------------------------------------
// CListCtrl (a list view, used in report view)

class AFX_API CListCtrl : public CWnd {
  DECLARE_DYNAMIC(CListCtrl)
 public:
  CListCtrl();
  ~CListCtrl() override;

  // --- attributes
  // The previous list of that kind (LVSIL_*), as a temporary wrapper. The
  // list view destroys its lists with itself unless it has
  // LVS_SHAREIMAGELISTS.
  CImageList* SetImageList(CImageList* pImageList, int nImageListType);
  CImageList* GetImageList(int nImageListType) const;
  // The previous extended style; every LVS_EX_* bit is set or cleared.
  DWORD SetExtendedStyle(DWORD dwNewStyle);
  DWORD GetExtendedStyle() const;
  // A temporary wrapper of the list's header, null when it has none.
  CHeaderCtrl* GetHeaderCtrl() const;
  int GetItemCount() const;
  int GetColumnWidth(int nCol) const;
  // LVSCW_AUTOSIZE and LVSCW_AUTOSIZE_USEHEADER size a column to fit.
  BOOL SetColumnWidth(int nCol, int cx);
  BOOL GetItem(LVITEMA* pItem) const;
  BOOL SetItem(const LVITEMA* pItem);
  BOOL SetItem(int nItem, int nSubItem, UINT nMask, LPCSTR lpszItem, int nImage, UINT nState,
               UINT nStateMask, LPARAM lParam);
  // The text's length; the buffer is always terminated.
  int GetItemText(int nItem, int nSubItem, LPSTR lpszText, int nLen) const;
  CString GetItemText(int nItem, int nSubItem) const;
  BOOL SetItemText(int nItem, int nSubItem, LPCSTR lpszText);
  DWORD_PTR GetItemData(int nItem) const;
  BOOL SetItemData(int nItem, DWORD_PTR dwData);
  UINT GetItemState(int nItem, UINT nMask) const;
  // nItem -1 sets the state of every item.
  BOOL SetItemState(int nItem, UINT nState, UINT nMask);
  UINT GetSelectedCount() const;
  int GetSelectionMark() const;
  // The previous mark.
  int SetSelectionMark(int iIndex);
  // The next item after nItem (-1: from the start) with the LVNI_* flags,
  // or -1.
  int GetNextItem(int nItem, int nFlags) const;
  // A temporary wrapper of the label's edit control, null while none is
  // open.
  CEdit* GetEditControl() const;

  // --- operations
  // Each InsertItem returns the new item's index, or -1.
  int InsertItem(const LVITEMA* pItem);
  int InsertItem(int nItem, LPCSTR lpszItem);
  int InsertItem(int nItem, LPCSTR lpszItem, int nImage);
  int InsertItem(UINT nMask, int nItem, LPCSTR lpszItem, UINT nState, UINT nStateMask,
                 int nImage, LPARAM lParam);
  BOOL DeleteItem(int nItem);
  BOOL DeleteAllItems();
  // The new column's index, or -1. Width -1 and sub-item -1 leave those unset.
  int InsertColumn(int nCol, LPCSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT,
                   int nWidth = -1, int nSubItem = -1);
  // The item at the point pHitTestInfo->pt (client coordinates), or -1;
  // the flags and the item are written back.
  int HitTest(LVHITTESTINFO* pHitTestInfo) const;
  BOOL EnsureVisible(int nItem, BOOL bPartialOK);
  // Opens the label's edit control (the list needs the focus and
  // LVS_EDITLABELS); a temporary wrapper of it, or null.
  CEdit* EditLabel(int nItem);
};

// ---------------------------------------------------------------------------
// CTreeCtrl

class AFX_API CTreeCtrl : public CWnd {
  DECLARE_DYNAMIC(CTreeCtrl)
 public:
  CTreeCtrl();
  ~CTreeCtrl() override;

  // --- attributes
  // The previous list of that kind (TVSIL_*), as a temporary wrapper.
  CImageList* SetImageList(CImageList* pImageList, int nImageListType);
  HTREEITEM GetSelectedItem() const;
  HTREEITEM GetParentItem(HTREEITEM hItem) const;
  DWORD_PTR GetItemData(HTREEITEM hItem) const;
  BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
  // bTextOnly: the rectangle of the label alone; FALSE while the item is
  // not visible (inside a collapsed parent).
  BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const;

  // --- operations
  // The new item, or null. nMask names the fields given (TVIF_*).
  HTREEITEM InsertItem(UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage,
                       UINT nState, UINT nStateMask, LPARAM lParam, HTREEITEM hParent,
                       HTREEITEM hInsertAfter);
  HTREEITEM InsertItem(LPCSTR lpszItem, int nImage, int nSelectedImage,
                       HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
  BOOL DeleteAllItems();
  BOOL Expand(HTREEITEM hItem, UINT nCode);
  BOOL SelectItem(HTREEITEM hItem);
  // The item at the point (client coordinates), or null; *pFlags gets the
  // TVHT_* flags.
  HTREEITEM HitTest(CPoint pt, UINT* pFlags = nullptr) const;
};

// ---------------------------------------------------------------------------
// CToolTipCtrl

class AFX_API CToolTipCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolTipCtrl)
 public:
  CToolTipCtrl();
  ~CToolTipCtrl() override;

  // A popup of the tooltips class. The system makes the top-level window
  // of pParentWnd its owner, so it outlives a child parent.
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
  void Activate(BOOL bActivate);
  // A tool is named by its window and id: id 0 is the window itself
  // (TTF_IDISHWND, registered with the window's parent), any other id an
  // area of the window. A null rectangle leaves the area empty.
  BOOL AddTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
  void UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
  // Passes a mouse message of a tool to the tip.
  void RelayEvent(LPMSG lpMsg);
};
