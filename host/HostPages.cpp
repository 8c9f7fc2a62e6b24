#include "HostPages.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "ADCSettingsDlg.h"
#include "AxisConfigurationDlg.h"
#include "AxisSettingsDlg.h"
#include "BPandHSCSettingsDlg.h"
#include "BriscaDriver.h"
#include "CANopenSettings.h"
#include "CenterDlg.h"
#include "ChangeResource.h"
#include "ChangeSettings.h"
#include "CommStatus.h"
#include "CommStatus_ids.h"
#include "ControlLoop.h"
#include "CoordinateSpaceDlg.h"
#include "CoordinateSpace_ids.h"
#include "DigitalIOSettingsDlg.h"
#include "EncoderSettingsDlg.h"
#include "ErrorDlg.h"
#include "FindReferenceSettingsDlg.h"
#include "ForwardLimitDlg.h"
#include "GearingDlg.h"
#include "GeneralPropPage.h"
#include "HomeDlg.h"
#include "HostModal.h"
#include "HostPump.h"
#include "IOMappingDlg.h"
#include "IndexDlg.h"
#include "InitializeProgress.h"
#include "InitializeProgress_ids.h"
#include "InitializationPropertiesDlg.h"
#include "LogicalSettingsDlg.h"
#include "MemoryUsageDlg.h"
#include "MemoryUsage_ids.h"
#include "MenuProbe.h"
#include "MiscAxisSettings.h"
#include "ModalScript.h"
#include "PWMSettingsDlg.h"
#include "ProgressDialog.h"
#include "ReverseLimit.h"
#include "StictionSettingsDlg.h"
#include "SettingsGroupTraits.h"
#include "SettingsGroup_ids.h"
#include "SettingsPages_ids.h"
#include "SignalRoutingDlg.h"
#include "SignalRouting_ids.h"
#include "SinusoidalCommutationDlg.h"
#include "StepperSettingsDlg.h"
#include "TrajSettingsDlg.h"
#include "TrajSettingsDlg2.h"
#include "sim_controls.h"
#include "sim_driver.h"

