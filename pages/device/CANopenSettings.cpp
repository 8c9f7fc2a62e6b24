/*
 * Shows the CAN settings kept in a file on the target and writes the user's choices back. Creation
 * and refresh each start a worker that reads and parses the file into a CanQuery, while a 100 ms
 * timer on the page polls its state and fills the controls once the values are ready. The state
 * runs from querying to data ready to shown, or to failed, and saving works only when shown. Page
 * and worker share nothing but the query, so neither has to wait for the other.
 */
#include "CANopenSettings.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <string>
#include <vector>

#include "BriscaDriver.h"
#include "CANopenSettingsFile.h"
#include "CANopenSettings_ids.h"
#include "DriverHelpers.h"
#include "ModuleString.h"

// Each read gets a new one. `board` is set before the worker starts, and `values` belongs to the
// worker until the state leaves CANOPEN_QUERYING.
struct CanQuery {
  unsigned char board = 0;
  canfile::Values values;
  // Written after the values with release ordering, read with acquire: a
  // reader that sees CANOPEN_DATA_READY also sees the values.
  std::atomic<int> state{CANOPEN_QUERYING};
};

namespace {

const HoverTopic kTopics[] = {
    {IDC_CANOPEN_SAVE, "::/contexthelp/IDC_SAVE_SETTINGS.html"},
    {IDC_CANOPEN_BIT_RATE, "::/contexthelp/IDC_BAUD_RATE.html"},
    {IDC_CANOPEN_YES, "::/contexthelp/IDC_EXTENDED.html"},
    {IDC_CANOPEN_NO, "::/contexthelp/IDC_EXTENDED.html"},
    {IDC_CANOPEN_PORT, "::/contexthelp/IDC_PORT_NUMBER.html"},
    {IDC_CANOPEN_VENDOR, "::/contexthelp/IDC_DRIVE_VENDOR.html"},
};

// The read may fill 1000 of the 1024 zeroed bytes, so at least 24 zeros follow the text.
constexpr unsigned long kReadBufferSize = 1024;
constexpr unsigned long kReadCapacity = 1000;

// What the worker owns: its reference to the query and to this module.
struct QueryJob {
  std::shared_ptr<CanQuery> query;
  HMODULE module;
};

void QueryForCANopenDataFromTarget(CanQuery& query) {
  query.state.store(CANOPEN_QUERYING, std::memory_order_relaxed);
  std::vector<char> buffer(kReadBufferSize, '\0');
  unsigned long count = 0;
  if (lumera_read_file(query.board, canfile::kPath, sizeof canfile::kPath, buffer.data(),
                       kReadCapacity, &count) != 0) {
    query.state.store(CANOPEN_FAILED, std::memory_order_release);
    return;
  }
  // The reported count is capped at what was asked for: 1200 would be parsed as 1000.
  query.values = canfile::Read(buffer.data(), std::min(count, kReadCapacity));
  query.state.store(CANOPEN_DATA_READY, std::memory_order_release);
}

// The worker never touches the page: the host may delete it, and unload the
// module, while the read blocks in the driver. Its last act drops its
// reference on the module, so the module's unload may run on this thread.
UINT __cdecl CANopenQueryThread(LPVOID param) {
  HMODULE module = nullptr;
  {
    // The inner scope frees the job before the thread exits, because FreeLibraryAndExitThread does
    // not return and would leave destructors unrun. The module handle is copied out first for the
    // same reason.
    std::unique_ptr<QueryJob> job(static_cast<QueryJob*>(param));
    module = job->module;
    // An exception, such as a failed allocation, has to end as a failed query; otherwise the page
    // would poll forever.
    try {
      QueryForCANopenDataFromTarget(*job->query);
    } catch (...) {
      job->query->state.store(CANOPEN_FAILED, std::memory_order_release);
    }
  }
  ::FreeLibraryAndExitThread(module, 0);
  return 0;
}

// Takes a reference on this module so that its code stays loaded while the thread runs. Once the
// thread has started, it owns both the job and that reference; on failure both are given back
// here.
bool StartWorker(const std::shared_ptr<CanQuery>& query) {
  HMODULE module = nullptr;
  if (!::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                            reinterpret_cast<LPCSTR>(&CANopenQueryThread), &module))
    return false;
  auto* job = new (std::nothrow) QueryJob{query, module};
  if (job && AfxBeginThread(CANopenQueryThread, job)) return true;
  delete job;
  ::FreeLibrary(module);
  return false;
}

