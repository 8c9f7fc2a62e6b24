// The control classes: one section each, one line per operation.
#include "AfxImpl.h"

namespace {
// Converts the answer to T, so each wrapper below names its own return type once. Without T the
// raw LRESULT comes back, which the void methods drop.
template <class T = LRESULT>
T Send(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return AfxSend<T>(hWnd, message, wParam, lParam);
}
}  // namespace

// --- CStatic

IMPLEMENT_DYNAMIC(CStatic, CWnd)
CStatic::CStatic() = default;
CStatic::~CStatic() = default;

BOOL CStatic::Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

HICON CStatic::SetIcon(HICON hIcon) {
  // The argument is the result for an object without a window. Methods that return nothing pass
  // none.
  AFX_CHECK_HWND(nullptr);
  return Send<HICON>(m_hWnd, STM_SETICON, reinterpret_cast<WPARAM>(hIcon));
}

HICON CStatic::GetIcon() const {
  AFX_CHECK_HWND(nullptr);
  return Send<HICON>(m_hWnd, STM_GETICON);
}

// Returns the bitmap shown before, or null. The control does not free it, so the caller must when
// it owns it.
HBITMAP CStatic::SetBitmap(HBITMAP hBitmap) {
  AFX_CHECK_HWND(nullptr);
  return Send<HBITMAP>(m_hWnd, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap));
}

HBITMAP CStatic::GetBitmap() const {
  AFX_CHECK_HWND(nullptr);
  return Send<HBITMAP>(m_hWnd, STM_GETIMAGE, IMAGE_BITMAP);
}

// --- CButton

IMPLEMENT_DYNAMIC(CButton, CWnd)
CButton::CButton() = default;
CButton::~CButton() = default;

BOOL CButton::Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

UINT CButton::GetState() const {
  AFX_CHECK_HWND(0);
  return Send<UINT>(m_hWnd, BM_GETSTATE);
}

// Changes only the pressed look. It neither clicks the button nor changes its check mark.
void CButton::SetState(BOOL bHighlight) {
  AFX_CHECK_HWND();
  Send(m_hWnd, BM_SETSTATE, static_cast<WPARAM>(bHighlight));
}

int CButton::GetCheck() const {
  AFX_CHECK_HWND(0);
  return Send<int>(m_hWnd, BM_GETCHECK);
}

void CButton::SetCheck(int nCheck) {
  AFX_CHECK_HWND();
  Send(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(nCheck));
}

UINT CButton::GetButtonStyle() const {
  AFX_CHECK_HWND(0);
  // The button's own style bits lie in the low word, below the general window styles: 0x50010003,
  // a visible child with a tab stop, gives 3, BS_AUTOCHECKBOX.
  return static_cast<UINT>(::GetWindowLongA(m_hWnd, GWL_STYLE)) & 0xFFFF;
}

// nStyle holds button styles as GetButtonStyle returns them. General window styles in the high
// word can't be changed this way.
void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw) {
  AFX_CHECK_HWND();
  Send(m_hWnd, BM_SETSTYLE, nStyle, bRedraw);
}

HICON CButton::SetIcon(HICON hIcon) {
  AFX_CHECK_HWND(nullptr);
  // The image type in wParam must match the handle: GetIcon and GetBitmap ask with the same
  // constants. The answer is the previous image, which the caller still has to free if it owns it.
  return Send<HICON>(m_hWnd, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hIcon));
}

HICON CButton::GetIcon() const {
  AFX_CHECK_HWND(nullptr);
  return Send<HICON>(m_hWnd, BM_GETIMAGE, IMAGE_ICON);
}

HBITMAP CButton::SetBitmap(HBITMAP hBitmap) {
  AFX_CHECK_HWND(nullptr);
  return Send<HBITMAP>(m_hWnd, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap));
}

HBITMAP CButton::GetBitmap() const {
  AFX_CHECK_HWND(nullptr);
  return Send<HBITMAP>(m_hWnd, BM_GETIMAGE, IMAGE_BITMAP);
}

// Called from OnChildNotify for owner-drawn buttons. This default draws nothing, so a class for
// BS_OWNERDRAW buttons overrides it.
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

// Windows sends WM_DRAWITEM to the parent, and this method takes it when it is handed back to the
// button. Other messages go on to CWnd.
BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, pResult);
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  // The caller may pass no result pointer. The TRUE returned below says that the message was
  // handled.
  if (pResult) *pResult = TRUE;
  return TRUE;
}