namespace {

// What a settings-group page's hosted control must have been given.
struct GroupCheck {
  int control;         // its id in the page
  bool index;          // the page puts the index to it
  long findType = -1;  // the find type it was told (-1: not a find page)
};

// What the page's hosted control was given, against what the host set:
// empty when they agree.
std::string CheckControl(CWnd* page, const GroupCheck& check, const PageContext& at,
                         unsigned long index) {
  const int instance = SimControls_FindInstance(page->GetSafeHwnd(), check.control);
  SimControlInfo info = {};
  if (!instance || !SimControls_GetInfo(instance, &info)) return "the page has no hosted control";
  std::string problems;
  auto add = [&](const std::string& problem) {
    problems += (problems.empty() ? "" : "; ") + problem;
  };
  auto compare = [&](const char* what, int set, long got, unsigned long expected) {
    if (!set)
      add(std::string(what) + " not set");
    else if (static_cast<unsigned long>(got) != expected)
      add(std::string(what) + " " + std::to_string(got) + ", expected " + std::to_string(expected));
  };
  compare("board", info.boardSet, info.board, at.board);
  compare("axis", info.axisSet, info.axis, at.axis);
  if (check.index) compare("index", info.indexSet, info.index, index);
  if (check.findType >= 0) {
    const std::string put = "put 17 FindType(" + std::to_string(check.findType) + ")";
    if (SimControls_CountCalls(instance, put.c_str()) == 0) add(put + " missing");
  }
  return problems;
}

// A settings-group page as the host drives it: constructed, created in the
// view, the callback set, then the coordinates (the find pages learn their
// find type from the board, so the board comes after the window).
template <class Page>
class GroupPage : public HostedPage {
public:
  GroupPage(const PageContext& at, const GroupCheck& check)
      : at_(at), check_(check), page_(at.view) {
    page_.Create(Page::IDD, at.view);
    page_.SetCallbackFunction(reinterpret_cast<void*>(at.callback), at.callbackContext);
    page_.SetBoardID(at.board);
    page_.SetAxisNumber(at.axis);
    SetThirdCoordinate(page_, kIndex);
  }
  CWnd* Window() override { return &page_; }
  void Apply(unsigned long flag) override { ApplyChanges(page_, flag); }
  void Refresh() override { page_.Refresh(); }
  void ResetToDefaults() override { page_.ResetToDefaults(); }
  std::string Check() override { return CheckControl(&page_, check_, at_, kIndex); }

private:
  static constexpr unsigned long kIndex = 1;
  PageContext at_;
  GroupCheck check_;
  Page page_;
};

// What a board page's hosted control `ctrlId` was given, against the host's
// board and the template's start-up data: empty when they agree.
std::string CheckBoardControl(CWnd* page, int ctrlId, unsigned long board,
                              unsigned long extentX, unsigned long extentY) {
  const int instance = SimControls_FindInstance(page->GetSafeHwnd(), ctrlId);
  SimControlInfo info = {};
  if (!instance || !SimControls_GetInfo(instance, &info)) return "the page has no hosted control";
  char line[160];
  if (!info.boardSet) return "board not set";
  if (static_cast<unsigned long>(info.board) != board) {
    std::snprintf(line, sizeof line, "board %ld, expected %lu", info.board, board);
    return line;
  }
  const unsigned long words[4] = {0, 768, extentX, extentY};
  if (info.startupSize != sizeof words || std::memcmp(info.startupWords, words, sizeof words)) {
    std::snprintf(line, sizeof line,
                  "start-up data of %lu bytes: %lu, %lu, %lu, %lu, expected 0, 768, %lu, %lu",
                  info.startupSize, info.startupWords[0], info.startupWords[1],
                  info.startupWords[2], info.startupWords[3], extentX, extentY);
    return line;
  }
  return std::string();
}

class SignalRoutingPage : public HostedPage {
public:
  explicit SignalRoutingPage(const PageContext& at) : at_(at), page_(at.view) {
    page_.Create(CSignalRoutingDlg::IDD, at.view);
    page_.SetBoardID(static_cast<unsigned char>(at.board));
  }
  CWnd* Window() override { return &page_; }
  void Apply(unsigned long) override { page_.OnApplyChanges(); }
  void Refresh() override { page_.Refresh(); }
  void ResetToDefaults() override { page_.ResetToDefaults(); }
  void Add() override { page_.AddSignalRouting(); }
  std::string Check() override {
    return CheckBoardControl(&page_, IDC_SIGNAL_ROUTING_CONTROL, at_.board, 5080, 3863);
  }

private:
  PageContext at_;
  CSignalRoutingDlg page_;
};

// The coordinate-space page lets a failed control call out as the class
// library's exception: the host catches it around each call and logs it.
// Uncaught it would end at the edge of the button's window procedure.
class CoordinateSpacePage : public HostedPage {
public:
  explicit CoordinateSpacePage(const PageContext& at) : at_(at), page_(at.view) {
    page_.Create(CCoordinateSpaceDlg::IDD, at.view);
    page_.SetBoardID(static_cast<unsigned char>(at.board));
  }
  CWnd* Window() override { return &page_; }
  void Apply(unsigned long) override { Caught("Apply", [&] { page_.OnApplyChanges(); }); }
  void Refresh() override { Caught("Refresh", [&] { page_.Refresh(); }); }
  void ResetToDefaults() override { Caught("Reset", [&] { page_.ResetToDefaults(); }); }
  void Add() override { Caught("Add", [&] { page_.AddAxisToCoordinateSpace(); }); }
  std::string Check() override {
    std::string problem =
        CheckBoardControl(&page_, IDC_COORDINATE_SPACE_CONTROL, at_.board, 5874, 5980);
    if (!problem.empty()) return problem;
    // The control's Apply fails once: the host catches what the page lets out.
    SimControls_FailDispid(
        SimControls_FindInstance(page_.GetSafeHwnd(), IDC_COORDINATE_SPACE_CONTROL), nullptr, 2,
        DISP_E_EXCEPTION, 1);
    const int before = caught_;
    Apply(1);
    return caught_ == before + 1 ? std::string() : "the failed Apply was not caught";
  }

private:
  template <class F>
  void Caught(const char* operation, F&& call) {
    try {
      call();
    } catch (CException* e) {
      char text[256] = {};
      if (!e->GetErrorMessage(text, sizeof text)) std::strcpy(text, "no description");
      e->Delete();
      ++caught_;
      at_.log(std::string("Coordinate Space: ") + operation + " failed: " + text);
    }
  }

