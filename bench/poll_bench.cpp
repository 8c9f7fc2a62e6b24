// What the communication status page's poll tick costs, as a share of its
// 100 ms period. The page shows board 1 in a host view; the driver's queues
// alternate the register between 0x21 and 0xDE and the move-complete word
// between 0x20 and 0x02, so every tick changes all seven lamps, the edit and
// the message line. A tick is WM_TIMER 256 dispatched as the message loop
// dispatches it, on this thread, with no other thread of the process busy.
//
//   C  the thread's CPU time per tick (GetThreadTimes, user + kernel)
//   P  the mean elapsed time per tick; it includes the waits for the window
//      server, so it bounds C and the server's work for the tick from above
//   R  the mean elapsed time of a tick with the repaint it causes
// For scale, the tick of the page against the same tick of a plain Win32
// dialog made from the page's template, with the same lamps and the same work
// in its dialog procedure, in alternating rounds.
#include <afxwin.h>
#include <commctrl.h>
#include <ole2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "CommStatus.h"
#include "CommStatus_ids.h"
#include "sim_controls.h"
#include "sim_driver.h"

#include "BenchSupport.h"
#include "PlainDialog.h"

namespace {

constexpr int kWarmUp = 50;
constexpr double kPeriodMs = 100.0;
const unsigned short kCsr[2] = {0x21, 0xDE};
const unsigned short kMcs[2] = {0x20, 0x02};
const char* const kEdit[2] = {"0x20", "0x2"};

double ThreadCpuSeconds() {
  FILETIME created, exited, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
  auto seconds = [](const FILETIME& t) {
    ULARGE_INTEGER v;
    v.LowPart = t.dwLowDateTime;
    v.HighPart = t.dwHighDateTime;
    return static_cast<double>(v.QuadPart) * 1e-7;
  };
  return seconds(kernel) + seconds(user);
}

// Queues `ticks` alternating values, starting with the first of each pair.
void QueueTicks(int ticks) {
  std::vector<unsigned short> csr, mcs;
  for (int i = 0; i < ticks; ++i) {
    csr.push_back(kCsr[i % 2]);
    mcs.push_back(kMcs[i % 2]);
  }
  SimDriver_SetCsr(1, kCsr[1]);
  SimDriver_SetMcs(1, kMcs[1]);
  SimDriver_QueueCsr(1, csr.data(), ticks);
  SimDriver_QueueMcs(1, mcs.data(), ticks);
}

void Tick(HWND page) {
  MSG msg = {};
  msg.hwnd = page;
  msg.message = WM_TIMER;
  msg.wParam = CCommStatus::IDT_STATUSPOLL;
  msg.time = GetTickCount();
  DispatchMessageA(&msg);
}

std::string Text(HWND page, int id) {
  char text[256] = {};
  GetDlgItemTextA(page, id, text, sizeof text);
  return text;
}

int DriverCalls(const char* text) {
  int n = 0;
  SimCall call;
  for (int i = 0; SimDriver_GetCall(i, &call); ++i)
    if (std::strcmp(call.text, text) == 0) ++n;
  return n;
}

// Empty when each tick did its work, else what went wrong.
std::string CheckTicks(HWND page, const std::string& watchdog) {
  const int ticks = 4;
  QueueTicks(ticks);
  for (int i = 0; i < ticks; ++i) {
    SimDriver_ClearLog();
    SimControls_ClearLog();
    Tick(page);
    const std::string at = "tick " + std::to_string(i + 1) + ": ";
    if (DriverCalls("brisca_read_csr_rtn(1)") != 1 || DriverCalls("brisca_read_mcs_rtn(1)") != 1 ||
        SimDriver_CallCount() != 2)
      return at + "not one csr and one mcs read";
    if (SimControls_CountCalls(0, "put 2 Value(") != 7 || SimControls_CallCount(0) != 7)
      return at + "not seven lamp puts";
    if (Text(page, IDC_MCSREGISTER) != kEdit[i % 2])
      return at + "the edit reads \"" + Text(page, IDC_MCSREGISTER) + "\"";
    const std::string line = Text(page, IDC_MESSAGE_LINE);
    if (line != (i % 2 == 0 ? watchdog : std::string()))
      return at + "the message line reads \"" + line + "\"";
  }
  return std::string();
}

struct Figures {
  double meanMs = 0;
  std::vector<double> samplesMs;
};

// `ticks` ticks back to back, each timed; with `repaint` each is followed by
// the repaint it causes.
Figures Run(HWND page, int ticks, bool repaint, double* cpuSeconds) {
  QueueTicks(ticks);
  SimDriver_ClearLog();
  SimControls_ClearLog();
  Figures f;
  f.samplesMs.reserve(static_cast<size_t>(ticks));
  const double cpu0 = ThreadCpuSeconds();
  const double start = Now();
  for (int i = 0; i < ticks; ++i) {
    const double t0 = Now();
    Tick(page);
    if (repaint) RedrawWindow(page, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    f.samplesMs.push_back((Now() - t0) * 1e3);
  }
  f.meanMs = (Now() - start) * 1e3 / ticks;
  if (cpuSeconds) *cpuSeconds = ThreadCpuSeconds() - cpu0;
  return f;
}

// ---- the plain page

typedef long(__stdcall* ReadWordFn)(unsigned char board, unsigned short* value);

const CLSID kGVButton = {
    0xDC4F2D3D, 0xCE4F, 0x451C, {0x94, 0xAF, 0x82, 0xF1, 0xB7, 0x1A, 0x15, 0xF4}};
const unsigned short kLampBits[7] = {0x01, 0x02, 0x08, 0x10, 0x20, 0x40, 0x80};

struct PlainStatus {
  HWND dialog = nullptr;
  std::vector<IOleObject*> lamps;
  std::vector<IDispatch*> values;
  ReadWordFn readCsr = nullptr;
  ReadWordFn readMcs = nullptr;
  HMODULE strings = nullptr;
};

UINT PlainReason(unsigned short mcs) {
  switch (mcs) {
    case 2: return IDS_RESET_FIRMWARE;
    case 8: return IDS_RESET_EMERGENCY;
    case 32: return IDS_RESET_WATCHDOG;
    case 64:
    case 128: return IDS_RESET_POWER_UP;
    default: return 0;
  }
}

// The page's tick in plain Win32.
INT_PTR CALLBACK PlainStatusProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message != WM_TIMER || wParam != CCommStatus::IDT_STATUSPOLL) return FALSE;
  auto* s = reinterpret_cast<PlainStatus*>(GetWindowLongPtrA(dialog, DWLP_USER));
  if (!s) return FALSE;
  unsigned short csr = 0, mcs = 0;
  if (s->readCsr(1, &csr) == 0)
    s->readMcs(1, &mcs);
  else
    csr = 0;
  char text[200];
  std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(mcs));
  SetDlgItemTextA(dialog, IDC_MCSREGISTER, text);
  for (size_t i = 0; i < s->values.size(); ++i) {
    VARIANT value;
    VariantInit(&value);
    V_VT(&value) = VT_BOOL;
    V_BOOL(&value) = (csr & kLampBits[i]) ? VARIANT_TRUE : VARIANT_FALSE;
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params = {&value, &put, 1, 1};
    s->values[i]->Invoke(2, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr);
  }
  const UINT reason = (csr & 0x20) ? PlainReason(mcs) : 0;
  text[0] = 0;
  if (reason) LoadStringA(s->strings, reason, text, sizeof text);
  SetDlgItemTextA(dialog, IDC_MESSAGE_LINE, text);
  MSG msg;
  while (PeekMessageA(&msg, dialog, WM_TIMER, WM_TIMER, PM_REMOVE)) {
  }
  return FALSE;
}

