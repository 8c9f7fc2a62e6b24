/*
 * Keeps two copies of a board's I/O address and interrupt: the shown copy follows the edit, the
 * arrows and the switches, and OnOK copies it to the committed one that GetResources returns. The
 * input handlers update the shown value, bring the other controls in line and let
 * CheckForConflicts compare it with the driver's list of resources, which enables or disables OK.
 * Writing the edit's text runs OnChangeValue before the write returns, so handlers nest.
 * SetSelection, SetBoardID and SetResources have to come before DoModal, because OnInitDialog lays
 * the dialog out from their values.
 */
#include "ChangeResource.h"

#include <commctrl.h>

#include <mutex>

#include "BriscaDriver.h"
#include "ChangeResource_ids.h"
#include "DipSwitch.h"
#include "HelpPath.h"
#include "MotionUtilities.h"
#include "ResourceRules.h"

namespace {

// Besides 0, the only status for which CheckForConflicts uses the resource tables.
constexpr long kResourceInfoAlsoGood = -70019;
constexpr unsigned long kBoards = 32;
constexpr unsigned long kBoardNameLength = 256;
constexpr DWORD kHelpContext = 4;

const char kNoConflict[] = "No Motion Control devices are conflicting";
const char kNotValid[] = "This resource is not valid. Please choose a valid resource.";
const char kNotRead[] = "The resources of the other Motion Control devices could not be read.";

struct ModeTexts {
  const char* title;
  const char* prompt;
  const char* hint;
};

// Entry 0 is for viewing and entry 1 for editing, so the edit flag of OnInitDialog is the index
// here and in kIoRangeTexts.
const ModeTexts kInterruptTexts[2] = {
    {"View Interrupt Request", "This is the interrupt request allocated for this device.",
     "You can change the interrupt settings, using the Device Manager."},
    {"Edit Interrupt Request", "Enter the interrupt request you would like to set for this device.",
     "You may enter a specific value and the nearest valid value will be selected automatically, "
     "or you may select a value using the arrows."},
};

const ModeTexts kIoRangeTexts[2] = {
    {"View Input/Output Range", "This is the input/output range allocated for this device.",
     "You can change these input/output settings, using the Device Manager."},
    {"Edit Input/Output Range",
     "Enter the input/output range you would like to set for this device.",
     "You may either enter a specific range and the nearest valid range will be selected "
     "automatically, or you may select a range using the arrows."},
};

// The "VODipSwitch" class lives while any editor lives: registered by the
// first, unregistered by the last, with the instance it was registered with.
std::mutex g_classLock;
unsigned long g_liveEditors = 0;
HINSTANCE g_classInstance = nullptr;

}  // namespace

BEGIN_MESSAGE_MAP(CChangeResource, CDialog)
  ON_EN_CHANGE(IDC_RESOURCE_VALUE, OnChangeValue)
  ON_NOTIFY(UDN_DELTAPOS, IDC_RESOURCE_SPIN, OnDeltaposSpinbutton)
  ON_BN_CLICKED(IDC_RESOURCE_NO_INTERRUPT, OnInterruptcheck)
  ON_WM_HELPINFO()
  ON_CONTROL(DSN_CHANGED, IDC_RESOURCE_DIPS, OnCurSelChangeDips)
END_MESSAGE_MAP()

CChangeResource::CChangeResource(CWnd* pParent)
    : CDialog(IDD, pParent),
      m_Selection(0),
      m_IRQ(0),
      m_BoardID(0),
      m_IOAddress(0),
      m_CurrentIOAddress(0),
      m_CurrentIRQ(0),
      m_AddressStep(kIoAddressRange.step),
      m_pDipSwitch(nullptr),
      m_LowIOAddress(kIoAddressRange.low),
      m_HighIOAddress(kIoAddressRange.high),
      m_LowIRQ(kInterruptRange.low),
      m_HighIRQ(kInterruptRange.high),
      m_IRQStep(kInterruptRange.step) {
  // A dialog fails to open if its template names an unregistered window class, so the class is
  // registered here, ahead of DoModal. The lock covers the registration too: a second editor
  // cannot go on before the class exists.
  std::lock_guard<std::mutex> lock(g_classLock);
  if (g_liveEditors++ == 0) {
    g_classInstance = AfxGetInstanceHandle();
    CDipSwitch::RegisterWndClass(g_classInstance);
  }
}

CChangeResource::~CChangeResource() {
  std::lock_guard<std::mutex> lock(g_classLock);
  // Still under the lock, so no new editor can count itself in while the class is being removed.
  if (--g_liveEditors == 0) CDipSwitch::UnregisterWndClass(g_classInstance);
}

void CChangeResource::SetSelection(unsigned short selection) { m_Selection = selection; }

void CChangeResource::SetBoardID(unsigned char board) { m_BoardID = board; }

void CChangeResource::SetResources(unsigned long address, unsigned long interrupt) {
  // After Cancel, GetResources still returns these values, since the handlers change the shown
  // copy alone.
  m_IOAddress = m_CurrentIOAddress = address;
  m_IRQ = m_CurrentIRQ = interrupt;
}