  PageContext at_;
  CCoordinateSpaceDlg page_;
  int caught_ = 0;
};

// The tree of a tree view as indented lines, one per item.
void TreeLines(HWND tree, HTREEITEM first, int depth, std::vector<std::string>& lines) {
  for (HTREEITEM item = first; item; item = TreeView_GetNextSibling(tree, item)) {
    char text[256] = {};
    TVITEMA tv = {};
    tv.mask = TVIF_TEXT | TVIF_HANDLE;
    tv.hItem = item;
    tv.pszText = text;
    tv.cchTextMax = sizeof text;
    ::SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
    lines.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') + text);
    TreeLines(tree, TreeView_GetChild(tree, item), depth + 1, lines);
  }
}

class FindSequencePage : public HostedPage {
public:
  explicit FindSequencePage(const PageContext& at) : at_(at), page_(at.view) {
    page_.Create(FindReferenceSettingsDlg::IDD, at.view);
    page_.SetBoardID(at.board);
  }
  CWnd* Window() override { return &page_; }
  void Apply(unsigned long) override {
    char line[96];
    std::snprintf(line, sizeof line, "Find Sequence: CommitToConfiguration returned 0x%08lX",
                  static_cast<unsigned long>(page_.CommitToConfiguration()));
    at_.log(line);
  }
  void Refresh() override { page_.Refresh(); }
  void ResetToDefaults() override { page_.ResetToDefaults(); }
  void Add() override { page_.AddReference(); }
  // Board 1 holds the host's seeded sequence.
  std::string Check() override {
    if (at_.board != 1) return std::string();
    static const char* const expected[] = {"Phase 1",         "  Home Axis 1",
                                           "  Home Axis 2",   "Phase 2",
                                           "  Index Axis 1",  "  Center Axis 3",
                                           "Phase 3",         "  Forward Limit Axis 4",
                                           "Phase 4"};
    std::vector<std::string> lines;
    HWND tree = ::GetDlgItem(page_.GetSafeHwnd(), 1410);
    TreeLines(tree, TreeView_GetRoot(tree), 0, lines);
    if (lines == std::vector<std::string>(std::begin(expected), std::end(expected)))
      return std::string();
    std::string shown;
    for (const std::string& l : lines) shown += (shown.empty() ? "" : " | ") + l;
    return "the tree reads: " + shown;
  }

private:
  PageContext at_;
  FindReferenceSettingsDlg page_;
};

// "Communication Status" on a board. Interactively the host scripts board
// 1: once a second it queues the next register and move-complete word, so
// the lamps, the edit and the message line change while a person watches;
// once the board has been reset the power-up bit stays clear. The gallery
// shows a watchdog reset.
class CommStatusPage : public HostedPage {
public:
  explicit CommStatusPage(const PageContext& at) : at_(at), page_(at.view) {
    const int board = static_cast<int>(at.board);
    if (at.gallery) {
      SimDriver_SetCsr(board, 0x21);
      SimDriver_SetMcs(board, 0x20);
    } else if (board == 1) {
      scripter_ = std::thread([this] { Script(); });
    }
    page_.m_BoardID = static_cast<long>(at.board);
    page_.SetCallbackFunction(reinterpret_cast<void*>(at.callback), at.callbackContext);
    page_.Create(CCommStatus::IDD, at.view);
  }
  ~CommStatusPage() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    if (scripter_.joinable()) scripter_.join();
  }
  CWnd* Window() override { return &page_; }
  std::string Check() override {
    HWND page = page_.GetSafeHwnd();
    if (!page) return "the page could not be created";
    // The first poll comes 100 ms after creation.
    PumpUntil([page] { return Text(page, IDC_MCSREGISTER).rfind("0x", 0) == 0; }, 2000);
    const std::string edit = Text(page, IDC_MCSREGISTER);
    if (edit.rfind("0x", 0) != 0) return "the move-complete edit reads \"" + edit + "\"";
    for (int id = IDC_LAMP_READY; id <= IDC_LAMP_HARDWARE; ++id) {
      const int instance = SimControls_FindInstance(page, id);
      if (!instance) return "lamp " + std::to_string(id) + " is missing";
      if (SimControls_CountCalls(instance, "put 2 Value(") == 0)
        return "lamp " + std::to_string(id) + " got no put";
    }
    return std::string();
  }
  std::string PrepareShot(int) override {
    HWND page = page_.GetSafeHwnd();
    PumpUntil([page] { return !Text(page, IDC_MESSAGE_LINE).empty(); }, 2000);
    return std::string();
  }

private:
  static std::string Text(HWND page, int id) {
    char text[256] = {};
    ::GetDlgItemTextA(page, id, text, sizeof text);
    return text;
  }

  void Script() {
    struct State {
      unsigned short csr, mcs;
    };
    static const State states[] = {
        {0x01, 0x0000}, {0x09, 0x0001}, {0x21, 0x0020}, {0x23, 0x0002},
        {0x29, 0x0008}, {0x61, 0x0040}, {0xA1, 0x0080}, {0x11, 0x001F},
    };
    bool reset = false;
    int scanned = 0;
    for (size_t n = 0;; ++n) {
      // A reset clears the power-up bit for good.
      for (const int count = SimDriver_CallCount(); scanned < count; ++scanned) {
        SimCall call;
        if (SimDriver_GetCall(scanned, &call) &&
            std::strcmp(call.text, "brisca_reset_2629(1)") == 0)
          reset = true;
      }
      const State& s = states[n % (sizeof states / sizeof states[0])];
      const unsigned short csr = reset ? static_cast<unsigned short>(s.csr & ~0x20) : s.csr;
      SimDriver_QueueCsr(1, &csr, 1);
      SimDriver_QueueMcs(1, &s.mcs, 1);
      std::unique_lock<std::mutex> lock(mutex_);
      if (wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stop_; })) return;
    }
  }

  PageContext at_;
  CCommStatus page_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread scripter_;
};

