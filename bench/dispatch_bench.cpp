// The cost of one message sent to a window, for windows that reach their
// handlers in different ways: a plain Win32 window, the same window with a
// plain comctl32 subclass layer, and class-library windows (a CWnd and a
// modeless CDialog, each for a message its map lacks and one it handles), a
// plain Win32 dialog (what a CDialog passes its unhandled messages to), and
// one window with three layers of the shared chain as a page's control has
// them (a class-library binding and two template-library layers).
// The class library's own share is shown by calling a CWnd's WindowProc
// directly, outside the window manager. Prints the median time per message
// of each, in microseconds, and its ratio to the comctl32-subclass figure,
// over alternating rounds in one run.
#include <afxwin.h>
#include <atlwin.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "BenchSupport.h"

namespace {

const UINT WM_BENCH = WM_APP + 1;
const int kMessages = 2000;
const int kRounds = 9;

LRESULT CALLBACK PlainProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_BENCH) return wParam + 1;
  return DefWindowProcA(hWnd, message, wParam, lParam);
}

LRESULT CALLBACK PlainSubclassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR, DWORD_PTR) {
  if (message == WM_BENCH) return wParam + 1;
  return DefSubclassProc(hWnd, message, wParam, lParam);
}

const char kPlainClass[] = "DispatchBenchPlain";

HWND CreatePlain() {
  static const bool s_registered = [] {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kPlainClass;
    return RegisterClassA(&wc) != 0;
  }();
  if (!s_registered) return nullptr;
  return CreateWindowExA(0, kPlainClass, "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

class BenchWnd : public CWnd {
 public:
  LRESULT Dispatch(UINT message, WPARAM wParam) { return WindowProc(message, wParam, 0); }

 protected:
  LRESULT OnBench(WPARAM wParam, LPARAM) { return wParam + 1; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BenchWnd, CWnd)
  ON_MESSAGE(WM_BENCH, OnBench)
END_MESSAGE_MAP()

class BenchDialog : public CDialog {
 protected:
  LRESULT OnBench(WPARAM wParam, LPARAM) { return wParam + 1; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BenchDialog, CDialog)
  ON_MESSAGE(WM_BENCH, OnBench)
END_MESSAGE_MAP()

// A template-library layer that handles nothing.
class PassLayer : public CWindowImpl<PassLayer> {
 public:
  BEGIN_MSG_MAP(PassLayer)
  END_MSG_MAP()
};

INT_PTR CALLBACK PlainDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// An empty popup dialog: DLGTEMPLATE, then no menu, the default class and
// an empty title.
struct EmptyDialogTemplate {
  DLGTEMPLATE dlg;
  WORD menu, windowClass, title;
};

EmptyDialogTemplate MakeTemplate() {
  EmptyDialogTemplate t = {};
  t.dlg.style = WS_POPUP;
  t.dlg.cx = 100;
  t.dlg.cy = 60;
  return t;
}

struct Case {
  const char* name;
  // Delivers message i of a round.
  std::function<LRESULT(int)> deliver;
  bool posted;  // deliveries are posts, pumped after the round
  std::vector<double> samples;
};

Case Send(const char* name, HWND hWnd, UINT message) {
  return {name, [=](int i) { return SendMessageA(hWnd, message, i, 0); }, false, {}};
}

Case Post(const char* name, HWND hWnd, UINT message) {
  return {name, [=](int i) { return PostMessageA(hWnd, message, i, 0); }, true, {}};
}

// Time per message of one round, in microseconds.
double TimeRound(const Case& c) {
  volatile LRESULT sink = 0;
  const double start = Now();
  for (int i = 0; i < kMessages; ++i) sink = sink + c.deliver(i);
  if (c.posted) PumpPending();
  return (Now() - start) * 1e6 / kMessages;
}

}  // namespace

int main() {
  INITCOMMONCONTROLSEX init = {sizeof init, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&init);

  HWND plain = CreatePlain();
  HWND subclassed = CreatePlain();
  if (plain == nullptr || subclassed == nullptr ||
      !SetWindowSubclass(subclassed, PlainSubclassProc, 1, 0)) {
    std::fprintf(stderr, "could not create the plain windows\n");
    return 1;
  }

  BenchWnd wnd;
  if (!wnd.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr)) {
    std::fprintf(stderr, "could not create the CWnd\n");
    return 1;
  }
  BenchDialog dialog;
  EmptyDialogTemplate dialogTemplate = MakeTemplate();
  if (!dialog.CreateIndirect(&dialogTemplate.dlg, nullptr, GetModuleHandleA(nullptr))) {
    std::fprintf(stderr, "could not create the CDialog\n");
    return 1;
  }
  EmptyDialogTemplate plainTemplate = MakeTemplate();
  HWND plainDialog = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), &plainTemplate.dlg,
                                                nullptr, PlainDialogProc, 0);
  HWND layered = CreatePlain();
  CWnd layeredWnd;
  PassLayer painter, hook;
  if (plainDialog == nullptr || layered == nullptr || !layeredWnd.SubclassWindow(layered) ||
      !painter.SubclassWindow(layered) || !hook.SubclassWindow(layered)) {
    std::fprintf(stderr, "could not create the plain dialog or the layered window\n");
    return 1;
  }
  PumpPending();

  // The first comctl32 case is the base of the ratios.
  std::vector<Case> cases = {
      Send("plain Win32 window, WM_NULL", plain, WM_NULL),
      Send("comctl32 subclass, WM_NULL", subclassed, WM_NULL),
      Send("comctl32 subclass, WM_APP+1 (handled)", subclassed, WM_BENCH),
      Send("CWnd, WM_NULL (no entry)", wnd.m_hWnd, WM_NULL),
      Send("CWnd, WM_APP+1 (ON_MESSAGE)", wnd.m_hWnd, WM_BENCH),
      Send("CDialog, WM_NULL (no entry)", dialog.m_hWnd, WM_NULL),
      Send("CDialog, WM_APP+1 (ON_MESSAGE)", dialog.m_hWnd, WM_BENCH),
      Send("plain Win32 dialog, WM_NULL", plainDialog, WM_NULL),
      Send("three layers on one window, WM_NULL", layered, WM_NULL),
      {"CWnd::WindowProc direct, WM_NULL", [&](int i) { return wnd.Dispatch(WM_NULL, i); }, false, {}},
      {"CWnd::WindowProc direct, WM_APP+1", [&](int i) { return wnd.Dispatch(WM_BENCH, i); }, false, {}},
      Post("comctl32 subclass, posted WM_NULL", subclassed, WM_NULL),
      Post("CDialog, posted WM_APP+1", dialog.m_hWnd, WM_BENCH),
  };

  // Warm-up, then alternating rounds so drifts in the machine's load fall on
  // every case alike.
  for (Case& c : cases) TimeRound(c);
  for (int round = 0; round < kRounds; ++round) {
    for (Case& c : cases) c.samples.push_back(TimeRound(c));
  }

  const double base = Median(cases[1].samples);
  std::printf("%d messages per round, median of %d rounds\n", kMessages, kRounds);
  std::printf("%-40s %12s %10s\n", "window, message", "us/message", "x subclass");
  for (const Case& c : cases) {
    const double m = Median(c.samples);
    std::printf("%-40s %12.3f %10.2f\n", c.name, m, base > 0 ? m / base : 0.0);
  }

  DestroyWindow(layered);
  DestroyWindow(plainDialog);
  dialog.DestroyWindow();
  wnd.DestroyWindow();
  DestroyWindow(subclassed);
  DestroyWindow(plain);
  return 0;
}
