/*
 * Asks the driver which boards exist, lists their pages in a tree and keeps at most one page open
 * in the view. Creating the window builds the controls and fills the tree; each page entry there
 * carries its index in items_, which the selection handler passes to Open to create the page from
 * kPageKinds. The buttons act on the page held in page_ and do nothing without one. Pages report
 * through OnCallback or the log function they are given, and both end in Log.
 */
#include "MainFrame.h"

#include <commctrl.h>

#include <cstdio>

#include "sim_driver.h"

namespace {

// OnCreate numbers the buttons IDC_APPLY + i, so the last four values must stay consecutive and in
// the order of its labels: i = 2 gives 105, Reset to Defaults.
enum : UINT {
  IDC_TREE = 100,
  IDC_VIEW = 101,
  IDC_LOG = 102,
  IDC_APPLY = 103,
  IDC_REFRESH = 104,
  IDC_RESET = 105,
  IDC_ADD = 106,
};

const int kTreeWidth = 250;
const int kLogHeight = 130;
const int kButtonHeight = 26;
const unsigned long kAxesPerBoard = 4;

typedef long(__stdcall* BoardInfoFn)(unsigned char, unsigned long, unsigned long*);
typedef long(__stdcall* BoardNameFn)(unsigned char, char*, unsigned long*);

struct BoardEntry {
  unsigned long board;
  std::string name;
  unsigned long controllerClass;  // driver information 2080; 0 when unknown
};

// The host asks the driver which boards there are, as the real host does.
std::vector<BoardEntry> Boards() {
  std::vector<BoardEntry> boards;
  HMODULE driver = LoadLibraryA("Brisca32.dll");
  auto info = reinterpret_cast<BoardInfoFn>(
      reinterpret_cast<void*>(GetProcAddress(driver, "brisca_get_motion_board_info")));
  auto name = reinterpret_cast<BoardNameFn>(
      reinterpret_cast<void*>(GetProcAddress(driver, "brisca_get_motion_board_name")));
  if (!info || !name) return boards;
  for (unsigned long b = 1; b <= 32; ++b) {
    unsigned long present = 0;
    // The status alone decides, not the value in present: a board that answers non-zero is passed
    // over, so the numbers listed may have gaps.
    if (info(static_cast<unsigned char>(b), 1100, &present) != 0) continue;
    char text[64] = {};
    unsigned long length = sizeof text;
    if (name(static_cast<unsigned char>(b), text, &length) != 0) std::snprintf(text, sizeof text, "Board");
    text[sizeof text - 1] = 0;
    unsigned long controllerClass = 0;
    // A failed query counts as class 0, which leaves out the pages tied to a class but keeps those
    // for every board.
    if (info(static_cast<unsigned char>(b), 2080, &controllerClass) != 0) controllerClass = 0;
    boards.push_back({b, text, controllerClass});
  }
  return boards;
}

// data comes back in the selection notice: an index into items_ for a page, -1 for a board or axis
// heading. The control copies the text, so callers may reuse their buffer.
HTREEITEM InsertItem(HWND tree, HTREEITEM parent, const std::string& text, LPARAM data) {
  TVINSERTSTRUCTA ins = {};
  ins.hParent = parent;
  ins.hInsertAfter = TVI_LAST;
  ins.item.mask = TVIF_TEXT | TVIF_PARAM;
  ins.item.pszText = const_cast<char*>(text.c_str());
  ins.item.lParam = data;
  return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&ins)));
}

}  // namespace

BEGIN_MESSAGE_MAP(CHostView, CWnd)
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

BOOL CHostView::OnHelpInfo(HELPINFO* info) {
  // By default a help request that a child window leaves unhandled passes to its parent, so this
  // line shows that no window below the view took F1.
  char line[80];
  std::snprintf(line, sizeof line, "F1 reached the host (control %d)", info ? info->iCtrlId : 0);
  frame_.Log(line);
  return TRUE;
}

