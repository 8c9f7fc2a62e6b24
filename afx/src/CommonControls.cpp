// The common-control classes of afxcmn.h: one section each, one line per
// operation.
#include "AfxImpl.h"

namespace {
template <class T = LRESULT>
T Send(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return AfxSend<T>(hWnd, message, wParam, lParam);
}

// Casts const away for the message parameter, which lets SetItem and InsertItem accept const
// structures.
LPARAM AsLParam(const void* p) { return reinterpret_cast<LPARAM>(p); }

// Fills every field, whether or not nMask names it. The control reads only the masked ones, so
// callers pass 0 or null for the rest.
LVITEMA ListItem(UINT nMask, int nItem, int nSubItem, LPCSTR lpszItem, int nImage, UINT nState,
                 UINT nStateMask, LPARAM lParam) {
  LVITEMA item = {};
  item.mask = nMask;
  item.iItem = nItem;
  item.iSubItem = nSubItem;
  item.pszText = const_cast<LPSTR>(lpszItem);
  item.iImage = nImage;
  item.state = nState;
  item.stateMask = nStateMask;
  item.lParam = lParam;
  return item;
}
}  // namespace

// --- CImageList

IMPLEMENT_DYNCREATE(CImageList, CObject)

CImageList::CImageList() : m_hImageList(nullptr) {}
// Destroys the list if one is still attached. An owner that wants the handle to outlive this
// object must call Detach first.
CImageList::~CImageList() { DeleteImageList(); }

// The wrapper comes from this thread's temporary image lists, so the caller does not own it.
CImageList* CImageList::FromHandle(HIMAGELIST hImageList) {
  return AfxTempHandle(AfxGetThreadState()->tempImageLists, hImageList, &CImageList::m_hImageList);
}

BOOL CImageList::Attach(HIMAGELIST hImageList) { return AfxAttachHandle(m_hImageList, hImageList); }
HIMAGELIST CImageList::Detach() { return AfxDetachHandle(m_hImageList); }

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow) {
  // The null test comes first, so a second Create returns FALSE without making a new list or
  // losing the handle already held.
  return m_hImageList == nullptr && Attach(::ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

// cx is the width of one image, and the number of images follows from the bitmap's width: 64
// pixels with cx 16 give four. Pixels of colour crMask become transparent.
BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask) {
  if (m_hImageList != nullptr) return FALSE;
  LPCSTR lpszName = MAKEINTRESOURCEA(nBitmapID);
  HINSTANCE hInst = AfxFindResourceHandle(lpszName, MAKEINTRESOURCEA(2) /* RT_BITMAP */);
  return hInst != nullptr &&
         Attach(::ImageList_LoadImageA(hInst, lpszName, cx, nGrow, crMask, IMAGE_BITMAP, 0));
}

BOOL CImageList::DeleteImageList() {
  if (m_hImageList == nullptr) return FALSE;
  // Detach clears the member before the handle is destroyed, so no stale handle remains and a
  // second call returns FALSE.
  return ::ImageList_Destroy(Detach());
}

HIMAGELIST CImageList::GetSafeHandle() const { return AfxSafeHandle(this, &CImageList::m_hImageList); }

int CImageList::GetImageCount() const {
  AFX_CHECK_HIMAGELIST(0);
  return ::ImageList_GetImageCount(m_hImageList);
}

// Returns the index of the first new image, or -1 on failure. The list copies the bitmaps, so the
// caller still owns both.
int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask) {
  AFX_CHECK_HIMAGELIST(-1);
  return ::ImageList_Add(m_hImageList, static_cast<HBITMAP>(pbmImage->GetSafeHandle()),
                         static_cast<HBITMAP>(pbmMask->GetSafeHandle()));
}

// Builds the mask from the colour: pixels equal to crMask turn transparent.
int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) {
  AFX_CHECK_HIMAGELIST(-1);
  return ::ImageList_AddMasked(m_hImageList, static_cast<HBITMAP>(pbmImage->GetSafeHandle()), crMask);
}

