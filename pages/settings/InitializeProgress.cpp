#include "InitializeProgress.h"

#include <climits>
#include <cstdio>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <tuple>
#include <vector>

#include "BriscaDriver.h"
#include "DriverHelpers.h"
#include "InitializeProgress_ids.h"
#include "ModuleString.h"

struct InitializeState {
  std::mutex lock;
  HWND dialog = nullptr;
  bool attached = false;  // the dialog's window exists and takes posts
  unsigned long run = 0;  // tells the current run's worker from an older one
  // From the taking over of the state until the worker has ended; a second
  // run of the board is refused meanwhile.
  bool running = false;
  bool threadNotStarted = false;  // the worker of this run could not start
  long step = 0;
  unsigned long total = 0;
  long result = 0;
};

namespace {

const char kPreferenceKey[] = "Software\\Corvane\\VO-Motion";
const char kAutoCloseValue[] = "AutoCloseInitialize";
constexpr REGSAM kPreferenceAccess = KEY_READ | KEY_SET_VALUE;
static_assert(kPreferenceAccess == 0x2001B, "read and set-value access");

const char kThreadNotStartedText[] =
    "Unable to Initialize.  The initialization could not be started.";
const char kAlreadyRunningText[] =
    "Unable to Initialize.  The controller is already being initialized.";

// How long the worker waits for a hung user-interface thread; a busy one is
// waited for as long as it takes.
constexpr UINT kBoxReadTimeoutMs = 10000;

InitializeState& StateFor(unsigned char board) {
  static InitializeState states[256];
  return states[board];
}

int ReadAutoClose() {
  HKEY key = nullptr;
  if (::RegCreateKeyExA(HKEY_CURRENT_USER, kPreferenceKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        kPreferenceAccess, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return 1;
  // The type is not examined; a shorter value leaves the rest zero.
  DWORD value = 0;
  DWORD size = sizeof value;
  const LONG read = ::RegQueryValueExA(key, kAutoCloseValue, nullptr, nullptr,
                                       reinterpret_cast<BYTE*>(&value), &size);
  ::RegCloseKey(key);
  return read == ERROR_SUCCESS ? static_cast<int>(value) : 0;
}

void WriteAutoClose(int state) {
  HKEY key = nullptr;
  if (::RegCreateKeyExA(HKEY_CURRENT_USER, kPreferenceKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        kPreferenceAccess, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return;
  const DWORD value = static_cast<DWORD>(state);
  ::RegSetValueExA(key, kAutoCloseValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                   sizeof value);
  ::RegCloseKey(key);
}

// What the end of a run needs, copied so that nothing of the dialog object
// is touched once its window may be gone.
struct RunCopy {
  InitializeState* state;
  unsigned long run;
  unsigned char board;
  HWND dialog;
  HWND box;
  long result;
};

// Call with the state's lock held.
bool StillAttached(const RunCopy& r) {
  return r.state->attached && r.state->run == r.run && r.state->dialog == r.dialog;
}

// Fails once the box's window is gone (or its thread hangs).
bool ReadBox(const RunCopy& r, int* checked) {
  DWORD_PTR answer = 0;
  if (!::SendMessageTimeoutA(r.box, BM_GETCHECK, 0, 0, SMTO_NORMAL | SMTO_NOTIMEOUTIFNOTHUNG,
                             kBoxReadTimeoutMs, &answer))
    return false;
  *checked = static_cast<int>(answer);
  return true;
}

// Saves the box's state and closes after a success with the box checked.
// Skips both once the window is gone, so it never overwrites what OK saved.
void CompleteRun(const RunCopy& r) {
  int checked = 0;
  if (!ReadBox(r, &checked)) return;
  {
    std::lock_guard<std::mutex> guard(r.state->lock);
    if (!StillAttached(r)) return;
    WriteAutoClose(checked);
  }
  if (!ReadBox(r, &checked)) return;
  if (checked != BST_CHECKED || r.result != 0) return;
  std::lock_guard<std::mutex> guard(r.state->lock);
  if (StillAttached(r)) ::PostMessageA(r.dialog, WM_INITIALIZE_CLOSE, 0, 0);
}

long long ProgressUpper(unsigned long total) {
  const long long upper = static_cast<long long>(total) * 10;
  return upper > INT_MAX ? INT_MAX : upper;
}

void EndRun(InitializeState* state, unsigned long run) {
  std::lock_guard<std::mutex> guard(state->lock);
  if (state->run == run) state->running = false;
}

}  // namespace

// The driver's progress callback, caller-cleaned; the context is the board's
// state block.
int __cdecl InitializeProgressCallback(void* context, long step, unsigned long total) {
  try {
    auto* state = static_cast<InitializeState*>(context);
    if (!state) return FALSE;
    std::lock_guard<std::mutex> guard(state->lock);
    if (!state->attached) return FALSE;
    state->step = step;
    state->total = total;
    return ::PostMessageA(state->dialog, WM_INITIALIZE_PROGRESS, 0, 0);
  } catch (...) {
    return FALSE;
  }
}

namespace {

// The driver keeps the callback and its context, both in this module, with
// no way to unregister them: once registered, the module stays loaded.
void PinThisModule() {
  HMODULE self = nullptr;
  ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                       reinterpret_cast<LPCSTR>(&InitializeProgressCallback), &self);
}

}  // namespace

// The worker: runs the blocking initialization and the end of the run. Its
// argument is a RunCopy it owns; its exit code is the result.
UINT __cdecl InitializeThreadProc(LPVOID param) {
  std::unique_ptr<RunCopy> r(static_cast<RunCopy*>(param));
  long result = 0;
  try {
    result = brisca_initialize_controller(r->board, "");
    r->result = result;
    {
      std::lock_guard<std::mutex> guard(r->state->lock);
      if (StillAttached(*r)) {
        r->state->result = result;
        ::PostMessageA(r->dialog, WM_INITIALIZE_DONE, 0, 0);
      }
    }
    CompleteRun(*r);
  } catch (...) {
  }
  try {
    EndRun(r->state, r->run);
  } catch (...) {
  }
  return static_cast<UINT>(result);
}

BEGIN_MESSAGE_MAP(InitializeProgress, CDialog)
  ON_BN_CLICKED(IDC_INITIALIZE_OK, OnOk)
  ON_BN_CLICKED(IDC_INITIALIZE_STOP, OnStop)
  ON_MESSAGE(WM_INITIALIZE_PROGRESS, Refresh)
  ON_MESSAGE(WM_INITIALIZE_DONE, Destroy)
  ON_MESSAGE(WM_INITIALIZE_CLOSE, OnOk)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

InitializeProgress::InitializeProgress(CWnd* pParent)
    : CDialog(IDD_INITIALIZE_PROGRESS, pParent), m_nBoard(0), m_pState(nullptr) {}

InitializeProgress::~InitializeProgress() { DetachState(); }

void InitializeProgress::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_INITIALIZE_FAILURE_ICON, m_FailureIcon);
  DDX_Control(pDX, IDC_INITIALIZE_PERCENT, m_PercentText);
  DDX_Control(pDX, IDC_INITIALIZE_SUCCESS_ICON, m_SuccessIcon);
  DDX_Control(pDX, IDC_INITIALIZE_OK, m_OkButton);
  DDX_Control(pDX, IDC_INITIALIZE_STOP, m_StopButton);
  DDX_Control(pDX, IDC_INITIALIZE_AUTOCLOSE, m_AutoCloseBox);
  DDX_Control(pDX, IDC_INITIALIZE_PROGRESS, m_Progress);
  DDX_Control(pDX, IDC_INITIALIZE_STATUS, m_StatusText);
}

BOOL InitializeProgress::OnInitDialog() {
  CDialog::OnInitDialog();
  m_Progress.SetStep(10);
  m_AutoCloseBox.SetCheck(GetAutoCloseState());
  return TRUE;
}

unsigned long InitializeProgress::InitializeController(unsigned char board) {
  InitializeState* const state = &StateFor(board);
  bool running, ownRun;
  {
    std::lock_guard<std::mutex> guard(state->lock);
    running = state->running;
    ownRun = running && state->attached && state->dialog == m_hWnd;
  }
  m_nBoard = board;
  // A run of this very dialog keeps its bar.
  if (!ownRun) {
    m_Progress.SetPos(0);
    m_PercentText.SetWindowText("0%");
  }
  if (running) {
    ShowAlreadyRunning();
    return static_cast<unsigned long>(INITIALIZE_ALREADY_RUNNING);
  }

  m_OkButton.EnableWindow(FALSE);
  m_StopButton.EnableWindow(FALSE);
  m_SuccessIcon.ShowWindow(SW_SHOW);
  m_FailureIcon.ShowWindow(SW_HIDE);
  m_StatusText.SetWindowText(ModuleString(IDS_INITIALIZE_SENDING, 500).c_str());

  unsigned long major = 0, minor = 0, versionLS = 0;
  GetBrisca32Version(&major, &minor, &versionLS);
  // Above 5.1.1 by (major, minor, build); the revision does not count.
  const unsigned long build = HIWORD(versionLS);
  const bool recentEnough = std::make_tuple(major, minor, build) > std::make_tuple(5ul, 1ul, 1ul);
  if (!recentEnough) {
    m_OkButton.EnableWindow(TRUE);
    m_SuccessIcon.ShowWindow(SW_HIDE);
    m_FailureIcon.ShowWindow(SW_SHOW);
    ::MessageBeep(MB_ICONEXCLAMATION);
    m_StatusText.SetWindowText(ModuleString(IDS_INITIALIZE_BAD_DRIVER, 500).c_str());
    return 0;
  }

  if (brisca_verify_ORRERY_resource(board) != 0) {
    m_OkButton.EnableWindow(TRUE);
    GotoDlgCtrl(&m_OkButton);
    m_StopButton.EnableWindow(FALSE);
    m_StatusText.SetWindowText(ModuleString(IDS_INITIALIZE_BAD_RESOURCES, 500).c_str());
    ::MessageBeep(MB_ICONEXCLAMATION);
    m_SuccessIcon.ShowWindow(SW_HIDE);
    m_FailureIcon.ShowWindow(SW_SHOW);
    return 0;
  }

  // Taken over only now, and only when no run of the board began meanwhile.
  RunCopy run{state, 0, board, m_hWnd, m_AutoCloseBox.m_hWnd, 0};
  {
    std::lock_guard<std::mutex> guard(state->lock);
    running = state->running;
    if (!running) {
      state->dialog = m_hWnd;
      state->attached = m_hWnd != nullptr;
      state->running = true;
      state->threadNotStarted = false;
      run.run = ++state->run;
      state->result = 0;
      state->step = 0;
      state->total = 0;
    }
  }
  if (running) {
    ShowAlreadyRunning();
    return static_cast<unsigned long>(INITIALIZE_ALREADY_RUNNING);
  }
  if (m_pState && m_pState != state) DetachState();
  m_pState = state;

  long status = brisca_initialize_callback(board, InitializeProgressCallback, state);
  if (status == 0) {
    PinThisModule();
    RunCopy* worker = new (std::nothrow) RunCopy(run);
    if (worker && AfxBeginThread(InitializeThreadProc, worker)) return 0;
    delete worker;
    status = INITIALIZE_THREAD_NOT_STARTED;
  }
  std::lock_guard<std::mutex> guard(state->lock);
  state->result = status;
  state->threadNotStarted = status == INITIALIZE_THREAD_NOT_STARTED;
  if (state->run == run.run) state->running = false;
  if (state->attached) ::PostMessageA(m_hWnd, WM_INITIALIZE_DONE, 0, 0);
  return static_cast<unsigned long>(status);
}

unsigned long InitializeProgress::Update(unsigned long step, unsigned long total) {
  if (m_pState) {
    std::lock_guard<std::mutex> guard(m_pState->lock);
    m_pState->step = static_cast<long>(step);
    m_pState->total = total;
  }
  return 0;
}

void InitializeProgress::InitializeCompleted() {
  if (!m_pState) return;
  RunCopy run{m_pState, 0, m_nBoard, m_hWnd, m_AutoCloseBox.m_hWnd, 0};
  {
    std::lock_guard<std::mutex> guard(m_pState->lock);
    run.run = m_pState->run;
    run.result = m_pState->result;
  }
  CompleteRun(run);
}

// WM_USER+1 and +2 are also the dialog manager's DM_SETDEFID and
// DM_REPOSITION; only the dialog's own posts carry 0 and 0.
LRESULT InitializeProgress::Refresh(WPARAM wParam, LPARAM lParam) {
  if (wParam != 0 || lParam != 0) return Default();
  if (!m_pState) return 0;
  long step;
  unsigned long total;
  {
    std::lock_guard<std::mutex> guard(m_pState->lock);
    step = m_pState->step;
    total = m_pState->total;
  }

  m_Progress.SetRange32(0, static_cast<int>(ProgressUpper(total)));
  m_Progress.StepIt();

  if (step > 0) {
    m_StatusText.SetWindowText(ModuleString(IDS_INITIALIZE_SENDING, 100).c_str());
  } else {
    m_StopButton.EnableWindow(TRUE);
    const std::string text = ModuleString(IDS_INITIALIZE_FIND_PHASE, 100) +
                             std::to_string(-static_cast<long long>(step));
    m_StatusText.SetWindowText(text.c_str());
  }

  // A total of 0 shows 0 %.
  long long percent = 0;
  if (total != 0)
    percent = static_cast<long long>(m_Progress.GetPos() / (static_cast<double>(total) * 10.0) *
                                     100.0);
  m_PercentText.SetWindowText((std::to_string(percent) + "%").c_str());
  return 0;
}

LRESULT InitializeProgress::Destroy(WPARAM wParam, LPARAM lParam) {
  if (wParam != 0 || lParam != 0) return Default();
  if (!m_pState) return 0;
  long result;
  unsigned long total;
  bool notStarted;
  {
    std::lock_guard<std::mutex> guard(m_pState->lock);
    result = m_pState->result;
    total = m_pState->total;
    notStarted = m_pState->threadNotStarted;
  }

  m_OkButton.EnableWindow(TRUE);
  GotoDlgCtrl(&m_OkButton);
  m_StopButton.EnableWindow(FALSE);

  if (result == 0) {
    // Also after a refused second start showed the failure icon meanwhile.
    m_SuccessIcon.ShowWindow(SW_SHOW);
    m_FailureIcon.ShowWindow(SW_HIDE);
    m_StatusText.SetWindowText(ModuleString(IDS_INITIALIZE_SUCCESSFUL, 100).c_str());
    m_Progress.SetPos(static_cast<int>(ProgressUpper(total)));
    m_PercentText.SetWindowText("100%");
    return 0;
  }

  // The last error is unrelated when the module itself could not start.
  if (notStarted) {
    ShowFailed(kThreadNotStartedText);
    return 0;
  }
  unsigned long commandId = 0, resourceId = 0;
  long code = 0;
  if (brisca_get_last_error(m_nBoard, &commandId, &resourceId, &code) != 0) {
    code = result;
    commandId = 0;
    resourceId = 0;
  }
  std::string text;
  if (GetDriverErrorText(code, static_cast<unsigned short>(commandId & 0xFFFF),
                         static_cast<unsigned short>(resourceId & 0xFFFF),
                         text) != DriverTextResult::Ok)
    text.clear();
  ShowFailed(text.c_str());
  return 0;
}

void InitializeProgress::ShowAlreadyRunning() {
  m_OkButton.EnableWindow(TRUE);
  GotoDlgCtrl(&m_OkButton);
  m_StopButton.EnableWindow(FALSE);
  ShowFailed(kAlreadyRunningText);
}

void InitializeProgress::ShowFailed(const char* text) {
  ::MessageBeep(MB_ICONEXCLAMATION);
  m_StatusText.SetWindowText(text);
  m_SuccessIcon.ShowWindow(SW_HIDE);
  m_FailureIcon.ShowWindow(SW_SHOW);
}

void InitializeProgress::OnOk() {
  const int state = m_AutoCloseBox.GetCheck();
  if (m_pState) {
    // Detached first: a worker still ending its run saves nothing after this.
    std::lock_guard<std::mutex> guard(m_pState->lock);
    if (m_pState->dialog == m_hWnd) m_pState->attached = false;
    PersistAutoCloseState(state);
  } else {
    PersistAutoCloseState(state);
  }
  DestroyWindow();
}

LRESULT InitializeProgress::OnOk(WPARAM, LPARAM) {
  OnOk();
  return 0;
}

void InitializeProgress::OnOK() {
  if (m_OkButton.GetSafeHwnd() && m_OkButton.IsWindowEnabled()) OnOk();
}

void InitializeProgress::OnCancel() {
  if (m_OkButton.GetSafeHwnd() && m_OkButton.IsWindowEnabled()) OnOk();
}

void InitializeProgress::OnStop() { brisca_initialize_stop(m_nBoard); }

void InitializeProgress::OnDestroy() {
  DetachState();
  CDialog::OnDestroy();
}

void InitializeProgress::PostNcDestroy() { delete this; }

void InitializeProgress::DetachState() {
  if (!m_pState || !m_hWnd) return;
  std::lock_guard<std::mutex> guard(m_pState->lock);
  if (m_pState->dialog == m_hWnd) m_pState->attached = false;
}

void InitializeProgress::GetBrisca32Version(unsigned long* major, unsigned long* minor,
                                            unsigned long* fileVersionLS) {
  *major = 4;
  *minor = 5;
  *fileVersionLS = 0;
  char path[MAX_PATH];
  if (!GetDriverFilePath(path, sizeof path)) return;
  DWORD handle = 0;
  const DWORD size = ::GetFileVersionInfoSizeA(path, &handle);
  if (size == 0) return;
  std::vector<char> block(size);
  if (!::GetFileVersionInfoA(path, 0, size, block.data())) return;
  void* root = nullptr;
  UINT length = 0;
  if (!::VerQueryValueA(block.data(), "\\", &root, &length) || !root ||
      length < sizeof(VS_FIXEDFILEINFO))
    return;
  const auto* info = static_cast<const VS_FIXEDFILEINFO*>(root);
  *major = HIWORD(info->dwFileVersionMS);
  *minor = LOWORD(info->dwFileVersionMS);
  *fileVersionLS = info->dwFileVersionLS;
}

int InitializeProgress::GetAutoCloseState() { return ReadAutoClose(); }

void InitializeProgress::PersistAutoCloseState(int state) { WriteAutoClose(state); }
