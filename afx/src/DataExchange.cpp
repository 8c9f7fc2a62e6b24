/*
 * Moves values between dialog controls and variables, in the direction set by m_bSaveAndValidate:
 * TRUE reads and checks the control, FALSE fills it. The DDX functions call PrepareCtrl or
 * PrepareEditCtrl before touching a control, which records it as the last one used. When a text
 * cannot be parsed, the helper shows its message and calls Fail, which sends the user back to that
 * recorded control and leaves the exchange by an exception. A variable is assigned only after its
 * text has parsed, but variables exchanged earlier in the same pass keep their new values.
 */
#include "AfxImpl.h"

#include <errno.h>
#include <float.h>
#include <stdio.h>
#include <stdlib.h>

#include <limits>
#include <type_traits>

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate),
      m_pDlgWnd(pDlgWnd),
      m_hWndLastControl(nullptr),
      m_bEditLastControl(FALSE) {}

// Throws when the dialog has no such item, so callers use the returned handle without testing it.
HWND CDataExchange::PrepareCtrl(int nIDC) {
  HWND hWndCtrl = nullptr;
  m_pDlgWnd->GetDlgItem(nIDC, &hWndCtrl);
  if (hWndCtrl == nullptr) {
    AfxReportFailedCheck("dialog item for data exchange", __FILE__, nIDC);
    AfxThrowNotSupportedException();
  }
  m_hWndLastControl = hWndCtrl;
  m_bEditLastControl = FALSE;
  return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND hWndCtrl = PrepareCtrl(nIDC);
  // Set after PrepareCtrl, which clears the flag for every control.
  m_bEditLastControl = TRUE;
  return hWndCtrl;
}

// Never returns, which callers rely on to skip their assignment. When filling controls it throws
// without moving the focus.
void CDataExchange::Fail() {
  if (!m_bSaveAndValidate) AfxThrowUserException();
  if (m_hWndLastControl != nullptr) {
    ::SetFocus(m_hWndLastControl);
    // Start 0 and end -1 select the whole text, so typing replaces the rejected entry.
    if (m_bEditLastControl) ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
  }
  AfxThrowUserException();
}

void AfxSetWindowText(HWND hWndCtrl, LPCSTR lpszNew) {
  if (lpszNew == nullptr) lpszNew = "";
  int nNewLen = lstrlenA(lpszNew);
  char old[256];
  // Only texts short enough to compare cheaply are compared.
  if (nNewLen < static_cast<int>(sizeof old) &&
      ::GetWindowTextA(hWndCtrl, old, sizeof old) == nNewLen && lstrcmpA(old, lpszNew) == 0)
    return;
  ::SetWindowTextA(hWndCtrl, lpszNew);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  // An attached control is left alone, so the same exchange can run again for later loads and
  // saves.
  if (rControl.m_hWnd != nullptr) return;
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (!rControl.SubclassWindow(hWndCtrl)) AfxThrowNotSupportedException();
  // A hosted control's wrapper calls it through its site.
  if (COleControlSite* pSite = AfxOleSiteFromWindow(hWndCtrl)) rControl.m_pCtrlSite = pSite;
}