int CImageList::Add(HICON hIcon) {
  AFX_CHECK_HIMAGELIST(-1);
  // Index -1 makes ImageList_ReplaceIcon append instead of replacing. The list copies the icon,
  // which stays the caller's to destroy.
  return ::ImageList_ReplaceIcon(m_hImageList, -1, hIcon);
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) {
  AFX_CHECK_HIMAGELIST(FALSE);
  return ::ImageList_Draw(m_hImageList, nImage, pDC->GetSafeHdc(), pt.x, pt.y, nStyle);
}

BOOL CImageList::DrawIndirect(CDC* pDC, int nImage, POINT pt, SIZE sz, POINT ptOrigin, UINT fStyle,
                              DWORD dwRop, COLORREF rgbBack, COLORREF rgbFore) {
  AFX_CHECK_HIMAGELIST(FALSE);
  IMAGELISTDRAWPARAMS params = {};
  // The V3 size leaves out the fields added for version 6 of the common controls, so older
  // versions accept the structure too. The added fields are not used here.
  params.cbSize = IMAGELISTDRAWPARAMS_V3_SIZE;
  params.himl = m_hImageList;
  params.i = nImage;
  params.hdcDst = pDC->GetSafeHdc();
  params.x = pt.x;
  params.y = pt.y;
  // A size of 0 by 0 draws the whole image. Otherwise ptOrigin and sz select a part of it.
  params.cx = sz.cx;
  params.cy = sz.cy;
  params.xBitmap = ptOrigin.x;
  params.yBitmap = ptOrigin.y;
  params.rgbBk = rgbBack;
  params.rgbFg = rgbFore;
  params.fStyle = fStyle;
  // The raster operation counts only when fStyle contains ILD_ROP.
  params.dwRop = dwRop;
  return ::ImageList_DrawIndirect(&params);
}

// --- CHeaderCtrl

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
CHeaderCtrl::CHeaderCtrl() = default;
CHeaderCtrl::~CHeaderCtrl() = default;

int CHeaderCtrl::GetItemCount() const {
  AFX_CHECK_HWND(-1);
  return Send<int>(m_hWnd, HDM_GETITEMCOUNT);
}

// --- CListCtrl

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
CListCtrl::CListCtrl() = default;
CListCtrl::~CListCtrl() = default;

// The control answers with the list it used before. Unless it has the LVS_SHAREIMAGELISTS style it
// destroys its image lists along with itself, so a CImageList that still holds the same handle
// would destroy it again. Use that style or detach the object.
CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
  AFX_CHECK_HWND(nullptr);
  return CImageList::FromHandle(Send<HIMAGELIST>(m_hWnd, LVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType),
                                                 AsLParam(pImageList->GetSafeHandle())));
}

CImageList* CListCtrl::GetImageList(int nImageListType) const {
  AFX_CHECK_HWND(nullptr);
  return CImageList::FromHandle(Send<HIMAGELIST>(m_hWnd, LVM_GETIMAGELIST, static_cast<WPARAM>(nImageListType)));
}

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
  AFX_CHECK_HWND(0);
  // A wParam of 0 means no mask, so the whole set of extended styles is replaced. To add one
  // style, combine it with the value of GetExtendedStyle first.
  return Send<DWORD>(m_hWnd, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(dwNewStyle));
}

DWORD CListCtrl::GetExtendedStyle() const {
  AFX_CHECK_HWND(0);
  return Send<DWORD>(m_hWnd, LVM_GETEXTENDEDLISTVIEWSTYLE);
}

// The header is a child window of the list and belongs to it. The returned object is only a
// wrapper around its handle.
CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
  AFX_CHECK_HWND(nullptr);
  return AfxTempWnd<CHeaderCtrl>(Send<HWND>(m_hWnd, LVM_GETHEADER));
}

int CListCtrl::GetItemCount() const {
  AFX_CHECK_HWND(0);
  return Send<int>(m_hWnd, LVM_GETITEMCOUNT);
}