// An index outside the list clears the selection: in a list of three, 2 selects the last row and 3
// selects nothing.
void Select(CComboBox& list, long index) {
  list.SetCurSel(index >= 0 && index < list.GetCount() ? static_cast<int>(index) : -1);
}

}  // namespace

IMPLEMENT_DYNCREATE(CCANopenSettings, CDialog)

BEGIN_MESSAGE_MAP(CCANopenSettings, CDialog)
  ON_WM_TIMER()
  ON_MESSAGE(WM_SETCONTEXTHELP, OnSetContextHelp)
  ON_BN_CLICKED(IDC_CANOPEN_SAVE, OnSaveSettings)
  ON_WM_DESTROY()
  ON_WM_CANCELMODE()
  ON_WM_SIZE()
  ON_WM_CONTEXTMENU()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CCANopenSettings::CCANopenSettings(CWnd* pParent)
    : CDialog(IDD, pParent),
      m_BoardID(0),
      m_HoverHelp(IDT_HELPDELAY, kTopics),
      m_nVendorIndex(-1),
      m_nBitRateIndex(-1),
      m_nPortIndex(0),
      m_nExtended(0) {}

CCANopenSettings::~CCANopenSettings() = default;

// Only the controls are bound here. The setting values are moved by hand in SetUIControlsWithData
// and WriteCANopenDataToTarget, so UpdateData does not carry them.
void CCANopenSettings::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CANOPEN_SAVE, m_SaveButton);
  DDX_Control(pDX, IDC_CANOPEN_PORT, m_PortList);
  DDX_Control(pDX, IDC_CANOPEN_VENDOR, m_VendorList);
  DDX_Control(pDX, IDC_CANOPEN_BIT_RATE, m_BitRateList);
  DDX_Control(pDX, IDC_CANOPEN_BOARD_NAME, m_BoardName);
  DDX_Control(pDX, IDC_CANOPEN_FRAME_TOP, m_FrameTop);
  DDX_Control(pDX, IDC_CANOPEN_FRAME_BOTTOM, m_FrameBottom);
  DDX_Control(pDX, IDC_CANOPEN_YES, m_YesRadio);
  DDX_Control(pDX, IDC_CANOPEN_NO, m_NoRadio);
}

BOOL CCANopenSettings::OnInitDialog() {
  CDialog::OnInitDialog();
  m_BoardName.SetWindowText(GetBoardNameOrUnknown(Board()).c_str());
  // The querying text and the timer come before StartQuery, which replaces the one and stops the
  // other when the worker cannot be started.
  SetUIControlsToQueryingState();
  SetTimer(IDT_QUERYPOLL, 100, nullptr);
  SetupContextHelpWindows();
  StartQuery();
  return TRUE;
}

void CCANopenSettings::OnOK() {}
void CCANopenSettings::OnCancel() {}

void CCANopenSettings::SetCallbackFunction(void* function, void* context) {
  m_Callback.Set(function, context);
}

// With no query yet the answer is querying, which makes both refresh and save do nothing.
int CCANopenSettings::QueryState() const {
  return m_pQuery ? m_pQuery->state.load(std::memory_order_acquire) : CANOPEN_QUERYING;
}

int CCANopenSettings::Refreshable() { return QueryState() != CANOPEN_QUERYING ? 1 : 0; }