// Template 344 without its lamps, the lamps made directly; false when any
// part is missing.
bool CreatePlainStatus(HWND view, PlainStatus& s) {
  HMODULE module = GetModuleHandleA("VOMotionConfig.dll");
  const LANGID english = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
  HRSRC res = FindResourceExA(module, reinterpret_cast<LPCSTR>(RT_DIALOG),
                              MAKEINTRESOURCEA(CCommStatus::IDD), english);
  HRSRC data = FindResourceExA(module, MAKEINTRESOURCEA(240), MAKEINTRESOURCEA(CCommStatus::IDD),
                               english);
  std::vector<BYTE> tmpl;
  std::vector<plain::HostedItem> hosted;
  if (!res || !data ||
      !plain::StripHostedControls(LockResource(LoadResource(module, res)),
                                  SizeofResource(module, res), tmpl, hosted) ||
      hosted.size() != 7)
    return false;
  // Each lamp's entry: id, message, length, then its 16 bytes.
  const BYTE* entry = static_cast<const BYTE*>(LockResource(LoadResource(module, data)));
  const std::vector<BYTE> startup(entry + 8, entry + 8 + 16);
  s.strings = module;
  HMODULE driver = GetModuleHandleA("Brisca32.dll");
  s.readCsr = reinterpret_cast<ReadWordFn>(
      reinterpret_cast<void*>(GetProcAddress(driver, "brisca_read_csr_rtn")));
  s.readMcs = reinterpret_cast<ReadWordFn>(
      reinterpret_cast<void*>(GetProcAddress(driver, "brisca_read_mcs_rtn")));
  s.dialog = CreateDialogIndirectParamA(module, reinterpret_cast<const DLGTEMPLATE*>(tmpl.data()),
                                        view, PlainStatusProc, 0);
  if (!s.dialog || !s.readCsr || !s.readMcs) return false;
  for (const plain::HostedItem& item : hosted) {
    IOleObject* lamp = plain::CreateHosted(kGVButton, s.dialog, item, startup);
    if (!lamp) return false;
    s.lamps.push_back(lamp);
    IDispatch* dispatch = nullptr;
    lamp->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
    if (!dispatch) return false;
    s.values.push_back(dispatch);
  }
  // The page's labels and enabled controls, so both paint the same.
  EnableWindow(GetDlgItem(s.dialog, IDC_MCSREGISTER), TRUE);
  EnableWindow(GetDlgItem(s.dialog, IDC_MCS_LABEL), TRUE);
  SetWindowLongPtrA(s.dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&s));
  ShowWindow(s.dialog, SW_SHOW);
  return true;
}

