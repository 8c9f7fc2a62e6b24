/*
 * Shows the live state of one motion board on an embedded page. OnInitDialog reads the board type,
 * fills the labels and starts a timer; on each tick Poll reads the two registers and refreshes the
 * lamps, the edit and, where it may, the message line. The two buttons act on the same board: a
 * test leaves its result on the message line and sets m_testResultShown, which keeps Poll off that
 * line until a reset of a real board clears it. m_BoardID has to be set before the window is
 * created, because OnInitDialog already uses it.
 */
#include "CommStatus.h"

#include <cstdio>

#include "BriscaDriver.h"
#include "CommStatus_ids.h"
#include "DriverHelpers.h"
#include "ModuleString.h"

namespace {

// Buffer sizes of the page's texts.
constexpr int kLabelSize = 100;  // labels, the reset failure, the caption
constexpr int kVirtualResetSize = 150;
constexpr int kReasonSize = 200;
constexpr int kTestResultSize = 256;

constexpr UINT kPollMs = 100;
// Its packet-error bit is the emergency shutdown, and the poll leaves the
// message line alone.
constexpr long kEmergencyBoardType = 99;

// The lamps in the order the poll puts them, with their register bits.
struct Lamp {
  int id;
  unsigned short mask;
};
// Entry i belongs to m_lamps[i]: DoDataExchange attaches the lamp by its id and Poll lights it by
// its mask. The count of 7 also stands in both loops and in m_lamps, so a new lamp has to change
// them together.
constexpr Lamp kLamps[7] = {
    {IDC_LAMP_READY, CSR_READY_TO_RECEIVE},  {IDC_LAMP_DATA, CSR_DATA_IN_RDB},
    {IDC_LAMP_COMMAND, CSR_COMMAND_IN_PROCESS}, {IDC_LAMP_PACKET, CSR_PACKET_ERROR},
    {IDC_LAMP_POWER_UP, CSR_POWER_UP_RESET}, {IDC_LAMP_MODAL, CSR_MODAL_ERROR},
    {IDC_LAMP_HARDWARE, CSR_HARDWARE_FAILURE},
};

const char kTestResourcesTopic[] = "::/contexthelp/IDC_TESTRESOURCES.html";
const char kMcsTopic[] = "::/contexthelp/IDC_MCSREGISTER.html";
const char kFrameTopic[] = "::/contexthelp/IDC_FRAME1.html";
const char kResetTopic[] = "::/contexthelp/IDC_RESETBUTTON.html";

const HoverTopic kTopics[] = {
    {IDC_TESTRESOURCES, kTestResourcesTopic}, {IDC_MESSAGE_LINE, kTestResourcesTopic},
    {IDC_MCSREGISTER, kMcsTopic},             {IDC_MCS_LABEL, kMcsTopic},
    {IDC_LABEL_READY, kFrameTopic},           {IDC_LABEL_DATA, kFrameTopic},
    {IDC_LABEL_COMMAND, kFrameTopic},         {IDC_LABEL_PACKET, kFrameTopic},
    {IDC_LABEL_POWER_UP, kFrameTopic},        {IDC_LABEL_MODAL, kFrameTopic},
    {IDC_LABEL_HARDWARE, kFrameTopic},        {IDC_LAMP_READY, kFrameTopic},
    {IDC_LAMP_DATA, kFrameTopic},             {IDC_LAMP_COMMAND, kFrameTopic},
    {IDC_LAMP_PACKET, kFrameTopic},           {IDC_LAMP_POWER_UP, kFrameTopic},
    {IDC_LAMP_MODAL, kFrameTopic},            {IDC_LAMP_HARDWARE, kFrameTopic},
    {IDC_RESETBUTTON, kResetTopic},
};

// The lamps are told their ids; the other controls report their own. The
// board name has no hook.
const HoverHook kHooks[] = {
    {IDC_LAMP_HARDWARE, IDC_LAMP_HARDWARE}, {IDC_LAMP_MODAL, IDC_LAMP_MODAL},
    {IDC_LAMP_POWER_UP, IDC_LAMP_POWER_UP}, {IDC_LAMP_PACKET, IDC_LAMP_PACKET},
    {IDC_LAMP_COMMAND, IDC_LAMP_COMMAND},   {IDC_LAMP_DATA, IDC_LAMP_DATA},
    {IDC_LAMP_READY, IDC_LAMP_READY},       {IDC_RESETBUTTON, 0},
    {IDC_MCSREGISTER, 0},                   {IDC_MCS_LABEL, 0},
    {IDC_TESTRESOURCES, 0},                 {IDC_MESSAGE_LINE, 0},
    {IDC_LABEL_READY, 0},                   {IDC_LABEL_DATA, 0},
    {IDC_LABEL_COMMAND, 0},                 {IDC_LABEL_PACKET, 0},
    {IDC_LABEL_POWER_UP, 0},                {IDC_LABEL_MODAL, 0},
    {IDC_LABEL_HARDWARE, 0},
};

// Why a board in its power-up reset state was reset; 0: no text.
UINT ResetReason(unsigned short mcs) {
  // The word is compared as a whole, not bit by bit: 8 gives the emergency text, but 10, which is
  // 8 and 2 together, gives none.
  switch (mcs) {
    case 2:
      return IDS_RESET_FIRMWARE;
    case 8:
      return IDS_RESET_EMERGENCY;
    case 32:
      return IDS_RESET_WATCHDOG;
    case 64:
    case 128:
      return IDS_RESET_POWER_UP;
    default:
      return 0;
  }
}

void SetText(CWnd& wnd, UINT id, int bufferSize) {
  wnd.SetWindowText(ModuleString(id, bufferSize).c_str());
}

}  // namespace

