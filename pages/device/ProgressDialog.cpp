/*
 * Runs a progress bar that the host moves: creation attaches the bar, gives it a default step and
 * loads the title, after which SetRange and StepIt act on it. Calls made before creation are
 * ignored and not remembered, so the box must exist first.
 */
#include "ProgressDialog.h"

#include <commctrl.h>

#include "ErrorProgressBoxes_ids.h"

namespace {
const char kHostStrings[] = "VOMotionUI.orx";
}

BEGIN_MESSAGE_MAP(CProgressDialog, CDialog)
END_MESSAGE_MAP()

CProgressDialog::CProgressDialog(CWnd* pParent)
    : CDialog(IDD_PROGRESS_BOX, pParent), m_nTitleId(0) {}

CProgressDialog::CProgressDialog(unsigned long titleId, CWnd* pParent)
    : CDialog(IDD_PROGRESS_BOX, pParent), m_nTitleId(titleId) {}

CProgressDialog::~CProgressDialog() = default;

void CProgressDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PROGRESS_BOX_BAR, m_Progress);
}

BOOL CProgressDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  int lower = 0, upper = 0;
  m_Progress.GetRange(lower, upper);
  // Ten steps cross the range: 0 to 100 gives a step of 10, until SetRange replaces it.
  m_Progress.SetStep((upper - lower) / 10);
  if (m_nTitleId != 0) {
    // Only the host's plug-in holds these titles: without it, or without the
    // id, the template's title stays (a null module would be the host's own
    // executable).
    if (HMODULE strings = ::GetModuleHandleA(kHostStrings)) {
      char title[257] = {};
      if (::LoadStringA(strings, m_nTitleId, title, sizeof title) > 0) SetWindowText(title);
    }
  }
  return TRUE;
}

void CProgressDialog::StepIt() {
  if (::IsWindow(m_Progress.GetSafeHwnd())) m_Progress.StepIt();
}

void CProgressDialog::SetRange(unsigned short lower, unsigned short upper, unsigned long step) {
  if (!::IsWindow(m_Progress.GetSafeHwnd())) return;
  // PBM_SETRANGE packs both bounds into one parameter, 16 bits each, hence the unsigned short
  // arguments.
  m_Progress.SendMessage(PBM_SETRANGE, 0, MAKELPARAM(lower, upper));
  m_Progress.SendMessage(PBM_SETSTEP, step, 0);
}