// --- CEdit

IMPLEMENT_DYNAMIC(CEdit, CWnd)
CEdit::CEdit() = default;
CEdit::~CEdit() = default;

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CEdit::CanUndo() const {
  AFX_CHECK_HWND(FALSE);
  return Send<BOOL>(m_hWnd, EM_CANUNDO);
}

int CEdit::GetLineCount() const {
  AFX_CHECK_HWND(0);
  return Send<int>(m_hWnd, EM_GETLINECOUNT);
}

BOOL CEdit::GetModify() const {
  AFX_CHECK_HWND(FALSE);
  return Send<BOOL>(m_hWnd, EM_GETMODIFY);
}

void CEdit::SetModify(BOOL bModified) {
  AFX_CHECK_HWND();
  Send(m_hWnd, EM_SETMODIFY, static_cast<WPARAM>(bModified));
}

// Packs the start into the low word and the end into the high word. Positions above 65535 don't
// fit, so use the two-reference form for long texts.
DWORD CEdit::GetSel() const {
  AFX_CHECK_HWND(0);
  return Send<DWORD>(m_hWnd, EM_GETSEL);
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
  // Set before the window check, so both outputs are defined even without a window.
  nStartChar = nEndChar = 0;
  AFX_CHECK_HWND();
  DWORD start = 0, end = 0;
  // The pointers receive full 32-bit positions, free of the 16-bit limit of the packed answer.
  Send(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  nStartChar = static_cast<int>(start);
  nEndChar = static_cast<int>(end);
}

void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll) {
  // The casts keep the sign: 0xFFFF0000 becomes start 0 and end -1, which selects the whole text.
  // Positions above 32767 would turn negative and need the int overload.
  SetSel(static_cast<short>(LOWORD(dwSelection)), static_cast<short>(HIWORD(dwSelection)), bNoScroll);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll) {
  AFX_CHECK_HWND();
  // A start of -1 removes the selection, and an end of -1 reaches to the end of the text.
  Send(m_hWnd, EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
  // EM_SETSEL alone does not scroll, so the caret may stay out of view when bNoScroll is TRUE.
  if (!bNoScroll) Send(m_hWnd, EM_SCROLLCARET);
}

// With nothing selected the text is inserted at the caret. bCanUndo decides whether Undo can take
// the change back.
void CEdit::ReplaceSel(LPCSTR lpszNewText, BOOL bCanUndo) {
  AFX_CHECK_HWND();
  Send(m_hWnd, EM_REPLACESEL, static_cast<WPARAM>(bCanUndo), reinterpret_cast<LPARAM>(lpszNewText));
}

// Limits what the user can type, not text already present or set by the program. A value of 0
// selects the control's largest limit.
void CEdit::LimitText(int nChars) {
  AFX_CHECK_HWND();
  Send(m_hWnd, EM_LIMITTEXT, static_cast<WPARAM>(nChars));
}

UINT CEdit::GetLimitText() const {
  AFX_CHECK_HWND(0);
  return Send<UINT>(m_hWnd, EM_GETLIMITTEXT);
}

// The caller must already have stored the buffer's size in its first WORD. The copied line has no
// terminating null, so use the returned count as its length.
int CEdit::GetLine(int nIndex, LPSTR lpszBuffer) const {
  AFX_CHECK_HWND(0);
  return Send<int>(m_hWnd, EM_GETLINE, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer));
}

// Sizes below two bytes are refused because the WORD itself would not fit. For nMaxLength 80 the
// buffer starts with the value 80, which the text then overwrites. A caller that wants a string
// passes one less than the real size and adds the null at the returned count.
int CEdit::GetLine(int nIndex, LPSTR lpszBuffer, int nMaxLength) const {
  // EM_GETLINE reads the buffer's size from its first WORD.
  if (lpszBuffer == nullptr || nMaxLength < static_cast<int>(sizeof(WORD))) return 0;
  *reinterpret_cast<WORD*>(lpszBuffer) = static_cast<WORD>(nMaxLength);
  return GetLine(nIndex, lpszBuffer);
}