IMPLEMENT_DYNCREATE(CCommStatus, CDialog)

BEGIN_MESSAGE_MAP(CCommStatus, CDialog)
  ON_WM_TIMER()
  ON_WM_CANCELMODE()
  ON_WM_HELPINFO()
  ON_BN_CLICKED(IDC_RESETBUTTON, OnResetbutton)
  ON_BN_CLICKED(IDC_TESTRESOURCES, OnTestResources)
  ON_WM_SIZE()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_CONTEXTMENU()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_SETCONTEXTHELP, OnSetContextHelp)
END_MESSAGE_MAP()

CCommStatus::CCommStatus(CWnd* pParent)
    : CDialog(IDD, pParent),
      m_BoardID(0),
      m_help(IDT_HELPDELAY, kTopics),
      m_realBoard(0),
      m_testResultShown(0),
      m_boardType(-1) {}

CCommStatus::~CCommStatus() = default;

void CCommStatus::SetCallbackFunction(void* callback, void* context) {
  m_callback.Set(callback, context);
}

void CCommStatus::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_MCSREGISTER, m_mcsEdit);
  DDX_Control(pDX, IDC_MCS_LABEL, m_mcsLabel);
  DDX_Control(pDX, IDC_BOARD_NAME, m_boardName);
  DDX_Control(pDX, IDC_LABEL_HARDWARE, m_labelHardware);
  DDX_Control(pDX, IDC_LABEL_MODAL, m_labelModal);
  DDX_Control(pDX, IDC_LABEL_POWER_UP, m_labelPowerUp);
  DDX_Control(pDX, IDC_LABEL_PACKET, m_labelPacket);
  DDX_Control(pDX, IDC_LABEL_COMMAND, m_labelCommand);
  DDX_Control(pDX, IDC_LABEL_READY, m_labelReady);
  DDX_Control(pDX, IDC_LABEL_DATA, m_labelData);
  DDX_Control(pDX, IDC_FRAME_BOTTOM, m_frameBottom);
  DDX_Control(pDX, IDC_FRAME_MIDDLE, m_frameMiddle);
  DDX_Control(pDX, IDC_FRAME_TOP, m_frameTop);
  DDX_Control(pDX, IDC_RESETBUTTON, m_resetButton);
  DDX_Control(pDX, IDC_TESTRESOURCES, m_testButton);
  DDX_Control(pDX, IDC_MESSAGE_LINE, m_messageLine);
  for (int i = 0; i < 7; ++i) DDX_Control(pDX, kLamps[i].id, m_lamps[i]);
}

BOOL CCommStatus::OnInitDialog() {
  // Runs DoDataExchange, which attaches the control members; the texts and the SubclassWindow
  // calls below need them.
  CDialog::OnInitDialog();

  unsigned long type = 0;
  // If the type cannot be read, m_boardType stays -1: the page is labelled like an ordinary board,
  // and a resource test cannot pass.
  if (brisca_get_motion_board_info(DriverBoard(), BOARD_INFO_TYPE, &type) == 0)
    m_boardType = static_cast<long>(type);

  SetText(m_labelReady, IDS_CSR_READY, kLabelSize);
  // For this type the data, command and hardware labels keep the text the template gives them.
  if (m_boardType == kEmergencyBoardType) {
    SetText(m_labelPacket, IDS_CSR_EMERGENCY, kLabelSize);
  } else {
    SetText(m_labelData, IDS_CSR_DATA, kLabelSize);
    SetText(m_labelCommand, IDS_CSR_COMMAND, kLabelSize);
    SetText(m_labelPacket, IDS_CSR_PACKET, kLabelSize);
    SetText(m_labelHardware, IDS_CSR_HARDWARE, kLabelSize);
  }
  SetText(m_labelPowerUp, IDS_CSR_POWER_UP, kLabelSize);
  SetText(m_labelModal, IDS_CSR_MODAL, kLabelSize);

  m_mcsLabel.EnableWindow(TRUE);
  m_mcsEdit.EnableWindow(TRUE);

  m_boardName.SetWindowText(GetBoardNameOrUnknown(DriverBoard()).c_str());

  // With 0 here, OnResetbutton refuses to reset and OnTestResources shows the virtual-board text
  // whatever the driver answers.
  m_realBoard = IsVirtualBoard(static_cast<unsigned long>(m_BoardID)) ? 0 : 1;

  // Ticks arrive only once the message loop runs again, so Poll finds the setup below complete.
  SetTimer(IDT_STATUSPOLL, kPollMs);
  m_resetPainter.SubclassWindow(m_resetButton.m_hWnd);
  m_mcsPainter.SubclassWindow(m_mcsEdit.m_hWnd);
  SetupContextHelpWindows();
  return TRUE;
}