void CCANopenSettings::RefreshFromController() {
  // Refusing while a read runs keeps each page to one worker at a time.
  if (!::IsWindow(m_hWnd) || QueryState() == CANOPEN_QUERYING) return;
  SetUIControlsToQueryingState();
  SetTimer(IDT_QUERYPOLL, 100, nullptr);
  StartQuery();
}

void CCANopenSettings::StartQuery() {
  auto query = std::make_shared<CanQuery>();
  query->board = Board();
  m_pQuery = query;
  if (StartWorker(query)) return;
  // Relaxed ordering is enough, as no worker exists to share the query with.
  query->state.store(CANOPEN_FAILED, std::memory_order_relaxed);
  SetUIControlsToErrorState();
  KillTimer(IDT_QUERYPOLL);
}

void CCANopenSettings::SaveToController() {
  // In the other states each list holds a single selected placeholder row, whose index 0 would
  // otherwise be taken for a real choice.
  if (!::IsWindow(m_hWnd) || QueryState() != CANOPEN_SHOWN) return;
  WriteCANopenDataToTarget();
}

void CCANopenSettings::OnSaveSettings() { SaveToController(); }

void CCANopenSettings::WriteCANopenDataToTarget() {
  // A list without a choice names no setting: the file on the target stays.
  const int rate = m_BitRateList.GetCurSel();
  const int port = m_PortList.GetCurSel();
  if (rate == CB_ERR || port == CB_ERR) return;
  if (m_YesRadio.GetCheck() == BST_CHECKED)
    m_nExtended = 1;
  else if (m_NoRadio.GetCheck() == BST_CHECKED)
    m_nExtended = 0;
  // The bit rate comes from the row's item data, while the port is the row number itself.
  const std::string text =
      canfile::Write(static_cast<unsigned long>(m_BitRateList.GetItemData(rate)), m_nExtended != 0,
                     port);
  if (lumera_write_file(Board(), canfile::kPath, sizeof canfile::kPath - 1, text.data(),
                        static_cast<unsigned long>(text.size())) != 0)
    return;
  unsigned short csr = 0;
  // A failed read counts as no flag set, so the user is asked. With CSR_POWER_UP_RESET set the
  // reset follows without a question. Answering no skips only the reset; the file is already
  // written.
  if (brisca_read_csr_rtn(Board(), &csr) != 0) csr = 0;
  if (!(csr & CSR_POWER_UP_RESET) &&
      AfxMessageBox(ModuleString(IDS_CANOPEN_RESTART, 1024).c_str(), MB_YESNO | MB_ICONQUESTION) !=
          IDYES)
    return;
  CWaitCursor wait;
  brisca_reset_2629(Board());
}

void CCANopenSettings::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == IDT_HELPDELAY) {
    m_HoverHelp.OnTimer(m_hWnd, nIDEvent, m_Callback);
  } else if (nIDEvent == IDT_QUERYPOLL && m_pQuery) {
    int state = QueryState();
    if (state == CANOPEN_DATA_READY) {
      // Reading the values is allowed only after QueryState has returned CANOPEN_DATA_READY, since
      // its acquire load makes the worker's writes visible.
      const canfile::Values& v = m_pQuery->values;
      m_nBitRateIndex = v.bitRateIndex;
      m_nExtended = v.extended;
      m_nPortIndex = v.port;
      m_nVendorIndex = v.vendorIndex;
      SetUIControlsWithData();
      state = CANOPEN_SHOWN;
      // The worker is done with the state by now, so relaxed ordering will do. This step is what
      // enables saving.
      m_pQuery->state.store(state, std::memory_order_relaxed);
    } else if (state == CANOPEN_FAILED) {
      SetUIControlsToErrorState();
    }
    // Both outcomes, shown and failed, stop the polling; a refresh starts it again.
    if (state != CANOPEN_QUERYING) KillTimer(IDT_QUERYPOLL);
  }
  CHoverHelp::PurgeTimerMessages(m_hWnd);
  Default();
}

