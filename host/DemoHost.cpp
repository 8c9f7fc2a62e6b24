// The demo host: loads VOMotionConfig.dll as the host application does and
// shows its pages against the simulated board.
//
//   VODemoHost.exe                  interactive
//   VODemoHost.exe --check          opens every page once, checks what it
//                                   told its control, prints, exits
//   VODemoHost.exe --gallery DIR    opens every page, lets it paint and
//                                   writes a screenshot of the host window
//                                   per page (BMP) into DIR
#include <afxwin.h>
#include <commctrl.h>
#include <ole2.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Gallery.h"
#include "MainFrame.h"
#include "HostPump.h"
#include "HostSim.h"

namespace {

// The host's string-table modules: the pages find them by name.
void LoadStringModules() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path);
  // Keeps the trailing backslash: "C:\demo\VODemoHost.exe" becomes "C:\demo\", so a bare file name
  // can be appended. The full path also suits LOAD_WITH_ALTERED_SEARCH_PATH, which is meant for
  // absolute paths.
  folder.erase(folder.rfind('\\') + 1);
  for (const char* name : {"VOMotionUI.orx", "VOMCInteractive.orx"})
    if (!LoadLibraryExA((folder + name).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH))
      std::printf("host: %s not loaded\n", name);
}

// InitInstance does the work of a check or gallery run itself and returns FALSE, which makes MFC
// skip its message loop and go straight to ExitInstance. Those runs therefore have to pump
// messages themselves with PumpFor. Only the interactive run returns TRUE and enters MFC's loop.
class CDemoApp : public CWinApp {
public:
  CDemoApp() : CWinApp("VO-Motion Demo Host") {}

  BOOL InitInstance() override {
    std::string args = m_lpCmdLine ? m_lpCmdLine : "";
    OleInitialize(nullptr);
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    AfxEnableControlContainer();
    RegisterSimulatedControls();
    SetUpSimulatedBoards();
    LoadStringModules();

    frame_ = new CMainFrame;
    if (!frame_->CreateFrame()) return FALSE;
    m_pMainWnd = frame_;
    frame_->ShowWindow(SW_SHOW);
    frame_->UpdateWindow();

    if (args.rfind("--check", 0) == 0) {
      frame_->SetCheckRun(true);
      exitCode_ = RunCheck();
      frame_->DestroyWindow();
      return FALSE;
    }
    if (args.rfind("--gallery", 0) == 0) {
      // "--gallery" is 9 characters and a space follows, so the folder starts at index 10. With
      // nothing after it the current directory is used.
      std::string folder = args.size() > 10 ? args.substr(10) : std::string(".");
      // A quoted folder loses its first and last characters, so the closing quote must be the end
      // of the command line.
      if (!folder.empty() && folder.front() == '"') folder = folder.substr(1, folder.size() - 2);
      frame_->SetGalleryRun(true);
      exitCode_ = RunGallery(folder);
      frame_->DestroyWindow();
      return FALSE;
    }
    return TRUE;
  }

  // MFC uses this return value as the process exit code, so the base class's own result is dropped
  // in favour of the run's. The controls are revoked while OLE is still initialized.
  int ExitInstance() override {
    RevokeSimulatedControls();
    OleUninitialize();
    CWinApp::ExitInstance();
    return exitCode_;
  }

private:
  // Returns 1 if a page reported a problem, else 0. An item whose page does not open is skipped
  // and does not count as a failure.
  int RunCheck() {
    int failures = 0;
    bool any = false;
    for (size_t i = 0; i < frame_->items().size(); ++i) {
      const auto& item = frame_->items()[i];
      // One of each kind: the first board, and its first axis.
      bool first = true;
      // An item is skipped when an earlier one has the same kind. The kind is an index into
      // kPageKinds, not a label, so the board and axis rows that are both called "General
      // Information" are each visited.
      for (size_t j = 0; j < i; ++j)
        if (frame_->items()[j].kind == item.kind) first = false;
      if (!first) continue;
      HostedPage* page = frame_->Open(i);
      PumpFor(100);
      if (!page) continue;
      any = true;
      const std::string problem = page->Check();
      std::printf("check: %s (board %lu, axis %lu): %s\n", kPageKinds[item.kind].label, item.board,
                  item.axis, problem.empty() ? "ok" : problem.c_str());
      if (!problem.empty()) ++failures;
    }
    if (!any) std::printf("check: no page to show yet\n");
    std::fflush(stdout);
    return failures ? 1 : 0;
  }

  int RunGallery(const std::string& folder) {
    int failures = 0;
    int n = 0;
    for (size_t i = 0; i < frame_->items().size(); ++i) {
      const auto& item = frame_->items()[i];
      bool first = true;
      for (size_t j = 0; j < i; ++j)
        if (frame_->items()[j].kind == item.kind) first = false;
      if (!first) continue;
      // Selecting the tree item stands in for a user's click; the page is then read back through
      // current() instead of being opened directly as in RunCheck.
      TreeView_SelectItem(GetDlgItem(frame_->GetSafeHwnd(), 100),
                          static_cast<HTREEITEM>(item.treeItem));
      HostedPage* page = frame_->current();
      if (!page) continue;
      for (int shot = 0; shot < page->Shots(); ++shot) {
        const std::string state = page->PrepareShot(shot);
        char name[128];
        // The number runs on across pages and shots, which keeps file names distinct even where
        // labels repeat.
        std::snprintf(name, sizeof name, "%02d-%s%s%s", ++n, kPageKinds[item.kind].label,
                      state.empty() ? "" : "-", state.c_str());
        // A slash in a label would otherwise be read as a folder: "03-I/O Range" becomes
        // "03-I_O_Range".
        for (char* p = name; *p; ++p)
          if (*p == ' ' || *p == '/' || *p == '\\') *p = '_';
        // Shoot may return without calling back, as the Memory Manager page does when it finds no
        // RAM program row. The flag turns that into a counted failure.
        bool captured = false;
        page->Shoot(shot, [&] {
          captured = true;
          frame_->RedrawWindow(nullptr, nullptr,
                               RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
          PumpFor(400);
          std::string problem;
          if (!CaptureWindow(frame_->GetSafeHwnd(), folder + "\\" + name + ".bmp", problem)) {
            std::printf("gallery: %s: %s\n", name, problem.c_str());
            ++failures;
          } else {
            RECT r;
            frame_->GetWindowRect(&r);
            std::printf("gallery: %s.bmp %ldx%ld\n", name, r.right - r.left, r.bottom - r.top);
          }
        });
        if (!captured) {
          std::printf("gallery: %s: no picture taken\n", name);
          ++failures;
        }
      }
    }
    std::fflush(stdout);
    return failures ? 1 : 0;
  }

  CMainFrame* frame_ = nullptr;
  // Held here because InitInstance can only return a BOOL; ExitInstance hands it on.
  int exitCode_ = 0;
};

// MFC needs the application object to exist before its WinMain runs, hence a global.
CDemoApp theApp;

}  // namespace