namespace {
CString ControlText(HWND hWndCtrl) {
  CString text;
  int nLen = ::GetWindowTextLengthA(hWndCtrl);
  int nGot = ::GetWindowTextA(hWndCtrl, text.GetBufferSetLength(nLen), nLen + 1);
  // GetWindowTextLength may report more than the text really holds, so the string is cut to the
  // count actually copied.
  text.ReleaseBuffer(nGot < 0 ? 0 : nGot);
  return text;
}

// The whole text (surrounding blanks allowed) as a number of the type.
template <class T>
bool ParseInteger(const CString& text, T* pValue) {
  CString s(text);
  s.TrimLeft();
  s.TrimRight();
  if (s.IsEmpty()) return false;
  char* end = nullptr;
  // strtoll and strtoull set errno on overflow but do not clear it on success, so an old ERANGE
  // would reject a good number.
  errno = 0;
  if constexpr (std::is_signed<T>::value) {
    // Parsed wide and then narrowed: for int, "3000000000" fits long long but fails the range
    // test. "12abc" fails because end stops at 'a'.
    long long v = strtoll(s, &end, 10);
    if (*end != '\0' || errno == ERANGE || v < std::numeric_limits<T>::min() ||
        v > std::numeric_limits<T>::max())
      return false;
    *pValue = static_cast<T>(v);
  } else {
    // strtoull accepts a minus sign and wraps, turning "-1" into the largest value, so the sign is
    // refused beforehand.
    if (s[0] == '-') return false;
    unsigned long long v = strtoull(s, &end, 10);
    if (*end != '\0' || errno == ERANGE || v > std::numeric_limits<T>::max()) return false;
    *pValue = static_cast<T>(v);
  }
  return true;
}

template <class T>
void ExchangeInteger(CDataExchange* pDX, int nIDC, T& value, LPCSTR lpszPrompt) {
  HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    // Parsed into a local so that a rejected text leaves value as it was.
    T parsed = 0;
    if (!ParseInteger(ControlText(hWndCtrl), &parsed)) {
      AfxMessageBox(lpszPrompt, MB_ICONEXCLAMATION);
      pDX->Fail();
    }
    value = parsed;
  } else {
    CString text;
    if constexpr (std::is_signed<T>::value)
      text.Format("%ld", static_cast<long>(value));
    else
      text.Format("%lu", static_cast<unsigned long>(value));
    AfxSetWindowText(hWndCtrl, text);
  }
}
}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = ControlText(hWndCtrl);
  } else {
    AfxSetWindowText(hWndCtrl, value);
  }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  ExchangeInteger(pDX, nIDC, value, "Please enter an integer.");
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
  ExchangeInteger(pDX, nIDC, value, "Please enter an integer.");
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
  ExchangeInteger(pDX, nIDC, value, "Please enter a positive integer.");
}

void DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value) {
  ExchangeInteger(pDX, nIDC, value, "Please enter a positive integer.");
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
  HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    CString text = ControlText(hWndCtrl);
    text.TrimLeft();
    text.TrimRight();
    char* end = nullptr;
    double parsed = text.IsEmpty() ? 0.0 : strtod(text, &end);
    // The empty test must come first: strtod was not called for an empty text and end is still
    // null.
    if (text.IsEmpty() || *end != '\0') {
      AfxMessageBox("Please enter a number.", MB_ICONEXCLAMATION);
      pDX->Fail();
    }
    value = parsed;
  } else {
    char text[64];
    // DBL_DIG is 15 significant digits, so 0.1 is shown as 0.1 and not 0.10000000000000001.
    snprintf(text, sizeof text, "%.*g", DBL_DIG, value);
    AfxSetWindowText(hWndCtrl, text);
  }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    // The raw button state is stored, so a three-state box can give 2 (BST_INDETERMINATE) besides
    // 0 and 1.
    value = static_cast<int>(::SendMessageA(hWndCtrl, BM_GETCHECK, 0, 0));
  } else {
    ::SendMessageA(hWndCtrl, BM_SETCHECK, static_cast<WPARAM>(value), 0);
  }
}

// Maps a radio group to the zero-based index of its checked button, or -1 if none is checked;
// loading -1 clears the group. nIDC must name the first button.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = -1;
  // The group runs from this button to the next item with WS_GROUP.
  int nButton = 0;
  // The body runs before the WS_GROUP test because the first button normally carries that style
  // itself. Other items inside the group are not counted: with radio, label, radio, the second
  // radio has index 1.
  do {
    if (::SendMessageA(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
      if (pDX->m_bSaveAndValidate) {
        if (::SendMessageA(hWndCtrl, BM_GETCHECK, 0, 0) == BST_CHECKED) value = nButton;
      } else {
        ::SendMessageA(hWndCtrl, BM_SETCHECK, nButton == value ? BST_CHECKED : BST_UNCHECKED, 0);
      }
      ++nButton;
    }
    hWndCtrl = ::GetWindow(hWndCtrl, GW_HWNDNEXT);
  } while (hWndCtrl != nullptr && !(::GetWindowLongA(hWndCtrl, GWL_STYLE) & WS_GROUP));
}