BEGIN_MESSAGE_MAP(CMainFrame, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_NOTIFY(TVN_SELCHANGEDA, IDC_TREE, OnSelChanged)
  ON_BN_CLICKED(IDC_APPLY, OnApply)
  ON_BN_CLICKED(IDC_REFRESH, OnRefresh)
  ON_BN_CLICKED(IDC_RESET, OnReset)
  ON_BN_CLICKED(IDC_ADD, OnAdd)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() : view_(*this) {}

CMainFrame::~CMainFrame() = default;

// The host's windows paint the dialog background behind the pages.
LPCSTR HostWindowClass() {
  return AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursorA(nullptr, IDC_ARROW),
                             reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
}

// WM_CREATE arrives within CreateEx, so the tree is already filled when this returns. The style
// lacks WS_VISIBLE: the caller has to show the window.
BOOL CMainFrame::CreateFrame() {
  return CreateEx(0, HostWindowClass(), "VO-Motion Demo Host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                  1100, 820, nullptr, nullptr);
}

int CMainFrame::OnCreate(LPCREATESTRUCT) {
  HINSTANCE inst = AfxGetInstanceHandle();
  tree_ = CreateWindowExA(WS_EX_CLIENTEDGE, WC_TREEVIEWA, "",
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASLINES | TVS_HASBUTTONS |
                              TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                          0, 0, 10, 10, m_hWnd, reinterpret_cast<HMENU>(IDC_TREE), inst, nullptr);
  view_.CreateEx(WS_EX_CLIENTEDGE, HostWindowClass(), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 10,
                 10, m_hWnd, reinterpret_cast<HMENU>(IDC_VIEW));
  log_ = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "",
                         WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 0, 0, 10, 10,
                         m_hWnd, reinterpret_cast<HMENU>(IDC_LOG), inst, nullptr);
  const char* labels[4] = {"Apply", "Refresh", "Reset to Defaults", "Add"};
  for (int i = 0; i < 4; ++i)
    buttons_[i] = CreateWindowExA(0, "BUTTON", labels[i], WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0,
                                  0, 10, 10, m_hWnd, reinterpret_cast<HMENU>(IDC_APPLY + i), inst,
                                  nullptr);
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  for (HWND h : {tree_, log_, buttons_[0], buttons_[1], buttons_[2], buttons_[3]})
    ::SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  FillTree();
  return 0;
}

void CMainFrame::FillTree() {
  // Inserting may move the selection; the flag makes OnSelChanged ignore such notices while items_
  // is still growing. The control itself is not emptied here, so it must be empty on entry.
  filling_ = true;
  items_.clear();
  for (const auto& [board, name, controllerClass] : Boards()) {
    char label[96];
    std::snprintf(label, sizeof label, "Board %lu: %s", board, name.c_str());
    HTREEITEM boardItem = InsertItem(tree_, TVI_ROOT, label, -1);
    for (size_t k = 0; k < kPageKindCount; ++k) {
      if (kPageKinds[k].scope != PageScope::Board) continue;
      if (kPageKinds[k].controllerClass && kPageKinds[k].controllerClass != controllerClass)
        continue;
      // The item is added first so that size() - 1 is its own index: the first page gets 0, the
      // next 1.
      items_.push_back({k, board, 0, nullptr});
      items_.back().treeItem = InsertItem(tree_, boardItem, kPageKinds[k].label,
                                          static_cast<LPARAM>(items_.size() - 1));
    }
    for (unsigned long axis = 1; axis <= kAxesPerBoard; ++axis) {
      std::snprintf(label, sizeof label, "Axis %lu", axis);
      HTREEITEM axisItem = InsertItem(tree_, boardItem, label, -1);
      for (size_t k = 0; k < kPageKindCount; ++k) {
        if (kPageKinds[k].scope != PageScope::Axis) continue;
        items_.push_back({k, board, axis, nullptr});
        items_.back().treeItem = InsertItem(tree_, axisItem, kPageKinds[k].label,
                                            static_cast<LPARAM>(items_.size() - 1));
      }
      ::SendMessageA(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(axisItem));
    }
    ::SendMessageA(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(boardItem));
  }
  filling_ = false;
}

void CMainFrame::Layout(int cx, int cy) {
  const int right = cx - kTreeWidth;
  ::MoveWindow(tree_, 0, 0, kTreeWidth, cy, TRUE);
  // With cy = 780 the view takes 0 to 616, the buttons 620 to 646 and the log 650 to 780; the 8 is
  // the two gaps of 4.
  view_.MoveWindow(kTreeWidth, 0, right, cy - kLogHeight - kButtonHeight - 8);
  const int buttonsTop = cy - kLogHeight - kButtonHeight - 4;
  for (int i = 0; i < 4; ++i)
    ::MoveWindow(buttons_[i], kTreeWidth + 4 + i * 130, buttonsTop, 124, kButtonHeight, TRUE);
  ::MoveWindow(log_, kTreeWidth, cy - kLogHeight, right, kLogHeight, TRUE);
}

void CMainFrame::OnSize(UINT, int cx, int cy) { Layout(cx, cy); }

HostedPage* CMainFrame::Open(size_t index) {
  if (index >= items_.size()) return nullptr;
  // The old page goes before the new one is created; the assignment alone would have both alive
  // for a moment.
  page_.reset();
  const Item& item = items_[index];
  // The values fill PageContext by position. The frame is handed over twice, as the callback's
  // context and inside the log function, so it must outlive the page.
  PageContext context{&view_, this, gallery_, item.board, item.axis, &CMainFrame::OnCallback, this,
                      [this](const std::string& line) { Log(line); }, !gallery_ && !check_};
  page_ = kPageKinds[item.kind].open(context);
  char line[128];
  std::snprintf(line, sizeof line, "opened %s (board %lu, axis %lu)%s", kPageKinds[item.kind].label,
                item.board, item.axis, page_ ? "" : ": not available");
  Log(line);
  if (page_ && page_->Window()) page_->Window()->SetWindowPos(nullptr, 0, 0, 0, 0,
                                                             SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  return page_.get();
}

void CMainFrame::OnSelChanged(NMHDR* nm, LRESULT* result) {
  *result = 0;
  if (filling_) return;
  auto* tv = reinterpret_cast<NMTREEVIEWA*>(nm);
  // Headings carry -1 and leave the current page open. The sign is tested before the cast, which
  // would make -1 a huge index.
  if (tv->itemNew.lParam >= 0) Open(static_cast<size_t>(tv->itemNew.lParam));
}

void CMainFrame::OnApply() {
  if (page_) page_->Apply(1);
}

void CMainFrame::OnRefresh() {
  if (page_) page_->Refresh();
}

void CMainFrame::OnReset() {
  if (page_) page_->ResetToDefaults();
}

void CMainFrame::OnAdd() {
  if (page_) page_->Add();
}

void CMainFrame::OnDestroy() {
  // Child windows still exist while their parent handles WM_DESTROY, so the page is taken down
  // while its view is still a window.
  page_.reset();
  CWnd::OnDestroy();
  PostQuitMessage(0);
}

// The C++ object outlives its window; whoever created it has to free it.
void CMainFrame::PostNcDestroy() {}

void CMainFrame::Log(const std::string& line) {
  std::printf("host: %s\n", line.c_str());
  std::fflush(stdout);
  if (!log_) return;
  LRESULT at = ::SendMessageA(log_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  ::SendMessageA(log_, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
}

void __cdecl CMainFrame::OnCallback(char* text, long code, void* context) {
  auto* frame = static_cast<CMainFrame*>(context);
  if (!frame) return;
  char line[400];
  switch (code) {
    // Code 4 carries a number in the pointer argument, so it must not be read as text.
    case 4:
      std::snprintf(line, sizeof line, "callback 4 (feedback type changed): %ld",
                    static_cast<long>(reinterpret_cast<intptr_t>(text)));
      break;
    case 1:
    case 3:
      std::snprintf(line, sizeof line, "callback %ld (%s): \"%.300s\"", code,
                    code == 1 ? "name changed" : "context help", text ? text : "(null)");
      break;
    default:
      // What the argument points to is not known for other codes, so only its presence is logged.
      std::snprintf(line, sizeof line, "callback %ld%s", code, text ? " (with a text)" : "");
      break;
  }
  frame->Log(line);
}