int CListCtrl::GetColumnWidth(int nCol) const {
  AFX_CHECK_HWND(0);
  return Send<int>(m_hWnd, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(nCol));
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
  AFX_CHECK_HWND(FALSE);
  // Only the low 16 bits of cx travel, so LVSCW_AUTOSIZE (-1) goes out as 0xFFFF.
  return Send<BOOL>(m_hWnd, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), MAKELPARAM(cx, 0));
}

// The caller sets mask, iItem and iSubItem beforehand. If text is wanted, pszText and cchTextMax
// must describe a buffer as well.
BOOL CListCtrl::GetItem(LVITEMA* pItem) const {
  AFX_CHECK_HWND(FALSE);
  return Send<BOOL>(m_hWnd, LVM_GETITEMA, 0, AsLParam(pItem));
}

BOOL CListCtrl::SetItem(const LVITEMA* pItem) {
  AFX_CHECK_HWND(FALSE);
  return Send<BOOL>(m_hWnd, LVM_SETITEMA, 0, AsLParam(pItem));
}

BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCSTR lpszItem, int nImage, UINT nState,
                        UINT nStateMask, LPARAM lParam) {
  LVITEMA item = ListItem(nMask, nItem, nSubItem, lpszItem, nImage, nState, nStateMask, lParam);
  return SetItem(&item);
}

// nLen counts the terminator, so at most nLen - 1 characters come back.
int CListCtrl::GetItemText(int nItem, int nSubItem, LPSTR lpszText, int nLen) const {
  if (lpszText == nullptr || nLen <= 0) return 0;
  // Done before the window check, so the caller gets an empty string even if no text can be read.
  lpszText[0] = '\0';
  AFX_CHECK_HWND(0);
  LVITEMA item = {};
  item.iSubItem = nSubItem;
  item.pszText = lpszText;
  item.cchTextMax = nLen;
  Send(m_hWnd, LVM_GETITEMTEXTA, static_cast<WPARAM>(nItem), AsLParam(&item));
  // A text that does not fit fills the buffer unterminated, and the answer
  // is not the length copied (checked on Wine 8).
  lpszText[nLen - 1] = '\0';
  // Measured in the buffer itself, after the last byte is forced to null, and so it may be the
  // length of a cut text.
  return lstrlenA(lpszText);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
  // Doubles the buffer until the text fits with room to spare.
  CString text;
  for (int nLen = 256;; nLen *= 2) {
    // GetBuffer(nLen) leaves room for nLen characters and a terminator, hence nLen + 1. A text of
    // 300 characters first yields 256, which is not below 256, so the loop repeats with 512 and
    // returns 300. A text of exactly 256 also takes a second round, since it can't be told from a
    // cut one.
    int nGot = GetItemText(nItem, nSubItem, text.GetBuffer(nLen), nLen + 1);
    // Sets the string's length and ends the direct access before the next GetBuffer or the return.
    text.ReleaseBuffer(nGot);
    if (nGot < nLen) return text;
  }
}

// The item index travels in wParam, so the structure needs only the column and the text. Column 0
// is the item's own label.
BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCSTR lpszText) {
  AFX_CHECK_HWND(FALSE);
  LVITEMA item = {};
  item.iSubItem = nSubItem;
  item.pszText = const_cast<LPSTR>(lpszText);
  return Send<BOOL>(m_hWnd, LVM_SETITEMTEXTA, static_cast<WPARAM>(nItem), AsLParam(&item));
}

// Returns 0 on failure, which callers can't tell from a stored 0.
DWORD_PTR CListCtrl::GetItemData(int nItem) const {
  LVITEMA item = {};
  item.mask = LVIF_PARAM;
  item.iItem = nItem;
  return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
  // LVIF_PARAM alone is in the mask, so the null text and zero image and state leave the item's
  // other attributes as they are.
  return SetItem(nItem, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(dwData));
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
  AFX_CHECK_HWND(0);
  // Only the state bits named in nMask are returned.
  return Send<UINT>(m_hWnd, LVM_GETITEMSTATE, static_cast<WPARAM>(nItem), static_cast<LPARAM>(nMask));
}