void CCommStatus::OnOK() {}

void CCommStatus::OnCancel() {}

void CCommStatus::SetupContextHelpWindows() { m_help.Attach(m_hWnd, kHooks); }

CString CCommStatus::GetHelpString(int controlId) {
  return CString(m_help.TopicFor(static_cast<UINT>(controlId)).c_str());
}

LRESULT CCommStatus::OnSetContextHelp(WPARAM, LPARAM lParam) {
  return m_help.OnRequest(m_hWnd, static_cast<UINT>(lParam), m_callback);
}

void CCommStatus::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == IDT_STATUSPOLL) Poll();
  m_help.OnTimer(m_hWnd, nIDEvent, m_callback);
  // Ticks must not pile up behind a slow one (this also takes the children's
  // WM_TIMER messages: the filter matches child windows).
  CHoverHelp::PurgeTimerMessages(m_hWnd);
  Default();
}

void CCommStatus::Poll() {
  unsigned short csr = 0;
  unsigned short mcs = 0;
  // The second register is read only if the first could be. After a failure csr is set back to 0
  // and mcs still is 0, so the page shows 0x0 and dark lamps instead of old values.
  if (brisca_read_csr_rtn(DriverBoard(), &csr) == 0)
    brisca_read_mcs_rtn(DriverBoard(), &mcs);
  else
    csr = 0;

  char text[16];
  std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(mcs));
  m_mcsEdit.SetWindowText(text);

  for (int i = 0; i < 7; ++i) m_lamps[i].SetValue((csr & kLamps[i].mask) != 0);

  // Without this return the next tick would wipe a test result within about 100 ms.
  if (m_testResultShown || m_boardType == kEmergencyBoardType) return;
  // A reason stands only while the power-up bit is set: with the bit on and a word of 32 the
  // watchdog text appears, and once the bit goes off the line is emptied.
  const UINT reason = (csr & CSR_POWER_UP_RESET) ? ResetReason(mcs) : 0;
  m_messageLine.SetWindowText(reason ? ModuleString(reason, kReasonSize).c_str() : "");
}

void CCommStatus::OnResetbutton() {
  const std::string caption = ModuleString(IDS_CONFIG_ERROR_CAPTION, kLabelSize);
  // There is no device to reset, so the driver is not called and a shown test result stays.
  if (!m_realBoard) {
    MessageBox(ModuleString(IDS_VIRTUAL_RESET, kVirtualResetSize).c_str(), caption.c_str(),
               MB_ICONERROR);
    return;
  }
  BeginWaitCursor();
  if (brisca_reset_2629(DriverBoard()) != 0)
    MessageBox(ModuleString(IDS_RESET_FAILED, kLabelSize).c_str(), caption.c_str(), MB_ICONERROR);
  // Cleared even when the reset failed, so Poll can use the message line again.
  m_testResultShown = 0;
  EndWaitCursor();
}

void CCommStatus::OnTestResources() {
  unsigned long ioAddresses[BRISCA_MAX_BOARDS] = {};
  unsigned long table2[BRISCA_MAX_BOARDS] = {};
  unsigned long table3[BRISCA_MAX_BOARDS] = {};
  unsigned long irqs[BRISCA_MAX_BOARDS] = {};
  const long status =
      brisca_get_resource_information(ioAddresses, table2, table3, irqs, BRISCA_MAX_BOARDS);
  // Without the tables, or for a board id outside them, there is no address
  // to verify.
  bool passed = false;
  // Only a status of 0 counts as read. Ids start at 1 and the table at 0, so board 3 uses entry 2,
  // and the range test keeps the index inside the array.
  if (status == 0 && m_BoardID >= 1 && m_BoardID <= BRISCA_MAX_BOARDS) {
    const long found =
        brisca_verifyaddr(DriverBoard(), static_cast<unsigned short>(ioAddresses[m_BoardID - 1]),
                          static_cast<unsigned short>(m_boardType));
    // Board types are positive: a negative answer is the driver's failure.
    passed = found >= 0 && found == m_boardType;
  }
  // The virtual case is tested first, so such a board shows neither passed nor failed.
  const UINT result = !m_realBoard ? IDS_VIRTUAL_TEST : passed ? IDS_TEST_PASSED : IDS_TEST_FAILED;
  SetText(m_messageLine, result, kTestResultSize);
  m_testResultShown = 1;
}

void CCommStatus::OnDestroy() {
  CDialog::OnDestroy();
  // The window still exists during WM_DESTROY, so its timers can be stopped here. KillTimer leaves
  // ticks that are already queued, hence the purge after it.
  KillTimer(IDT_STATUSPOLL);
  KillTimer(IDT_HELPDELAY);
  CHoverHelp::PurgeTimerMessages(m_hWnd);
}