// Turns a line number into the position of its first character. A line of -1 means the line with
// the caret, and a number past the last line gives -1.
int CEdit::LineIndex(int nLine) const {
  AFX_CHECK_HWND(-1);
  return Send<int>(m_hWnd, EM_LINEINDEX, static_cast<WPARAM>(nLine));
}

int CEdit::LineLength(int nLine) const {
  AFX_CHECK_HWND(0);
  return Send<int>(m_hWnd, EM_LINELENGTH, static_cast<WPARAM>(nLine));
}

void CEdit::LineScroll(int nLines, int nChars) {
  AFX_CHECK_HWND();
  // The message takes the horizontal amount first, so the two arguments change places here.
  Send(m_hWnd, EM_LINESCROLL, static_cast<WPARAM>(nChars), nLines);
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly) {
  AFX_CHECK_HWND(FALSE);
  return Send<BOOL>(m_hWnd, EM_SETREADONLY, static_cast<WPARAM>(bReadOnly));
}

void CEdit::SetPasswordChar(char ch) {
  AFX_CHECK_HWND();
  // The step through unsigned char stops sign extension: 0xB7 stays 0xB7 instead of becoming
  // 0xFFFFFFB7. A zero character shows the text again.
  Send(m_hWnd, EM_SETPASSWORDCHAR, static_cast<WPARAM>(static_cast<unsigned char>(ch)));
}

// Deletes the selection without touching the clipboard, unlike Cut.
void CEdit::Clear() {
  AFX_CHECK_HWND();
  Send(m_hWnd, WM_CLEAR);
}

void CEdit::Copy() {
  AFX_CHECK_HWND();
  Send(m_hWnd, WM_COPY);
}

void CEdit::Cut() {
  AFX_CHECK_HWND();
  Send(m_hWnd, WM_CUT);
}

void CEdit::Paste() {
  AFX_CHECK_HWND();
  Send(m_hWnd, WM_PASTE);
}

BOOL CEdit::Undo() {
  AFX_CHECK_HWND(FALSE);
  return Send<BOOL>(m_hWnd, EM_UNDO);
}

// --- CScrollBar

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
CScrollBar::CScrollBar() = default;
CScrollBar::~CScrollBar() = default;

int CScrollBar::GetScrollPos() const {
  AFX_CHECK_HWND(0);
  // SB_CTL says that m_hWnd is itself the scroll bar, not a window with a bar at its edge. The
  // leading :: reaches the Windows function instead of this method.
  return ::GetScrollPos(m_hWnd, SB_CTL);
}

int CScrollBar::SetScrollPos(int nPos, BOOL bRedraw) {
  AFX_CHECK_HWND(0);
  return ::SetScrollPos(m_hWnd, SB_CTL, nPos, bRedraw);
}

void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw) {
  AFX_CHECK_HWND();
  ::SetScrollRange(m_hWnd, SB_CTL, nMinPos, nMaxPos, bRedraw);
}

// --- CProgressCtrl

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
CProgressCtrl::CProgressCtrl() = default;
CProgressCtrl::~CProgressCtrl() = default;

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // The progress class belongs to the common controls and must be registered before the window is
  // created.
  AfxInitCommonControls();
  return CWnd::Create(PROGRESS_CLASSA, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CProgressCtrl::SetRange(short nLower, short nUpper) {
  AFX_CHECK_HWND();
  // Both limits share one LPARAM with 16 bits each. SetRange32 is for larger values.
  Send(m_hWnd, PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper));
}