// "Initialize" on a board: the modeless progress dialog, over a simulated
// initialization of a few steps. Interactively the simulated driver takes a
// step every few hundred milliseconds; in the gallery the host releases the
// steps itself, to show the dialog running and done.
class InitializePage : public HostedPage {
public:
  explicit InitializePage(const PageContext& at) : at_(at) {
    static const SimInitStep steps[] = {{1, 4}, {2, 4}, {3, 4}, {4, 4}};
    SimDriver_SetInitScript(static_cast<int>(at.board), steps, 4, 0, 0);
    auto* dialog = new InitializeProgress(at.frame);  // deletes itself with its window
    if (!dialog->Create(IDD_INITIALIZE_PROGRESS, at.frame)) {
      delete dialog;
      return;
    }
    window_ = dialog->GetSafeHwnd();
    dialog->ShowWindow(SW_SHOW);
    result_ = dialog->InitializeController(static_cast<unsigned char>(at.board));
    if (!at.gallery) releaser_ = std::thread([this] { ReleaseSteps(); });
  }
  ~InitializePage() override {
    stop_ = true;
    if (releaser_.joinable()) releaser_.join();
    // Let a run still blocked in the driver end before the window goes.
    while (SimDriver_InitRunning(static_cast<int>(at_.board)) &&
           SimDriver_WaitInitWaiting(static_cast<int>(at_.board), 100))
      SimDriver_ReleaseInitStep(static_cast<int>(at_.board));
    if (window_ && IsWindow(window_)) ::DestroyWindow(window_);
  }
  CWnd* Window() override { return nullptr; }  // a popup of its own, not in the view
  std::string Check() override {
    if (!window_) return "the dialog could not be created";
    return result_ == 0 ? std::string() : "InitializeController returned " + std::to_string(result_);
  }
  int Shots() override { return 2; }
  std::string PrepareShot(int shot) override {
    const int board = static_cast<int>(at_.board);
    if (shot == 0) {
      // Two of the four steps: the bar half way.
      for (int i = 0; i < 2; ++i)
        if (SimDriver_WaitInitWaiting(board, 2000)) SimDriver_ReleaseInitStep(board);
      PumpFor(300);
      return "running";
    }
    while (SimDriver_InitRunning(board) && SimDriver_WaitInitWaiting(board, 2000))
      SimDriver_ReleaseInitStep(board);
    PumpUntil([board] { return !SimDriver_InitRunning(board); }, 3000);
    PumpFor(300);
    return "done";
  }

private:
  void ReleaseSteps() {
    const int board = static_cast<int>(at_.board);
    // The worker may not have reached the driver yet.
    if (!SimDriver_WaitInitWaiting(board, 2000)) return;
    while (!stop_ && SimDriver_InitRunning(board)) {
      Sleep(400);
      if (SimDriver_WaitInitWaiting(board, 100)) SimDriver_ReleaseInitStep(board);
    }
  }

  PageContext at_;
  HWND window_ = nullptr;
  unsigned long result_ = 0;
  std::atomic<bool> stop_{false};
  std::thread releaser_;
};

// "General Information" on a board or an axis: the host sets the
// coordinates before it creates the page.
class GeneralInformationPage : public HostedPage {
public:
  explicit GeneralInformationPage(const PageContext& at) : at_(at), page_(at.view) {
    page_.SetBoardID(at.board);
    if (at.axis) page_.SetAxisNumber(at.axis);
    page_.Create(CGeneralPropPage::IDD, at.view);
  }
  CWnd* Window() override { return &page_; }
  void Refresh() override { page_.RefreshView(); }
  std::string Check() override {
    const HWND list = ::GetDlgItem(page_.GetSafeHwnd(), 1208);
    const LRESULT rows = list ? ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) : 0;
    if (rows >= 10) return std::string();
    return "the list has " + std::to_string(rows) + " rows";
  }
  std::string PrepareShot(int) override { return at_.axis ? "axis" : ""; }

private:
  PageContext at_;
  CGeneralPropPage page_;
};

