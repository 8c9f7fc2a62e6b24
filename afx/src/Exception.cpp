/*
 * Defines the exception classes, the functions that throw them and their translation into message
 * texts and OLE status codes. Exceptions are allocated with new and thrown by pointer, so whoever
 * finally handles one must call Delete on it. ReportError shows what the virtual GetErrorMessage
 * supplies and falls back to other texts when that returns FALSE. COleException::Process turns an
 * exception into a status code for callers that cannot receive a C++ exception.
 */
#include "AfxImpl.h"

#include <string.h>

namespace {
// nMaxError counts the terminator, so "Out of memory." in a buffer of 5 becomes "Out ". A
// shortened text still returns TRUE; only a missing or zero-sized buffer gives FALSE.
BOOL CopyMessage(LPCSTR text, LPSTR lpszError, UINT nMaxError) {
  if (lpszError == nullptr || nMaxError == 0) return FALSE;
  lstrcpynA(lpszError, text, static_cast<int>(nMaxError));
  return TRUE;
}
}  // namespace

IMPLEMENT_DYNAMIC(CException, CObject)

CException::CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete) {}
CException::~CException() = default;

void CException::Delete() {
  // An object built with bAutoDelete FALSE belongs to its creator and survives this call.
  // Otherwise the pointer is dead afterwards.
  if (m_bAutoDelete) delete this;
}

// The base class has no text: it returns FALSE but still leaves an empty string and a zero help
// context, so outputs are defined either way.
BOOL CException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  if (lpszError && nMaxError) *lpszError = '\0';
  return FALSE;
}

int CException::ReportError(UINT nType, UINT nMessageID) {
  char text[512];
  // The exception's own text wins, then the caller's nMessageID, then a fixed sentence.
  if (GetErrorMessage(text, sizeof text)) return AfxMessageBox(text, nType);
  if (nMessageID != 0) return AfxMessageBox(nMessageID, nType);
  return AfxMessageBox("An unsupported operation was attempted.", nType);
}

IMPLEMENT_DYNAMIC(CMemoryException, CException)
CMemoryException::CMemoryException() = default;
CMemoryException::~CMemoryException() = default;
BOOL CMemoryException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  return CopyMessage("Out of memory.", lpszError, nMaxError);
}

IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
CNotSupportedException::CNotSupportedException() = default;
CNotSupportedException::~CNotSupportedException() = default;
BOOL CNotSupportedException::GetErrorMessage(LPSTR lpszError, UINT nMaxError,
                                             PUINT pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  return CopyMessage("An unsupported operation was attempted.", lpszError, nMaxError);
}

IMPLEMENT_DYNAMIC(CResourceException, CException)
CResourceException::CResourceException() = default;
CResourceException::~CResourceException() = default;
BOOL CResourceException::GetErrorMessage(LPSTR lpszError, UINT nMaxError,
                                         PUINT pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  return CopyMessage("A required resource was unavailable.", lpszError, nMaxError);
}

// Has no message text of its own. CDataExchange::Fail throws it after the exchange helpers have
// already told the user what was wrong.
IMPLEMENT_DYNAMIC(CUserException, CException)
CUserException::CUserException() = default;
CUserException::~CUserException() = default;

IMPLEMENT_DYNAMIC(COleException, CException)
COleException::COleException() : m_sc(S_OK) {}
COleException::~COleException() = default;

BOOL COleException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  if (lpszError == nullptr || nMaxError == 0) return FALSE;
  // FORMAT_MESSAGE_IGNORE_INSERTS leaves marks such as %1 in the text; without it the system would
  // look for arguments, and none are passed.
  DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           static_cast<DWORD>(m_sc), 0, lpszError, nMaxError, nullptr);
  if (n == 0) {
    wsprintfA(lpszError, "OLE error 0x%08lX", static_cast<unsigned long>(m_sc));
    lpszError[nMaxError - 1] = '\0';
  }
  return TRUE;
}

// Null gives E_UNEXPECTED, as do kinds without a case here, such as CResourceException and
// CUserException. IsKindOf also matches derived classes, so a new case for a derived class must
// stand before its base.
SCODE COleException::Process(const CException* pAnyException) {
  if (pAnyException == nullptr) return E_UNEXPECTED;
  if (pAnyException->IsKindOf(RUNTIME_CLASS(COleException)))
    return static_cast<const COleException*>(pAnyException)->m_sc;
  if (pAnyException->IsKindOf(RUNTIME_CLASS(COleDispatchException))) {
    SCODE sc = static_cast<const COleDispatchException*>(pAnyException)->m_scError;
    // S_OK here means the error is carried in m_wCode, and returning it would report success. An
    // exception with wCode 1001 therefore gives DISP_E_EXCEPTION, and one with wCode 0 gives
    // E_UNEXPECTED from the constructor.
    return sc != S_OK ? sc : DISP_E_EXCEPTION;
  }
  if (pAnyException->IsKindOf(RUNTIME_CLASS(CMemoryException))) return E_OUTOFMEMORY;
  if (pAnyException->IsKindOf(RUNTIME_CLASS(CNotSupportedException))) return E_NOTIMPL;
  return E_UNEXPECTED;
}

// The constructor fills one error field only, as automation expects of EXCEPINFO: a nonzero wCode
// leaves m_scError at S_OK, and a zero wCode sets it to E_UNEXPECTED.
IMPLEMENT_DYNAMIC(COleDispatchException, CException)

COleDispatchException::COleDispatchException(LPCSTR lpszDescription, UINT nHelpID, WORD wCode)
    : m_wCode(wCode),
      m_scError(wCode != 0 ? S_OK : E_UNEXPECTED),
      m_dwHelpContext(nHelpID),
      m_strDescription(lpszDescription ? lpszDescription : "") {}

COleDispatchException::~COleDispatchException() = default;

BOOL COleDispatchException::GetErrorMessage(LPSTR lpszError, UINT nMaxError,
                                            PUINT pnHelpContext) const {
  // Set before the description is tested, so the caller gets the help context even when the result
  // is FALSE.
  if (pnHelpContext) *pnHelpContext = m_dwHelpContext;
  if (m_strDescription.IsEmpty()) return FALSE;
  return CopyMessage(m_strDescription, lpszError, nMaxError);
}

void AfxThrowMemoryException() { throw new CMemoryException; }
void AfxThrowNotSupportedException() { throw new CNotSupportedException; }
void AfxThrowResourceException() { throw new CResourceException; }
void AfxThrowUserException() { throw new CUserException; }

void AfxThrowOleException(SCODE sc) {
  COleException* e = new COleException;
  // The constructor starts with S_OK, so the code must be stored before the throw.
  e->m_sc = sc;
  throw e;
}

void AfxThrowOleDispatchException(WORD wCode, LPCSTR lpszDescription, UINT nHelpID) {
  throw new COleDispatchException(lpszDescription, nHelpID, wCode);
}

// The description comes from the string table. If the string is not found it stays empty, and
// GetErrorMessage later returns FALSE.
void AfxThrowOleDispatchException(WORD wCode, UINT nDescriptionID, UINT nHelpID) {
  CString description;
  description.LoadString(nDescriptionID);
  // A help ID of -1 reuses the description's ID: nDescriptionID 200 with -1 gives help context
  // 200.
  if (nHelpID == static_cast<UINT>(-1)) nHelpID = nDescriptionID;
  throw new COleDispatchException(description, nHelpID, wCode);
}