void CProgressCtrl::SetRange32(int nLower, int nUpper) {
  AFX_CHECK_HWND();
  Send(m_hWnd, PBM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper);
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const {
  // Gives callers 0 and 0 when there is no window.
  nLower = nUpper = 0;
  AFX_CHECK_HWND();
  PBRANGE range = {0, 0};
  // wParam only selects which limit is returned as the message's answer. The structure receives
  // both, at full 32 bits.
  Send(m_hWnd, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
  nLower = range.iLow;
  nUpper = range.iHigh;
}

// Returns the position before the change, as OffsetPos and StepIt do. A value outside the range is
// moved to the nearest limit.
int CProgressCtrl::SetPos(int nPos) {
  AFX_CHECK_HWND(0);
  return Send<int>(m_hWnd, PBM_SETPOS, static_cast<WPARAM>(nPos));
}

int CProgressCtrl::OffsetPos(int nPos) {
  AFX_CHECK_HWND(0);
  return Send<int>(m_hWnd, PBM_DELTAPOS, static_cast<WPARAM>(nPos));
}

int CProgressCtrl::SetStep(int nStep) {
  AFX_CHECK_HWND(0);
  return Send<int>(m_hWnd, PBM_SETSTEP, static_cast<WPARAM>(nStep));
}

// Advances by the amount from SetStep, or 10 if none was set, and starts again from the minimum
// after passing the maximum.
int CProgressCtrl::StepIt() {
  AFX_CHECK_HWND(0);
  return Send<int>(m_hWnd, PBM_STEPIT);
}

int CProgressCtrl::GetPos() const {
  AFX_CHECK_HWND(0);
  return Send<int>(m_hWnd, PBM_GETPOS);
}

// Returns the previous colour. CLR_DEFAULT goes back to the system's own, here and in SetBkColor.
COLORREF CProgressCtrl::SetBarColor(COLORREF clrBar) {
  AFX_CHECK_HWND(0);
  return Send<COLORREF>(m_hWnd, PBM_SETBARCOLOR, 0, static_cast<LPARAM>(clrBar));
}

COLORREF CProgressCtrl::SetBkColor(COLORREF clrNew) {
  AFX_CHECK_HWND(0);
  return Send<COLORREF>(m_hWnd, PBM_SETBKCOLOR, 0, static_cast<LPARAM>(clrNew));
}

// --- CComboBox

IMPLEMENT_DYNAMIC(CComboBox, CWnd)
CComboBox::CComboBox() = default;
CComboBox::~CComboBox() = default;

int CComboBox::GetCount() const {
  AFX_CHECK_HWND(CB_ERR);
  return Send<int>(m_hWnd, CB_GETCOUNT);
}

int CComboBox::GetCurSel() const {
  AFX_CHECK_HWND(CB_ERR);
  return Send<int>(m_hWnd, CB_GETCURSEL);
}

// -1 clears the selection. The answer is then CB_ERR too, which is no failure in that case.
int CComboBox::SetCurSel(int nSelect) {
  AFX_CHECK_HWND(CB_ERR);
  return Send<int>(m_hWnd, CB_SETCURSEL, static_cast<WPARAM>(nSelect));
}

// An error comes back as CB_ERR cast to DWORD_PTR, the same bits as stored data of -1.
DWORD_PTR CComboBox::GetItemData(int nIndex) const {
  AFX_CHECK_HWND(static_cast<DWORD_PTR>(CB_ERR));
  return Send<DWORD_PTR>(m_hWnd, CB_GETITEMDATA, static_cast<WPARAM>(nIndex));
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
  AFX_CHECK_HWND(CB_ERR);
  return Send<int>(m_hWnd, CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData));
}

// The control is told no buffer size, so lpszText must hold GetLBTextLen(nIndex) characters plus a
// terminator.
int CComboBox::GetLBText(int nIndex, LPSTR lpszText) const {
  AFX_CHECK_HWND(CB_ERR);
  return Send<int>(m_hWnd, CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszText));
}

void CComboBox::GetLBText(int nIndex, CString& rString) const {
  rString.Empty();
  int nLen = GetLBTextLen(nIndex);
  // Covers both an empty item (0) and a bad index or missing window (CB_ERR, -1). The string stays
  // empty either way.
  if (nLen <= 0) return;
  int nGot = GetLBText(nIndex, rString.GetBuffer(nLen));
  // An error is turned into 0, because a length of -1 would make ReleaseBuffer measure the
  // buffer's contents instead.
  rString.ReleaseBuffer(nGot < 0 ? 0 : nGot);
}

int CComboBox::GetLBTextLen(int nIndex) const {
  AFX_CHECK_HWND(CB_ERR);
  return Send<int>(m_hWnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex));
}

// Returns the new item's index. With CBS_SORT that need not be the last place, so use the result
// for SetItemData. Failures give a negative value, CB_ERR or CB_ERRSPACE.
int CComboBox::AddString(LPCSTR lpszString) {
  AFX_CHECK_HWND(CB_ERR);
  return Send<int>(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString));
}

// Empties the list and the edit field. Item data that are pointers are not freed, so the owner
// must release them first.
void CComboBox::ResetContent() {
  AFX_CHECK_HWND();
  Send(m_hWnd, CB_RESETCONTENT);
}