void DestroyPlainStatus(PlainStatus& s) {
  for (IDispatch* d : s.values) d->Release();
  for (IOleObject* lamp : s.lamps) plain::DestroyHosted(lamp);
  if (s.dialog) DestroyWindow(s.dialog);
}

}  // namespace

int main(int argc, char** argv) {
  const int ticks = argc > 1 ? std::max(10, atoi(argv[1])) : 1000;
  OleInitialize(nullptr);
  INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
  AfxEnableControlContainer();
  SimControls_RegisterAll();

  HWND frame = CreateWindowExA(0, "STATIC", "poll bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                               900, 600, nullptr, nullptr, nullptr, nullptr);
  HWND viewWindow = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                    880, 560, frame, nullptr, nullptr, nullptr);
  CWnd view;
  view.Attach(viewWindow);

  int exitCode = 0;
  {
    CCommStatus page(&view);
    page.m_BoardID = 1;
    if (!page.Create(CCommStatus::IDD, &view)) {
      std::printf("the communication status page could not be created\n");
      return 1;
    }
    HWND hwnd = page.GetSafeHwnd();
    // Only the ticks the benchmark dispatches.
    KillTimer(hwnd, CCommStatus::IDT_STATUSPOLL);
    page.ShowWindow(SW_SHOW);
    RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpPending();

    char watchdog[256] = {};
    LoadStringA(GetModuleHandleA("VOMotionConfig.dll"), IDS_RESET_WATCHDOG, watchdog,
                sizeof watchdog);
    const std::string problem = CheckTicks(hwnd, watchdog);
    if (!problem.empty()) {
      std::printf("poll bench: the ticks did not do their work: %s\n", problem.c_str());
      exitCode = 1;
    } else {
      Run(hwnd, kWarmUp, false, nullptr);
      double cpu = 0;
      const Figures ticked = Run(hwnd, ticks, false, &cpu);
      const Figures repainted = Run(hwnd, ticks, true, nullptr);
      const double cMs = cpu * 1e3 / ticks;
      const double p = ticked.meanMs / kPeriodMs * 100.0;
      const double c = cMs / kPeriodMs * 100.0;
      const double r = repainted.meanMs / kPeriodMs * 100.0;
      // For scale: the page and the plain dialog side by side, in alternating
      // rounds, so that both see the same machine (on a shared one the figures
      // drift by a third from run to run).
      PlainStatus plainPage;
      double pageMs = 0, plainMs = 0;
      const bool plainOk = CreatePlainStatus(viewWindow, plainPage) &&
                           CheckTicks(plainPage.dialog, watchdog).empty();
      if (plainOk) {
        RECT placed;
        GetWindowRect(hwnd, &placed);
        SetWindowPos(plainPage.dialog, nullptr, 0, placed.bottom - placed.top + 4, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER);
        RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        PumpPending();
        Run(plainPage.dialog, kWarmUp, false, nullptr);
        const int rounds = 10;
        for (int round = 0; round < rounds; ++round) {
          pageMs += Run(hwnd, ticks / rounds, false, nullptr).meanMs / rounds;
          plainMs += Run(plainPage.dialog, ticks / rounds, false, nullptr).meanMs / rounds;
        }
      }
      DestroyPlainStatus(plainPage);
      std::printf("ticks: %d (after %d warm-up ticks)\n", ticks, kWarmUp);
      std::printf("P: %.4f ms elapsed per tick\n", ticked.meanMs);
      std::printf("C: %.4f ms of the thread's CPU per tick\n", cMs);
      std::printf("R: %.4f ms elapsed per tick with its repaint\n", repainted.meanMs);
      if (plainOk)
        std::printf("for scale, in alternating rounds: the page %.2f %%, a plain Win32 dialog with "
                    "the same windows %.2f %% (ratio %.2f)\n",
                    pageMs / kPeriodMs * 100.0, plainMs / kPeriodMs * 100.0, pageMs / plainMs);
      else
        std::printf("for scale: the plain Win32 dialog could not be made\n");
      std::printf(
          "poll tick: %.2f %% of the 100 ms period (CPU %.2f %%, with repaint %.2f %%; median "
          "%.3f ms, 95th percentile %.3f ms)\n",
          p, c, r, Median(ticked.samplesMs), Percentile(ticked.samplesMs, 0.95));
    }
    page.DestroyWindow();
  }
  view.Detach();
  DestroyWindow(frame);
  SimControls_RevokeAll();
  OleUninitialize();
  return exitCode;
}