// Changes only the bits in nMask: state 0 with mask LVIS_SELECTED deselects the item and leaves
// its focus alone. An index of -1 applies the change to all items.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
  AFX_CHECK_HWND(FALSE);
  LVITEMA item = {};
  item.state = nState;
  item.stateMask = nMask;
  return Send<BOOL>(m_hWnd, LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), AsLParam(&item));
}

UINT CListCtrl::GetSelectedCount() const {
  AFX_CHECK_HWND(0);
  return Send<UINT>(m_hWnd, LVM_GETSELECTEDCOUNT);
}

int CListCtrl::GetSelectionMark() const {
  AFX_CHECK_HWND(-1);
  return Send<int>(m_hWnd, LVM_GETSELECTIONMARK);
}

// Returns the previous mark. The mark is the anchor of a multiple selection, and moving it does
// not select the item.
int CListCtrl::SetSelectionMark(int iIndex) {
  AFX_CHECK_HWND(-1);
  return Send<int>(m_hWnd, LVM_SETSELECTIONMARK, 0, iIndex);
}

// The search starts after nItem and leaves it out. Start with -1 and feed each result back in to
// walk, for example, the selected items with LVNI_SELECTED, until -1 comes back.
int CListCtrl::GetNextItem(int nItem, int nFlags) const {
  AFX_CHECK_HWND(-1);
  return Send<int>(m_hWnd, LVM_GETNEXTITEM, static_cast<WPARAM>(nItem), MAKELPARAM(nFlags, 0));
}

CEdit* CListCtrl::GetEditControl() const {
  AFX_CHECK_HWND(nullptr);
  return AfxTempWnd<CEdit>(Send<HWND>(m_hWnd, LVM_GETEDITCONTROL));
}

int CListCtrl::InsertItem(const LVITEMA* pItem) {
  AFX_CHECK_HWND(-1);
  return Send<int>(m_hWnd, LVM_INSERTITEMA, 0, AsLParam(pItem));
}

int CListCtrl::InsertItem(int nItem, LPCSTR lpszItem) {
  return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0);
}

int CListCtrl::InsertItem(int nItem, LPCSTR lpszItem, int nImage) {
  return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}

// The other forms end here or in the LVITEMA overload. The sub-item is fixed at 0 because a row is
// inserted through its first column, and further columns are filled later with SetItem or
// SetItemText.
int CListCtrl::InsertItem(UINT nMask, int nItem, LPCSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                          LPARAM lParam) {
  LVITEMA item = ListItem(nMask, nItem, 0, lpszItem, nImage, nState, nStateMask, lParam);
  // The result is the row's real index, which may differ from nItem in a sorted list, so use it
  // for later calls.
  return InsertItem(&item);
}

BOOL CListCtrl::DeleteItem(int nItem) {
  AFX_CHECK_HWND(FALSE);
  return Send<BOOL>(m_hWnd, LVM_DELETEITEM, static_cast<WPARAM>(nItem));
}

BOOL CListCtrl::DeleteAllItems() {
  AFX_CHECK_HWND(FALSE);
  return Send<BOOL>(m_hWnd, LVM_DELETEALLITEMS);
}

// An nWidth or nSubItem of -1 means not given. Its mask bit then stays off and the control ignores
// the -1 stored in the field.
int CListCtrl::InsertColumn(int nCol, LPCSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem) {
  AFX_CHECK_HWND(-1);
  LVCOLUMNA column = {};
  column.mask = LVCF_TEXT | LVCF_FMT;
  column.pszText = const_cast<LPSTR>(lpszColumnHeading);
  column.fmt = nFormat;
  if (nWidth != -1) column.mask |= LVCF_WIDTH;
  column.cx = nWidth;
  if (nSubItem != -1) column.mask |= LVCF_SUBITEM;
  column.iSubItem = nSubItem;
  return Send<int>(m_hWnd, LVM_INSERTCOLUMNA, static_cast<WPARAM>(nCol), AsLParam(&column));
}

// The caller puts the point, in client coordinates, into the structure. The control fills in the
// flags and the item found, and the result is -1 when no item is hit.
int CListCtrl::HitTest(LVHITTESTINFO* pHitTestInfo) const {
  AFX_CHECK_HWND(-1);
  return Send<int>(m_hWnd, LVM_HITTEST, 0, AsLParam(pHitTestInfo));
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK) {
  AFX_CHECK_HWND(FALSE);
  // With bPartialOK TRUE the list does not scroll if some part of the item is already visible.
  return Send<BOOL>(m_hWnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(nItem), bPartialOK);
}