// "Memory Manager" on a board: the host sets the board before it creates the
// page. Board 1's objects are seeded with the simulated boards. The second
// shot opens the description dialog as a user would: a right click on a RAM
// program, then Edit Object Description.
class MemoryManagerPage : public HostedPage {
public:
  explicit MemoryManagerPage(const PageContext& at) : page_(at.view) {
    // The communication status shot leaves the board in a power-up reset.
    if (at.gallery) SimDriver_SetCsr(static_cast<int>(at.board), 0x01);
    page_.SetBoardID(static_cast<unsigned char>(at.board));
    page_.Create(CMemoryUsageDlg::IDD, at.view);
  }
  CWnd* Window() override { return &page_; }
  void Refresh() override { page_.RefreshView(); }
  std::string Check() override {
    const LRESULT rows = ::SendMessageA(List(), LVM_GETITEMCOUNT, 0, 0);
    return rows > 0 ? std::string() : "the memory list is empty";
  }
  int Shots() override { return 2; }
  std::string PrepareShot(int shot) override {
    return shot == 0 ? std::string() : "Edit Object Description";
  }
  void Shoot(int shot, const std::function<void()>& capture) override {
    if (shot == 0) return capture();
    const int row = RamProgramRow();
    if (row < 0) return;
    {
      MenuProbe menu;  // ends the menu once it is up
      SendRowRightClick(List(), row);
    }
    RunInsideNextModal(IDCANCEL, [&](HWND) { capture(); }, [this] {
      ::SendMessageA(page_.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(ID_MEMORY_EDIT_DESCRIPTION, 0), 0);
    });
  }

private:
  HWND List() { return ::GetDlgItem(page_.GetSafeHwnd(), 1208); }
  int RamProgramRow() {
    const int count = static_cast<int>(::SendMessageA(List(), LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row)
      if (ItemText(row, 0) == "Program" && ItemText(row, 2).rfind("RAM[0x", 0) == 0) return row;
    return -1;
  }
  std::string ItemText(int row, int column) {
    char text[256] = {};
    LVITEMA item = {};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ::SendMessageA(List(), LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
  }

  CMemoryUsageDlg page_;
};

std::string DialogItemText(HWND dialog, int id) {
  char text[512] = {};
  ::GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

std::string WindowText(HWND window) {
  char text[512] = {};
  ::GetWindowTextA(window, text, sizeof text);
  return text;
}

// "CAN Settings" on a Lumera target: the page reads the target's settings
// file on a worker; Apply saves it back, Refresh reads it again.
class CanSettingsPage : public HostedPage {
public:
  explicit CanSettingsPage(const PageContext& at) : page_(at.view) {
    page_.m_BoardID = static_cast<long>(at.board);
    page_.SetCallbackFunction(reinterpret_cast<void*>(at.callback), at.callbackContext);
    page_.Create(CCANopenSettings::IDD, at.view);
  }
  CWnd* Window() override { return &page_; }
  void Apply(unsigned long) override { page_.SaveToController(); }
  void Refresh() override { page_.RefreshFromController(); }
  std::string Check() override {
    if (!WaitShown()) return "the settings file's values were not shown";
    const HWND page = page_.GetSafeHwnd();
    const std::string shown = ComboText(page, 1523) + ", " +
                              (::IsDlgButtonChecked(page, 1524) == BST_CHECKED ? "Yes" : "No") +
                              ", " + ComboText(page, 1526);
    return shown == "125 KBits, Yes, CAN3" ? std::string() : "shows " + shown;
  }
  std::string PrepareShot(int) override {
    WaitShown();
    return std::string();
  }

private:
  static std::string ComboText(HWND page, int id) {
    const HWND list = ::GetDlgItem(page, id);
    const LRESULT item = ::SendMessageA(list, CB_GETCURSEL, 0, 0);
    if (item == CB_ERR) return "(none)";
    char text[128] = {};
    ::SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text));
    return text;
  }
  // The lists are enabled once the values read are shown.
  bool WaitShown() {
    return PumpUntil([this] { return ::IsWindowEnabled(::GetDlgItem(page_.GetSafeHwnd(), 1523)); },
                     5000);
  }

  CCANopenSettings page_;
};

// A modal dialog as a page: a person gets it when the item is selected; the
// check run looks at it, and the gallery takes its picture, from inside its
// loop. Each run gets a dialog of its own from Make.
template <class Dialog>
class ModalDialogPage : public HostedPage {
public:
  CWnd* Window() override { return nullptr; }
  std::string Check() override {
    std::string problem;
    auto dialog = Make();
    const INT_PTR result =
        RunModalOnce(*dialog, end_, [&](HWND window) { problem = Look(window); });
    if (result != end_) return "DoModal returned " + std::to_string(result);
    return problem;
  }
  void Shoot(int, const std::function<void()>& capture) override {
    auto dialog = Make();
    RunModalOnce(*dialog, end_, [&](HWND) { capture(); });
  }

protected:
  // `end` ends the runs that nobody answers.
  ModalDialogPage(const PageContext& at, int end) : at_(at), end_(end) {}
  // For the derived constructor: runs the dialog when a person is there.
  void OpenForAPerson() {
    if (!at_.interactive) return;
    auto dialog = Make();
    Ran(*dialog, dialog->DoModal());
  }
  virtual std::unique_ptr<Dialog> Make() = 0;
  // Empty when the dialog shows what it should, else what is wrong.
  virtual std::string Look(HWND dialog) = 0;
  virtual void Ran(Dialog&, INT_PTR) {}

  PageContext at_;
  int end_;
};

// "Error Box": the box the host shows for a configuration error, run
// modally with a sample text.
class ErrorBoxPage : public ModalDialogPage<CErrorDlg> {
public:
  explicit ErrorBoxPage(const PageContext& at) : ModalDialogPage(at, IDOK) { OpenForAPerson(); }

private:
  static constexpr const char* kSample =
      "The settings could not be saved to the controller.  Check that the controller is "
      "connected and powered, then try again.";
  std::unique_ptr<CErrorDlg> Make() override {
    auto box = std::make_unique<CErrorDlg>(at_.frame);
    std::string text = kSample;
    box->SetErrorMessageText(&text[0], static_cast<unsigned long>(text.size() + 1));
    return box;
  }
  std::string Look(HWND dialog) override {
    const std::string shown = DialogItemText(dialog, 1385);
    const std::string caption = WindowText(dialog);
    if (shown != kSample) return "the box shows \"" + shown + "\"";
    return caption == "VO-Motion Configuration Error" ? std::string() : "captioned " + caption;
  }
};

// "I/O Range" (selection 0) and "Interrupt Request" (selection 1) of a
// board: the editor on the board's entries of the driver's resource tables.
template <unsigned short Selection>
class ResourceEditorPage : public ModalDialogPage<CChangeResource> {
public:
  explicit ResourceEditorPage(const PageContext& at) : ModalDialogPage(at, IDCANCEL) {
    OpenForAPerson();
  }

private:
  std::unique_ptr<CChangeResource> Make() override {
    ReadResources();
    auto editor = std::make_unique<CChangeResource>(at_.frame);
    editor->SetSelection(Selection);
    editor->SetBoardID(static_cast<unsigned char>(at_.board));
    editor->SetResources(address_, interrupt_);
    return editor;
  }
  std::string Look(HWND dialog) override {
    char expected[32] = "";
    if (Selection == 0)
      std::snprintf(expected, sizeof expected, "%lX - %lX", address_, address_ + 7);
    else if (interrupt_ != 0xBAD)
      std::snprintf(expected, sizeof expected, "%d", static_cast<int>(interrupt_));
    const std::string shown = DialogItemText(dialog, 1215);
    if (shown != expected) return "shows \"" + shown + "\" for \"" + expected + "\"";
    const std::string conflict = DialogItemText(dialog, 1218);
    return conflict.rfind("No Motion Control devices are conflicting", 0) == 0
               ? std::string()
               : "reports \"" + conflict + "\"";
  }
  void Ran(CChangeResource& editor, INT_PTR result) override {
    char line[160];
    if (result == IDOK) {
      unsigned long address = 0, interrupt = 0;
      editor.GetResources(&address, &interrupt);
      std::snprintf(line, sizeof line, "%s of board %lu: OK, address 0x%lX, interrupt %lu",
                    Selection == 0 ? "I/O range" : "interrupt request", at_.board, address,
                    interrupt);
    } else {
      std::snprintf(line, sizeof line, "%s of board %lu: DoModal returned %d",
                    Selection == 0 ? "I/O range" : "interrupt request", at_.board,
                    static_cast<int>(result));
    }
    at_.log(line);
  }
  void ReadResources() {
    unsigned long addresses[32] = {}, second[32] = {}, third[32] = {}, interrupts[32] = {};
    brisca_get_resource_information(addresses, second, third, interrupts, 32);
    const unsigned long index = at_.board >= 1 && at_.board <= 32 ? at_.board - 1 : 0;
    address_ = addresses[index];
    interrupt_ = interrupts[index];
  }

