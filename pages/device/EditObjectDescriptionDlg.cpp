#include "EditObjectDescriptionDlg.h"

#include <cstdlib>
#include <cstring>

#include "BriscaDriver.h"
#include "MemoryUsageDlg.h"
#include "MemoryUsage_ids.h"

namespace {
// The driver takes no length for a description it hands out; 256 bytes is
// the page's own buffer for the same call.
constexpr size_t kDescriptionSize = 256;
}  // namespace

BEGIN_MESSAGE_MAP(CEditObjectDescriptionDlg, CDialog)
END_MESSAGE_MAP()

CEditObjectDescriptionDlg::CEditObjectDescriptionDlg(CMemoryUsageDlg* page)
    : CDialog(IDD, page), m_pPage(page) {}

void CEditObjectDescriptionDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_OBJECT_NUMBER, m_strObjectNumber);
  DDX_Text(pDX, IDC_NEW_DESCRIPTION, m_strNewDescription);
  DDX_Text(pDX, IDC_OLD_DESCRIPTION, m_strOldDescription);
}

BOOL CEditObjectDescriptionDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  char number[256] = {};
  m_pPage->GetCurrentObjectNumber(number);
  m_strObjectNumber = number;
  char old[kDescriptionSize] = {};
  const long status = brisca_read_description_rtn(
      m_pPage->GetBoardID(), static_cast<unsigned short>(std::atoi(number)), old);
  old[kDescriptionSize - 1] = 0;
  // A failed read leaves every field empty.
  if (status == 0) {
    m_strOldDescription = old;
    UpdateData(FALSE);
  }
  if (CWnd* edit = GetDlgItem(IDC_NEW_DESCRIPTION)) edit->SetFocus();
  return FALSE;
}

void CEditObjectDescriptionDlg::OnOK() {
  UpdateData(TRUE);
  // An empty number field (the old description could not be read) names no
  // object the user chose: nothing is stored.
  if (!m_strObjectNumber.IsEmpty()) {
    char text[kDescriptionSize] = {};
    std::strncpy(text, m_strNewDescription, kDescriptionSize - 1);
    const long status = brisca_load_description(
        m_pPage->GetBoardID(), static_cast<unsigned short>(std::atoi(m_strObjectNumber)), text);
    if (status == 0) m_pPage->RefreshView();
  }
  EndDialog(IDOK);
}