// The list must have the focus before this call. The edit window belongs to the list, which
// destroys it when editing ends.
CEdit* CListCtrl::EditLabel(int nItem) {
  AFX_CHECK_HWND(nullptr);
  return AfxTempWnd<CEdit>(Send<HWND>(m_hWnd, LVM_EDITLABELA, static_cast<WPARAM>(nItem)));
}

// --- CTreeCtrl

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)
CTreeCtrl::CTreeCtrl() = default;
CTreeCtrl::~CTreeCtrl() = default;

// The control answers with its previous list. Unlike a list view, a tree view does not destroy its
// image list, so the CImageList must outlive its use here and be freed by its owner.
CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
  AFX_CHECK_HWND(nullptr);
  return CImageList::FromHandle(Send<HIMAGELIST>(m_hWnd, TVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType),
                                                 AsLParam(pImageList->GetSafeHandle())));
}

HTREEITEM CTreeCtrl::GetSelectedItem() const {
  AFX_CHECK_HWND(nullptr);
  // TVGN_CARET asks for the selected item, and the answer is null when nothing is selected.
  return Send<HTREEITEM>(m_hWnd, TVM_GETNEXTITEM, TVGN_CARET);
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const {
  AFX_CHECK_HWND(nullptr);
  return Send<HTREEITEM>(m_hWnd, TVM_GETNEXTITEM, TVGN_PARENT, AsLParam(hItem));
}

// Returns 0 if the item can't be read, the same value as for an item whose data is 0.
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const {
  AFX_CHECK_HWND(0);
  TVITEMA item = {};
  item.mask = TVIF_PARAM;
  item.hItem = hItem;
  return Send<BOOL>(m_hWnd, TVM_GETITEMA, 0, AsLParam(&item)) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const {
  AFX_CHECK_HWND(FALSE);
  TVITEMA item = {};
  item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  item.hItem = hItem;
  // On failure both references keep the caller's old values, so check the result before using
  // them.
  if (!Send<BOOL>(m_hWnd, TVM_GETITEMA, 0, AsLParam(&item))) return FALSE;
  nImage = item.iImage;
  nSelectedImage = item.iSelectedImage;
  return TRUE;
}

// lpRect is input as well as output, so it must point to a real rectangle, and its old contents
// are lost. The call fails for an item that is not visible, such as one under a collapsed parent.
BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const {
  AFX_CHECK_HWND(FALSE);
  // TVM_GETITEMRECT takes the item in the rectangle's first field.
  *reinterpret_cast<HTREEITEM*>(lpRect) = hItem;
  return Send<BOOL>(m_hWnd, TVM_GETITEMRECT, static_cast<WPARAM>(bTextOnly), AsLParam(lpRect));
}

// nMask decides which of the values the control takes over. hInsertAfter may be an item or a
// constant such as TVI_LAST or TVI_SORT.
HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  AFX_CHECK_HWND(nullptr);
  TVINSERTSTRUCTA insert = {};
  insert.hParent = hParent;
  insert.hInsertAfter = hInsertAfter;
  insert.item.mask = nMask;
  insert.item.pszText = const_cast<LPSTR>(lpszItem);
  insert.item.iImage = nImage;
  insert.item.iSelectedImage = nSelectedImage;
  insert.item.state = nState;
  insert.item.stateMask = nStateMask;
  insert.item.lParam = lParam;
  return Send<HTREEITEM>(m_hWnd, TVM_INSERTITEMA, 0, AsLParam(&insert));
}

HTREEITEM CTreeCtrl::InsertItem(LPCSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter) {
  // The mask leaves out TVIF_STATE and TVIF_PARAM, so the three zeros for state, state mask and
  // data are ignored.
  return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0,
                    hParent, hInsertAfter);
}