  unsigned long address_ = 0;
  unsigned long interrupt_ = 0xBAD;
};

// "Initialization Settings": the named-settings dialog, run modally over the
// host window; the host logs the code it closed with. The check run finds the
// seeded rows, then ends it; the gallery shoots it with its rows, and with the
// delete confirmation over it (answered "&No").
class ChangeSettingsPage : public HostedPage {
public:
  explicit ChangeSettingsPage(const PageContext& at) : at_(at) {
    if (!at.interactive) return;
    CChangeSettings dialog(at.frame);
    dialog.SetBoardID(at.board);
    const INT_PTR result = dialog.DoModal();
    at.log("Initialization Settings: DoModal returned " + std::to_string(result));
  }
  CWnd* Window() override { return nullptr; }
  std::string Check() override {
    std::vector<std::string> rows;
    CChangeSettings dialog(at_.frame);
    dialog.SetBoardID(at_.board);
    const INT_PTR result = RunModalOnce(dialog, IDC_DO_NOT_CHANGE, [&](HWND window) {
      const HWND list = ::GetDlgItem(window, 1288);
      for (int i = 0; i < ListView_GetItemCount(list); ++i) {
        char text[256] = {};
        ListView_GetItemText(list, i, 0, text, sizeof text);
        rows.push_back(text);
      }
    });
    if (result != 0) return "DoModal returned " + std::to_string(result);
    if (at_.board != 1) return std::string();
    const std::vector<std::string> seeded = {"Production", "Bench Test", "Default"};
    if (rows == seeded) return std::string();
    std::string shown;
    for (const std::string& row : rows) shown += (shown.empty() ? "" : " | ") + row;
    return "the list reads: " + shown;
  }
  int Shots() override { return 2; }
  std::string PrepareShot(int shot) override { return shot == 1 ? "confirm-delete" : ""; }
  void Shoot(int shot, const std::function<void()>& capture) override {
    CChangeSettings dialog(at_.frame);
    dialog.SetBoardID(at_.board);
    RunModalOnce(dialog, shot == 1 ? 0 : IDC_DO_NOT_CHANGE, [&](HWND window) {
      if (shot == 0) {
        capture();
        return;
      }
      // Marks "Bench Test" as a click does, then asks for its delete: the
      // confirmation is shot from inside its own loop and answered "&No".
      const HWND list = ::GetDlgItem(window, 1288);
      LVFINDINFOA find = {};
      find.flags = LVFI_STRING;
      find.psz = "Bench Test";
      const int row = static_cast<int>(
          ::SendMessageA(list, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
      ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      ListView_SetSelectionMark(list, row);
      ModalScript confirm(
          [&](HWND box) {
            ::UpdateWindow(box);
            PumpUntil([box] { return !::GetUpdateRect(box, nullptr, FALSE); }, 2000);
            capture();
          },
          IDC_CONFIRM_NO);
      ::SendMessageA(window, WM_COMMAND, MAKEWPARAM(32974, 0), 0);
      ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_DO_NOT_CHANGE, BN_CLICKED), 0);
    });
  }

private:
  static constexpr int IDC_DO_NOT_CHANGE = 1264;
  static constexpr int IDC_CONFIRM_NO = 1265;
  PageContext at_;
};

// "Progress Box": the box the host shows while it saves, created modeless
// with the demo's title; a host timer steps it until it is full, then
// destroys it. The gallery steps it half way itself.
class ProgressBoxPage : public HostedPage {
public:
  static constexpr unsigned long kTitleId = 40000;  // in VOMotionUI.orx
  static constexpr UINT_PTR kStepTimer = 1;