void CChangeResource::GetResources(unsigned long* address, unsigned long* interrupt) {
  *address = m_IOAddress;
  *interrupt = m_IRQ;
}

void CChangeResource::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_RESOURCE_NO_INTERRUPT, m_InterruptCheck);
  DDX_Control(pDX, IDOK, m_OKButton);
  DDX_Control(pDX, IDC_RESOURCE_CONFLICT, m_ConflictText);
  DDX_Control(pDX, IDC_RESOURCE_VALUE, m_ValueEdit);
  // The switch window makes its own CDipSwitch object, so that object is looked up rather than
  // attached with DDX_Control, which would subclass the window a second time. The pointer stays
  // null if there is no such control, and it is tested before use.
  if (!pDX->m_bSaveAndValidate && !m_pDipSwitch)
    m_pDipSwitch = DYNAMIC_DOWNCAST(
        CDipSwitch, CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IDC_RESOURCE_DIPS)));
}

void CChangeResource::PostNcDestroy() {
  m_pDipSwitch = nullptr;
  CDialog::PostNcDestroy();
}

BOOL CChangeResource::OnInitDialog() {
  CDialog::OnInitDialog();
  // Only the sign of each step is used.
  SendDlgItemMessage(IDC_RESOURCE_SPIN, UDM_SETRANGE, 0, MAKELPARAM(2, 1));

  const bool edit = GetOSType() == OS_TYPE_WINDOWS_NT;
  CWnd* spin = GetDlgItem(IDC_RESOURCE_SPIN);
  if (!edit) {
    spin->EnableWindow(FALSE);
    if (m_pDipSwitch) m_pDipSwitch->EnableWindow(FALSE);
    m_ValueEdit.EnableWindow(FALSE);
    m_ConflictText.EnableWindow(FALSE);
    m_InterruptCheck.EnableWindow(FALSE);
  }
  // Comes before the display calls below, whose change notifications run the check and may replace
  // this text.
  m_ConflictText.SetWindowText(kNoConflict);

  const ModeTexts* texts;
  if (m_Selection == 1) {
    texts = &kInterruptTexts[edit];
    if (m_pDipSwitch) m_pDipSwitch->ShowWindow(SW_HIDE);
    if (m_CurrentIRQ == kNoInterrupt) {
      m_InterruptCheck.SetCheck(BST_CHECKED);
      m_ValueEdit.EnableWindow(FALSE);
      spin->EnableWindow(FALSE);
    } else {
      m_InterruptCheck.SetCheck(BST_UNCHECKED);
    }
    SetIRQDisplay();
  } else {
    texts = &kIoRangeTexts[edit];
    if (m_pDipSwitch) m_pDipSwitch->SetBodyColor(0x0000FF);
    SetDipsToMatch();
    // Writing the text runs OnChangeValue, so the starting address is checked before the dialog
    // appears.
    SetAddressDisplay();
    m_InterruptCheck.ShowWindow(SW_HIDE);
  }
  SetWindowText(texts->title);
  SetDlgItemText(IDC_RESOURCE_PROMPT, texts->prompt);
  SetDlgItemText(IDC_RESOURCE_HINT, texts->hint);
  return TRUE;
}

void CChangeResource::OnOK() {
  m_IOAddress = m_CurrentIOAddress;
  m_IRQ = m_CurrentIRQ;
  CDialog::OnOK();
}

// Also runs for the editor's own SetWindowText of the value: that is how
// each shown value is checked.
void CChangeResource::OnChangeValue() {
  // The edit can report a change before DoDataExchange has attached m_ValueEdit; there is nothing
  // to read then.
  if (!m_ValueEdit.GetSafeHwnd()) return;
  CString text;
  m_ValueEdit.GetWindowText(text);
  if (m_Selection == 0) {
    m_CurrentIOAddress = ParseIoAddress(text);
    SetDipsToMatch();
  } else {
    m_CurrentIRQ = ParseInterrupt(text);
  }
  CheckForConflicts();
}

void CChangeResource::OnDeltaposSpinbutton(NMHDR* pNMHDR, LRESULT* pResult) {
  const bool up = reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta > 0;
  if (m_Selection == 0) {
    m_CurrentIOAddress =
        StepIoAddress(m_CurrentIOAddress, up, {m_LowIOAddress, m_HighIOAddress, m_AddressStep});
    // OnChangeValue runs inside this call and parses the text back, so SetDipsToMatch below works
    // from the parsed address.
    SetAddressDisplay();
    SetDipsToMatch();
  } else if (m_Selection == 1) {
    m_CurrentIRQ = StepInterrupt(m_CurrentIRQ, up, {m_LowIRQ, m_HighIRQ, m_IRQStep});
    SetIRQDisplay();
  }
  CheckForConflicts();
  *pResult = 0;
}

