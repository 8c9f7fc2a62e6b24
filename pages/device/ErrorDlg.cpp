/*
 * Holds a private copy of an error text until the dialog opens, when OnInitDialog puts it into the
 * message control.
 */
#include "ErrorDlg.h"

#include <cstring>
#include <new>

#include "ErrorProgressBoxes_ids.h"

BEGIN_MESSAGE_MAP(CErrorDlg, CDialog)
END_MESSAGE_MAP()

CErrorDlg::CErrorDlg(CWnd* pParent) : CDialog(IDD_ERROR_BOX, pParent), m_pszMessage(nullptr) {}

CErrorDlg::~CErrorDlg() { delete[] m_pszMessage; }

void CErrorDlg::SetErrorMessageText(char* text, unsigned long /*size*/) {
  char* copy = nullptr;
  if (text) {
    const size_t length = std::strlen(text);
    copy = new (std::nothrow) char[length + 1];
    // The old text is released only after the new copy exists, so a failed allocation leaves the
    // earlier message in place.
    if (!copy) return;
    std::memcpy(copy, text, length + 1);
  }
  delete[] m_pszMessage;
  m_pszMessage = copy;
}

void CErrorDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ERROR_BOX_MESSAGE, m_Message);
}

BOOL CErrorDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_pszMessage) m_Message.SetWindowText(m_pszMessage);
  return TRUE;
}
