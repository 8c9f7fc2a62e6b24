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

namespace {

const WORD* SkipSzOrOrd(const WORD* p) {
  if (*p == 0xFFFF) return p + 2;
  while (*p++) {
  }
  return p;
}

const BYTE* AlignDword(const BYTE* p, const BYTE* base) {
  return base + ((p - base + 3) & ~3);
}

// A copy of a DIALOG template without its "{CLSID}" items; the first such
// item's id and rectangle (dialog units) are returned.
bool StripHostedControls(const DLGTEMPLATE* in, size_t size, std::vector<BYTE>& out, WORD* id,
                         RECT* rect) {
  const BYTE* base = reinterpret_cast<const BYTE*>(in);
  if (reinterpret_cast<const WORD*>(base)[1] == 0xFFFF) return false;  // extended: not needed here
  const WORD* p = reinterpret_cast<const WORD*>(base + sizeof(DLGTEMPLATE));
  p = SkipSzOrOrd(p);  // menu
  p = SkipSzOrOrd(p);  // class
  p = SkipSzOrOrd(p);  // title
  if (in->style & DS_SETFONT) p = SkipSzOrOrd(p + 1);
  const BYTE* item = AlignDword(reinterpret_cast<const BYTE*>(p), base);
  out.assign(base, item);
  WORD kept = 0;
  for (WORD i = 0; i < in->cdit; ++i) {
    const auto* t = reinterpret_cast<const DLGITEMTEMPLATE*>(item);
    const WORD* cls = reinterpret_cast<const WORD*>(item + sizeof(DLGITEMTEMPLATE));
    const WORD* title = SkipSzOrOrd(cls);
    const WORD* extra = SkipSzOrOrd(title);
    const BYTE* end = reinterpret_cast<const BYTE*>(extra + 1) + *extra;
    const bool hosted = cls[0] == L'{';
    if (hosted) {
      *id = t->id;
      SetRect(rect, t->x, t->y, t->x + t->cx, t->y + t->cy);
    } else {
      while (out.size() % 4) out.push_back(0);
      out.insert(out.end(), item, end);
      ++kept;
    }
    item = AlignDword(end, base);
    if (static_cast<size_t>(item - base) > size) return false;
  }
  reinterpret_cast<DLGTEMPLATE*>(out.data())->cdit = kept;
  return true;
}

INT_PTR CALLBACK PlainDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

struct PlainPage {
  HWND dialog = nullptr;
  IOleObject* control = nullptr;
};

PlainPage CreatePlain(HINSTANCE module, const std::vector<BYTE>& tmpl, WORD, const RECT& dlu,
                      const std::vector<BYTE>& startup, HWND view) {
  PlainPage page;
  page.dialog = CreateDialogIndirectParamA(
      module, reinterpret_cast<const DLGTEMPLATE*>(tmpl.data()), view, PlainDialogProc, 0);
  RECT r = dlu;
  MapDialogRect(page.dialog, &r);
  if (SUCCEEDED(CoCreateInstance(CLSID_ControlLoopSettings, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_IOleObject, reinterpret_cast<void**>(&page.control)))) {
    IPersistStreamInit* persist = nullptr;
    if (SUCCEEDED(page.control->QueryInterface(IID_IPersistStreamInit,
                                               reinterpret_cast<void**>(&persist)))) {
      IStream* stream = nullptr;
      CreateStreamOnHGlobal(nullptr, TRUE, &stream);
      stream->Write(startup.data(), static_cast<ULONG>(startup.size()), nullptr);
      LARGE_INTEGER zero = {};
      stream->Seek(zero, STREAM_SEEK_SET, nullptr);
      persist->Load(stream);
      stream->Release();
      persist->Release();
    }
    page.control->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, nullptr, 0, page.dialog, &r);
  }
  return page;
}

void DestroyPlain(PlainPage& page) {
  if (page.control) {
    page.control->Close(OLECLOSE_NOSAVE);
    page.control->Release();
  }
  DestroyWindow(page.dialog);
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(5, atoi(argv[1])) : 200;
  OleInitialize(nullptr);
  INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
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
  WORD controlId = 0;
  RECT controlRect = {};
  if (!StripHostedControls(static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(module, res))),
                           SizeofResource(module, res), plainTemplate, &controlId, &controlRect)) {
    std::printf("template 382 could not be read\n");
    return 1;
  }
  const BYTE* entry = static_cast<const BYTE*>(LockResource(LoadResource(module, data)));
  const std::vector<BYTE> startup(entry + 8, entry + 8 + 16);

  {
    // Both sides must really show the page with its control.
    CControlLoop probe(view);
    if (!probe.Create(CControlLoop::IDD, view) || SimControls_LiveCount() != 1) {
      std::printf("the control-loop page could not be created with its control\n");
      return 1;
    }
    probe.DestroyWindow();
    PlainPage p = CreatePlain(module, plainTemplate, controlId, controlRect, startup, viewWindow);
    const bool ok = p.dialog && p.control && SimControls_LiveCount() == 1;
    DestroyPlain(p);
    if (!ok) {
      std::printf("the plain dialog could not be created with its control\n");
      return 1;
    }
  }

  std::vector<double> page, plain;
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
      PumpPending();
      delete p;
    }
    double t1 = Now();
    {
      PlainPage p = CreatePlain(module, plainTemplate, controlId, controlRect, startup, viewWindow);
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
    CWnd::DeleteTempMap();
  }
  const double a = Median(page) * 1e3, b = Median(plain) * 1e3;
  std::printf("control-loop page: median %.3f ms over %d runs\n", a, repetitions);
  std::printf("plain Win32 dialog with the same control: median %.3f ms\n", b);
  std::printf("ratio page / plain: %.2f\n", a / b);
  viewObject.Detach();
  DestroyWindow(frame);
  SimControls_RevokeAll();
  OleUninitialize();
  return 0;
}