BOOL CTreeCtrl::DeleteAllItems() {
  AFX_CHECK_HWND(FALSE);
  // Deleting TVI_ROOT removes every item.
  return Send<BOOL>(m_hWnd, TVM_DELETEITEM, 0, AsLParam(TVI_ROOT));
}

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode) {
  AFX_CHECK_HWND(FALSE);
  return Send<BOOL>(m_hWnd, TVM_EXPAND, nCode, AsLParam(hItem));
}

BOOL CTreeCtrl::SelectItem(HTREEITEM hItem) {
  AFX_CHECK_HWND(FALSE);
  // A null item clears the selection.
  return Send<BOOL>(m_hWnd, TVM_SELECTITEM, TVGN_CARET, AsLParam(hItem));
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  AFX_CHECK_HWND(nullptr);
  TVHITTESTINFO info = {};
  info.pt = pt;
  HTREEITEM hItem = Send<HTREEITEM>(m_hWnd, TVM_HITTEST, 0, AsLParam(&info));
  // The flags are written even when no item is hit, as they tell where the point fell. pt is in
  // client coordinates.
  if (pFlags != nullptr) *pFlags = info.flags;
  return hItem;
}

// --- CToolTipCtrl

namespace {
// The tool's identity: id 0 is the window itself, registered with its
// parent; any other id names an area of the window.
TTTOOLINFOA ToolInfo(CWnd* pWnd, UINT_PTR nIDTool, LPCSTR lpszText) {
  // AddTool and UpdateTipText both build their structure here. The control finds a tool by hwnd
  // and uId together, so an update must use the same window and id as the registration.
  TTTOOLINFOA info = {};
  // The V2 size leaves out the last field, added for version 6 of the common controls, so older
  // versions accept the structure too.
  info.cbSize = TTTOOLINFOA_V2_SIZE;
  HWND hWnd = pWnd->GetSafeHwnd();
  if (nIDTool == 0) {
    // TTF_IDISHWND makes the control read uId as a window handle, and the tool then covers that
    // whole window.
    info.uFlags = TTF_IDISHWND;
    info.hwnd = ::GetParent(hWnd);
    info.uId = reinterpret_cast<UINT_PTR>(hWnd);
  } else {
    info.hwnd = hWnd;
    info.uId = nIDTool;
  }
  info.lpszText = const_cast<LPSTR>(lpszText);
  return info;
}
}  // namespace

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)
CToolTipCtrl::CToolTipCtrl() = default;
CToolTipCtrl::~CToolTipCtrl() = default;

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
  // The tooltip window class must be registered before CreateEx can use it.
  AfxInitCommonControls();
  return CreateEx(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd->GetSafeHwnd(), nullptr);
}

void CToolTipCtrl::Activate(BOOL bActivate) {
  AFX_CHECK_HWND();
  Send(m_hWnd, TTM_ACTIVATE, static_cast<WPARAM>(bActivate));
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
  AFX_CHECK_HWND(FALSE);
  TTTOOLINFOA info = ToolInfo(pWnd, nIDTool, lpszText);
  // Matters only for a non-zero id, since a tool that is a whole window ignores the rectangle. A
  // null lpRectTool with such an id leaves an empty area.
  if (lpRectTool != nullptr) info.rect = *lpRectTool;
  return Send<BOOL>(m_hWnd, TTM_ADDTOOLA, 0, AsLParam(&info));
}

void CToolTipCtrl::UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
  AFX_CHECK_HWND();
  TTTOOLINFOA info = ToolInfo(pWnd, nIDTool, lpszText);
  // No answer comes back, so an update for a tool that was never added goes unnoticed.
  Send(m_hWnd, TTM_UPDATETIPTEXTA, 0, AsLParam(&info));
}

// ToolInfo does not set TTF_SUBCLASS, so the tooltip does not see the tools' mouse messages by
// itself. The owner must pass them on here, usually from its message loop before they are
// dispatched.
void CToolTipCtrl::RelayEvent(LPMSG lpMsg) {
  AFX_CHECK_HWND();
  Send(m_hWnd, TTM_RELAYEVENT, 0, AsLParam(lpMsg));
}
