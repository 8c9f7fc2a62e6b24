// Creates, shows, paints and destroys the control-loop page in a host view,
// against a plain Win32 dialog of the same template whose hosted control is
// created directly, without the class library. Prints the median time of
// each and their ratio, over alternating repetitions in one run.
#include <afxwin.h>
#include <commctrl.h>
#include <ole2.h>
#include <olectl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "ControlClsids.h"
#include "ControlLoop.h"
#include "sim_controls.h"

#include "BenchSupport.h"
#include "PlainDialog.h"

namespace {

// FALSE leaves each message to the default dialog handling, so the baseline adds no work of its
// own.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

struct PlainPage {
  HWND dialog = nullptr;
  IOleObject* control = nullptr;
};

// The dialog comes first because the control is activated inside it. Failures stay in the result
// as null members, which the trial run in main tests before anything is timed.
PlainPage CreatePlain(HINSTANCE module, const std::vector<BYTE>& tmpl,
                      const plain::HostedItem& item, const std::vector<BYTE>& startup,
                      HWND view) {
  PlainPage page;
  page.dialog = CreateDialogIndirectParamA(
      module, reinterpret_cast<const DLGTEMPLATE*>(tmpl.data()), view, PlainDialogProc, 0);
  page.control = plain::CreateHosted(CLSID_ControlLoopSettings, page.dialog, item, startup);
  return page;
}

// The control is closed and released while its parent window still exists; a null control is
// skipped.
void DestroyPlain(PlainPage& page) {
  plain::DestroyHosted(page.control);
  DestroyWindow(page.dialog);
}

}  // namespace

int main(int argc, char** argv) {
  // Text that is no number counts as 0, so "abc" and "3" both give 5 repetitions.
  const int repetitions = argc > 1 ? std::max(5, atoi(argv[1])) : 200;
  OleInitialize(nullptr);
  INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
  // Without this the class library does not host the page's ActiveX control.
  AfxEnableControlContainer();
  SimControls_RegisterAll();

  HWND frame = CreateWindowExA(0, "STATIC", "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900,
                               800, nullptr, nullptr, nullptr, nullptr);
  HWND viewWindow = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                    880, 760, frame, nullptr, nullptr, nullptr);
  CWnd viewObject;  // permanent: temporary wrappers are freed between runs
  viewObject.Attach(viewWindow);
  CWnd* view = &viewObject;

  // The plain dialog uses the module's own template and start-up data.
  HINSTANCE module = GetModuleHandleA("VOMotionConfig.dll");
  // Naming the language keeps the thread's own language from choosing the template.
  const LANGID english = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
  HRSRC res = FindResourceExA(module, reinterpret_cast<LPCSTR>(RT_DIALOG),
                              MAKEINTRESOURCEA(CControlLoop::IDD), english);
  HRSRC data = FindResourceExA(module, MAKEINTRESOURCEA(240), MAKEINTRESOURCEA(CControlLoop::IDD),
                               english);
  if (!res || !data) {
    std::printf("template 382 not found\n");
    return 1;
  }
  std::vector<BYTE> plainTemplate;
  std::vector<plain::HostedItem> hosted;
  if (!plain::StripHostedControls(LockResource(LoadResource(module, res)),
                                  SizeofResource(module, res), plainTemplate, hosted) ||
      hosted.empty()) {
    std::printf("template 382 could not be read\n");
    return 1;
  }
  const BYTE* entry = static_cast<const BYTE*>(LockResource(LoadResource(module, data)));
  // Skips the entry's id, message and length, 8 bytes together, and copies bytes 8 to 23, which
  // CreateHosted loads into the control.
  const std::vector<BYTE> startup(entry + 8, entry + 8 + 16);

  {
    // Both sides must really show the page with its control.
    CControlLoop probe(view);
    if (!probe.Create(CControlLoop::IDD, view) || SimControls_LiveCount() != 1) {
      std::printf("the control-loop page could not be created with its control\n");
      return 1;
    }
    // The page must be gone before the plain dialog is tried, or the live count would be 2 and not
    // the 1 expected below.
    probe.DestroyWindow();
    PlainPage p = CreatePlain(module, plainTemplate, hosted[0], startup, viewWindow);
    // Evaluated before DestroyPlain, which releases the control being counted.
    const bool ok = p.dialog && p.control && SimControls_LiveCount() == 1;
    DestroyPlain(p);
    if (!ok) {
      std::printf("the plain dialog could not be created with its control\n");
      return 1;
    }
  }

  std::vector<double> page, plain;
  // Five extra rounds run without being recorded: 200 repetitions make 205 rounds and 200 samples
  // for each side.
  for (int i = 0; i < repetitions + 5; ++i) {
    double t0 = Now();
    {
      CControlLoop* p = new CControlLoop(view);
      if (!p->Create(CControlLoop::IDD, view)) {
        std::printf("the control-loop page could not be created\n");
        return 1;
      }
      p->ShowWindow(SW_SHOW);
      p->UpdateWindow();
      // Pumped inside the timed span, so work the page has queued is charged to the page; the
      // plain side does the same.
      PumpPending();
      // Deleted before t1 is taken, so teardown is part of the measured time.
      delete p;
    }
    // One reading ends the page's span and starts the plain dialog's.
    double t1 = Now();
    {
      PlainPage p = CreatePlain(module, plainTemplate, hosted[0], startup, viewWindow);
      ShowWindow(p.dialog, SW_SHOW);
      UpdateWindow(p.dialog);
      PumpPending();
      DestroyPlain(p);
    }
    double t2 = Now();
    if (i >= 5) {  // the first runs warm caches up
      page.push_back(t1 - t0);
      plain.push_back(t2 - t1);
    }
    PumpPending();
    // No class-library message loop runs here to free temporary wrappers when idle, so they are
    // dropped each round, outside the timed spans.
    CWnd::DeleteTempMap();
  }
  // Seconds become milliseconds. For 200 samples Median takes sorted index 100, the upper of the
  // two middle values.
  const double a = Median(page) * 1e3, b = Median(plain) * 1e3;
  std::printf("control-loop page: median %.3f ms over %d runs\n", a, repetitions);
  std::printf("plain Win32 dialog with the same control: median %.3f ms\n", b);
  std::printf("ratio page / plain: %.2f\n", a / b);
  // Detached first, so that the wrapper's destructor does not act on a window that went with the
  // frame.
  viewObject.Detach();
  DestroyWindow(frame);
  // The classes are revoked while OLE is still initialized.
  SimControls_RevokeAll();
  OleUninitialize();
  return 0;
}