  explicit ProgressBoxPage(const PageContext& at) : box_(kTitleId, at.frame) {
    if (!box_.Create(375, at.frame)) return;
    box_.CenterWindow(at.frame);
    if (!at.gallery) {
      s_current = this;
      ::SetTimer(box_.GetSafeHwnd(), kStepTimer, 300, Step);
    }
  }
  ~ProgressBoxPage() override {
    if (s_current == this) s_current = nullptr;
    if (box_.GetSafeHwnd()) box_.DestroyWindow();
  }
  CWnd* Window() override { return nullptr; }  // a popup of its own
  std::string Check() override {
    if (!box_.GetSafeHwnd()) return "the box could not be created";
    const std::string title = WindowText(box_.GetSafeHwnd());
    return title == "Saving Settings to the Controller ..." ? std::string() : "titled " + title;
  }
  std::string PrepareShot(int) override {
    for (int i = 0; i < 5; ++i) box_.StepIt();
    return std::string();
  }

private:
  static void CALLBACK Step(HWND window, UINT, UINT_PTR id, DWORD) {
    ProgressBoxPage* self = s_current;
    if (!self || self->box_.GetSafeHwnd() != window) return;
    self->box_.StepIt();
    const HWND bar = ::GetDlgItem(window, 1289);
    if (::SendMessageA(bar, PBM_GETPOS, 0, 0) >= ::SendMessageA(bar, PBM_GETRANGE, FALSE, 0)) {
      ::KillTimer(window, id);
      self->box_.DestroyWindow();
    }
  }

  static ProgressBoxPage* s_current;
  CProgressDialog box_;
};

ProgressBoxPage* ProgressBoxPage::s_current = nullptr;

// What a settings page's board-type label reads, against the demo board's
// (type 8): empty when they agree.
std::string CheckBoardLabel(CWnd* page, int labelId) {
  const std::string text = DialogItemText(page->GetSafeHwnd(), labelId);
  if (text == "2635 Settings") return std::string();
  return "the board-type label reads \"" + text + "\", expected \"2635 Settings\"";
}

class SettingsTypePage : public HostedPage {
public:
  explicit SettingsTypePage(const PageContext& at) : page_(at.view) {
    page_.Create(CLogicalSettingsDlg::IDD, at.view);
    page_.SetCallbackFunction(reinterpret_cast<void*>(at.callback), at.callbackContext);
    page_.SetBoardID(at.board);
  }
  CWnd* Window() override { return &page_; }
  void Apply(unsigned long) override { page_.OnApplyChanges(); }
  std::string Check() override {
    return CheckBoardLabel(&page_, IDC_SETTINGS_TYPE_BOARD_LABEL);
  }
  // The commutation list of the servo choice, dropped down.
  std::string PrepareShot(int) override {
    ::SendDlgItemMessageA(page_.GetSafeHwnd(), IDC_SETTINGS_TYPE_COMMUTATION, CB_SHOWDROPDOWN,
                          TRUE, 0);
    return std::string();
  }

private:
  CLogicalSettingsDlg page_;
};

class InitializationGroupsPage : public HostedPage {
public:
  explicit InitializationGroupsPage(const PageContext& at) : page_(at.view) {
    page_.Create(InitializationPropertiesDlg::IDD, at.view);
    page_.SetCallbackFunction(reinterpret_cast<void*>(at.callback), at.callbackContext);
    page_.SetBoardID(at.board);
  }
  CWnd* Window() override { return &page_; }
  void Apply(unsigned long) override { page_.OnApplyChanges(); }
  void Refresh() override { page_.Refresh(); }
  void ResetToDefaults() override { page_.ResetToDefaults(); }
  std::string Check() override {
    std::string problem = CheckBoardLabel(&page_, IDC_INIT_BOARD_LABEL);
    if (!problem.empty()) return problem;
    // The seeded values of the demo board (the switch is off).
    static const struct {
      int box;
      UINT checked;
    } kSeeded[] = {
        {IDC_INIT_ALL_GROUPS, BST_UNCHECKED},   {IDC_INIT_MOTION_IO, BST_CHECKED},
        {IDC_INIT_TRAJECTORY, BST_CHECKED},     {IDC_INIT_FIND_REFERENCE, BST_CHECKED},
        {IDC_INIT_DIGITAL_IO, BST_CHECKED},     {IDC_INIT_GEARING, BST_UNCHECKED},
        {IDC_INIT_PWM, BST_CHECKED},            {IDC_INIT_ADC, BST_CHECKED},
        {IDC_INIT_IO_MAPPING, BST_CHECKED},     {IDC_INIT_COMPARE_CAPTURE, BST_CHECKED},
        {IDC_INIT_CONTROL_LOOP, BST_CHECKED},   {IDC_INIT_ENABLE_SHUTDOWN, BST_CHECKED},
        {IDC_INIT_STOP_PROGRAMS, BST_UNCHECKED}, {IDC_INIT_RUN_FIND_SEQUENCE, BST_CHECKED},
    };
    for (const auto& seeded : kSeeded) {
      const UINT shown = ::IsDlgButtonChecked(page_.GetSafeHwnd(), seeded.box);
      if (shown != seeded.checked)
        return "box " + std::to_string(seeded.box) + (shown ? " checked" : " unchecked") +
               ", seeded " + (seeded.checked ? "on" : "off");
    }
    return std::string();
  }

private:
  InitializationPropertiesDlg page_;
};

template <class Page>
std::unique_ptr<HostedPage> Open(const PageContext& at) {
  return std::make_unique<Page>(at);
}

// A settings-group page's row: its class and what its control must get.
template <class Page, int control, bool index, long findType = -1>
std::unique_ptr<HostedPage> OpenGroup(const PageContext& at) {
  return std::make_unique<GroupPage<Page>>(at, GroupCheck{control, index, findType});
}

}  // namespace