void CChangeResource::OnInterruptcheck() {
  const BOOL none = m_InterruptCheck.GetCheck() == BST_CHECKED;
  // When the box is unticked m_IRQ holds only briefly: OnChangeValue below replaces it with the
  // number in the edit.
  m_CurrentIRQ = none ? kNoInterrupt : m_IRQ;
  m_ValueEdit.EnableWindow(!none);
  GetDlgItem(IDC_RESOURCE_SPIN)->EnableWindow(!none);
  if (none) {
    m_ConflictText.SetWindowText("No Motion Control devices are conflicting.");
    return;
  }
  OnChangeValue();
  CheckForConflicts();
}

BOOL CChangeResource::OnHelpInfo(HELPINFO*) {
  HtmlHelpA(::GetDesktopWindow(), HelpFilePath.c_str(), HH_HELP_CONTEXT, kHelpContext);
  return TRUE;
}

void CChangeResource::OnCurSelChangeDips() {
  if (!m_pDipSwitch) return;
  m_CurrentIOAddress = GetAddressFromDipSwitch();
  // Also brings the switches in line, through OnChangeValue and SetDipsToMatch.
  SetAddressDisplay();
  CheckForConflicts();
}

void CChangeResource::SetDipsToMatch() {
  if (!m_pDipSwitch) return;
  m_pDipSwitch->SetValue(GetDipSwitchBitmap());
  m_pDipSwitch->Invalidate();
}

unsigned long CChangeResource::GetDipSwitchBitmap() {
  return DipSwitchBitmapForAddress(m_CurrentIOAddress);
}

unsigned long CChangeResource::GetAddressFromDipSwitch() {
  return AddressFromDipSwitch(m_pDipSwitch->GetValue(), m_CurrentIOAddress);
}

void CChangeResource::SetAddressDisplay() {
  CString text;
  // First and last address in hexadecimal: with a step of 16, address 0x300 shows as 300 - 30F.
  text.Format("%lX - %lX", m_CurrentIOAddress, m_CurrentIOAddress + m_AddressStep - 1);
  m_ValueEdit.SetWindowText(text);
}

void CChangeResource::SetIRQDisplay() {
  CString text;
  if (m_CurrentIRQ != kNoInterrupt) text.Format("%d", static_cast<int>(m_CurrentIRQ));
  m_ValueEdit.SetWindowText(text);
}

void CChangeResource::CheckForConflicts() {
  const bool io = m_Selection == 0;
  const unsigned long value = io ? m_CurrentIOAddress : m_CurrentIRQ;
  // Without an interrupt there is nothing to compare, so the driver is not asked.
  if (!io && value == kNoInterrupt) return;
  const bool valid = io ? IsValidIoAddress(value, {m_LowIOAddress, m_HighIOAddress, m_AddressStep})
                        : IsValidInterrupt(value, {m_LowIRQ, m_HighIRQ, m_IRQStep});
  if (!valid) {
    m_ConflictText.SetWindowText(kNotValid);
    m_OKButton.EnableWindow(FALSE);
    return;
  }

  unsigned long addresses[kBoards] = {}, second[kBoards] = {}, third[kBoards] = {},
                interrupts[kBoards] = {};
  const long status =
      brisca_get_resource_information(addresses, second, third, interrupts, kBoards);
  // If the other boards' resources are unknown, a conflict cannot be ruled out, so OK is disabled.
  if (status != 0 && status != kResourceInfoAlsoGood) {
    m_ConflictText.SetWindowText(kNotRead);
    m_OKButton.EnableWindow(FALSE);
    return;
  }
  unsigned long conflicting = 0;
  // Board ids start at 1 and the tables at 0, so board 3 is entry 2. The loop ends at the first
  // clash, and the message names the lowest conflicting board.
  for (unsigned long board = 1; board <= kBoards && !conflicting; ++board) {
    if (board == m_BoardID) continue;
    // An I/O address stands for a range of m_AddressStep addresses, so ranges are tested for
    // overlap; interrupts clash only when equal.
    const bool clash = io ? IoRangesOverlap(addresses[board - 1], value, m_AddressStep)
                          : interrupts[board - 1] == value;
    if (clash) conflicting = board;
  }
  if (!conflicting) {
    m_ConflictText.SetWindowText(kNoConflict);
    m_OKButton.EnableWindow(TRUE);
    return;
  }

  // One byte beyond the length given, so a name that fills it ends.
  char name[kBoardNameLength + 1] = {};
  unsigned long length = kBoardNameLength;
  CString text;
  // The name serves the message alone: if the driver cannot give it, the conflict still blocks OK.
  if (brisca_get_motion_board_name(static_cast<unsigned char>(conflicting), name, &length) == 0)
    text.Format("This resource conflicts with %s \r\nat BoardID %lu. Please choose a valid "
                "resource.",
                name, conflicting);
  else
    text = "This resource conflicts with  an unknown device. Please choose a valid resource.";
  m_ConflictText.SetWindowText(text);
  m_OKButton.EnableWindow(FALSE);
}

void CChangeResource::ShrinkOutDips(CDipSwitch* dips, CStatic* label) {
  if (label) label->ShowWindow(SW_HIDE);
  if (dips) dips->ShowWindow(SW_HIDE);
}