LRESULT CCANopenSettings::OnSetContextHelp(WPARAM, LPARAM lParam) {
  return m_HoverHelp.OnRequest(m_hWnd, static_cast<UINT>(lParam), m_Callback);
}

void CCANopenSettings::OnDestroy() {
  // The window handle is still valid during WM_DESTROY, so the timers can be stopped afterwards. A
  // running worker is not waited for, as it keeps its own reference to the query.
  CDialog::OnDestroy();
  KillTimer(IDT_QUERYPOLL);
  KillTimer(IDT_HELPDELAY);
  CHoverHelp::PurgeTimerMessages(m_hWnd);
}

void CCANopenSettings::SetupContextHelpWindows() {
  static const HoverHook hooks[] = {{IDC_CANOPEN_PORT, 0},  {IDC_CANOPEN_VENDOR, 0},
                                    {IDC_CANOPEN_BIT_RATE, 0}, {IDC_CANOPEN_YES, 0},
                                    {IDC_CANOPEN_NO, 0},    {IDC_CANOPEN_SAVE, 0}};
  m_HoverHelp.Attach(m_hWnd, hooks);
}

void CCANopenSettings::SetUIControlsWithData() {
  m_VendorList.ResetContent();
  m_VendorList.AddString(ModuleString(IDS_CANOPEN_VENDOR_COPLEY).c_str());
  m_BitRateList.ResetContent();
  for (int i = 0; i < canfile::kBitRateCount; ++i) {
    const int item = m_BitRateList.AddString(ModuleString(IDS_CANOPEN_BIT_RATE_FIRST + i).c_str());
    // The rate is stored under the index AddString returned, so saving need not look it up by row.
    // Selection still goes by row, so the rows must stay in kBitRates order.
    m_BitRateList.SetItemData(item, canfile::kBitRates[i]);
  }
  m_PortList.ResetContent();
  const std::string prefix = ModuleString(IDS_CANOPEN_PORT_PREFIX);
  // Row i stands for port i, and saving relies on that.
  for (int i = 0; i < canfile::kPortCount; ++i)
    m_PortList.AddString((prefix + std::to_string(i)).c_str());

  for (auto [list, index] : {std::make_pair(&m_VendorList, m_nVendorIndex),
                             std::make_pair(&m_BitRateList, m_nBitRateIndex),
                             std::make_pair(&m_PortList, m_nPortIndex)}) {
    Select(*list, index);
    list->EnableWindow(TRUE);
  }
  m_YesRadio.EnableWindow(TRUE);
  m_NoRadio.EnableWindow(TRUE);
  // Any value other than 1 shows as No.
  m_YesRadio.SetCheck(m_nExtended == 1 ? BST_CHECKED : BST_UNCHECKED);
  m_NoRadio.SetCheck(m_nExtended == 1 ? BST_UNCHECKED : BST_CHECKED);
}

void CCANopenSettings::SetUIControlsToQueryingState() {
  SetUIControlsToPlaceholder(IDS_CANOPEN_QUERYING);
}

void CCANopenSettings::SetUIControlsToErrorState() {
  SetUIControlsToPlaceholder(IDS_CANOPEN_QUERY_FAILED);
}

// The check marks stay; the save button is never disabled.
void CCANopenSettings::SetUIControlsToPlaceholder(UINT textId) {
  const std::string text = ModuleString(textId);
  for (CComboBox* list : {&m_VendorList, &m_BitRateList, &m_PortList}) {
    list->EnableWindow(FALSE);
    list->ResetContent();
    // AddString returns the new row's index, so the text shows as the selection even though the
    // list is disabled.
    list->SetCurSel(list->AddString(text.c_str()));
  }
  m_YesRadio.EnableWindow(FALSE);
  m_NoRadio.EnableWindow(FALSE);
}