const PageKind kPageKinds[] = {
    {"Initialize", PageScope::Board, Open<InitializePage>},
    {"Signal Routing", PageScope::Board, Open<SignalRoutingPage>},
    {"Coordinate Space", PageScope::Board, Open<CoordinateSpacePage>},
    {"Communication Status", PageScope::Board, Open<CommStatusPage>},
    {"CAN Settings", PageScope::Board, Open<CanSettingsPage>, 3000},
    {"Error Box", PageScope::Board, Open<ErrorBoxPage>},
    {"Progress Box", PageScope::Board, Open<ProgressBoxPage>},
    {"Find Sequence", PageScope::Board, Open<FindSequencePage>},
    {"Initialization Settings", PageScope::Board, Open<ChangeSettingsPage>},
    {"Control Loop", PageScope::Axis, OpenGroup<CControlLoop, IDC_CONTROL_LOOP_CONTROL, true>},
    {"ADC", PageScope::Axis, OpenGroup<CADCSettingsDlg, IDC_ADC_CONTROL, true>},
    {"Breakpoint and High-Speed Capture", PageScope::Axis,
     OpenGroup<CBPandHSCSettingsDlg, IDC_BP_HSC_CONTROL, true>},
    {"Digital I/O", PageScope::Axis,
     OpenGroup<CDigitalIOSettingsDlg, IDC_DIGITAL_IO_CONTROL, true>},
    {"Encoder", PageScope::Axis, OpenGroup<CEncoderSettingsDlg, IDC_ENCODER_CONTROL, true>},
    {"PWM", PageScope::Axis, OpenGroup<CPWMSettingsDlg, IDC_PWM_CONTROL, true>},
    {"Static Friction Compensation", PageScope::Axis,
     OpenGroup<CStictionSettingsDlg, IDC_STICTION_CONTROL, true>},
    // The torque page never tells its control the index.
    {"Torque", PageScope::Axis, OpenGroup<CMiscAxisSettings, IDC_TORQUE_CONTROL, false>},
    {"Home", PageScope::Axis, OpenGroup<CHomeDlg, IDC_FIND_CONTROL, false, FIND_TYPE_HOME>},
    {"Index", PageScope::Axis, OpenGroup<CIndexDlg, IDC_FIND_CONTROL, false, FIND_TYPE_INDEX>},
    {"Forward Limit", PageScope::Axis,
     OpenGroup<CForwardLimitDlg, IDC_FIND_CONTROL, false, FIND_TYPE_FORWARD_LIMIT>},
    {"Reverse Limit", PageScope::Axis,
     OpenGroup<CReverseLimit, IDC_FIND_CONTROL, false, FIND_TYPE_REVERSE_LIMIT>},
    {"Center", PageScope::Axis, OpenGroup<CCenterDlg, IDC_FIND_CONTROL, false, FIND_TYPE_CENTER>},
    // No control of these is told the index or the resource number.
    {"Axis Configuration", PageScope::Axis,
     OpenGroup<CAxisConfigurationDlg, IDC_AXIS_CONFIGURATION_CONTROL, false>},
    {"Stepper", PageScope::Axis, OpenGroup<CStepperSettingsDlg, IDC_STEPPER_CONTROL, false>},
    {"Sinusoidal Commutation", PageScope::Axis,
     OpenGroup<CSinusoidalCommutationDlg, IDC_SINUSOIDAL_CONTROL, false>},
    {"Motion I/O", PageScope::Axis, OpenGroup<CAxisSettingsDlg, IDC_MOTION_IO_CONTROL, false>},
    {"Gearing", PageScope::Axis, OpenGroup<CGearingDlg, IDC_GEARING_CONTROL, false>},
    {"I/O Mapping", PageScope::Axis, OpenGroup<CIOMappingDlg, IDC_IO_MAPPING_CONTROL, false>},
    {"Trajectory", PageScope::Axis,
     OpenGroup<CTrajSettingsDlg2, IDC_TRAJECTORY_SETTINGS_CONTROL, false>},
    {"Move Constraints", PageScope::Axis,
     OpenGroup<CTrajSettingsDlg, IDC_MOVE_CONSTRAINTS_CONTROL, false>},
    {"Settings Type", PageScope::Board, Open<SettingsTypePage>},
    {"Initialization Groups", PageScope::Board, Open<InitializationGroupsPage>},
    {"General Information", PageScope::Board, Open<GeneralInformationPage>},
    {"General Information", PageScope::Axis, Open<GeneralInformationPage>},
    {"Memory Manager", PageScope::Board, Open<MemoryManagerPage>},
    {"I/O Range", PageScope::Board, Open<ResourceEditorPage<0>>},
    {"Interrupt Request", PageScope::Board, Open<ResourceEditorPage<1>>},
};
const size_t kPageKindCount = sizeof kPageKinds / sizeof kPageKinds[0];
