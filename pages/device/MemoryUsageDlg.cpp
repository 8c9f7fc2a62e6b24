/*
 * Fills a six-column list from the driver's object registry and turns right-click menu choices
 * into driver commands. Creation attaches the list, reads a real board's status register and
 * inserts the columns with either object rows or one state row; a timer then reads the register
 * again and chooses between the two. OnRclick copies the clicked row's object number into
 * m_szCurrentObjectNumber, and the driver commands read it back through CurrentObject, so a click
 * has to come before a command. Those commands end in Finish, which refills the list or shows the
 * error.
 */
#include "MemoryUsageDlg.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "BriscaDriver.h"
#include "DriverHelpers.h"
#include "EditObjectDescriptionDlg.h"
#include "GeneralPropPage_ids.h"
#include "ListPageParts.h"
#include "MemoryUsage_ids.h"
#include "ModuleString.h"
#include "VersionString.h"

namespace {

// Image-list indices, in the order of kIcons.
enum : int { IMAGE_BUFFER, IMAGE_PROGRAM, IMAGE_STATE, IMAGE_VIRTUAL };
const UINT kIcons[] = {IDI_MEMORY_BUFFER, IDI_MEMORY_PROGRAM, IDI_MEMORY_STATE,
                       IDI_MEMORY_VIRTUAL};
constexpr int kIconCount = sizeof kIcons / sizeof kIcons[0];

constexpr int kColumns = 6;
// The order is relied on twice: FillListCtrl supplies its texts in it, and OnRclick reads columns
// 0, 1 and 2 back as type, number and location. Moving a column means changing both.
const UINT kColumnTexts[kColumns] = {IDS_MEMORY_OBJECT_TYPE, IDS_MEMORY_OBJECT_NUMBER,
                                     IDS_MEMORY_LOCATED_IN,  IDS_MEMORY_SIZE,
                                     IDS_MEMORY_STATUS,      IDS_MEMORY_OBJECT_DESCRIPTION};

constexpr unsigned short kRegistrySlots = 32;
constexpr unsigned short kTypeEmpty = 0;
constexpr unsigned short kTypeProgram = 1;
constexpr unsigned short kTypeBuffer = 2;
// Start addresses below this are labelled FLASH, the others RAM: 0xFFFFF is FLASH, 0x100000 is
// RAM.
constexpr unsigned long kRamStart = 0x100000;
constexpr size_t kDescriptionSize = 256;
constexpr size_t kDescriptionShown = 32;

// brisca_object_mem_manage operations.
constexpr unsigned short MEM_SAVE_TO_FLASH = 0;
constexpr unsigned short MEM_DELETE_FROM_FLASH = 1;
constexpr unsigned short MEM_FREE_FROM_RAM = 2;

// The value read here is compared with an object number; 0 counts as no auto-start program.
constexpr unsigned long kAutoStartAddress = 0x300;
constexpr UINT IDS_CONFIG_ERROR_CAPTION = 33168;

// Indexed by the driver's state value, so the position carries the meaning: 1 shows as running.
const UINT kProgramStates[] = {IDS_PROGRAM_DONE, IDS_PROGRAM_RUNNING, IDS_PROGRAM_PAUSED,
                               IDS_PROGRAM_STORING};
const UINT kBufferStates[] = {IDS_BUFFER_NOT_EXIST, IDS_BUFFER_READY, IDS_BUFFER_ACTIVE,
                              IDS_BUFFER_DONE, IDS_BUFFER_OLD_DATA};

template <size_t N>
std::string StateText(const UINT (&table)[N], unsigned short state) {
  // N comes from the table, so the bound follows its length: with four program states, 3 is the
  // last one looked up and 4 gives the invalid-status text.
  return ModuleString(state < N ? table[state] : IDS_INVALID_STATUS);
}

bool StartsWith(const char* text, const std::string& prefix) {
  return std::strncmp(text, prefix.c_str(), prefix.size()) == 0;
}

int Magnitude(int width) { return width < 0 ? -width : width; }

}  // namespace

IMPLEMENT_DYNCREATE(CMemoryUsageDlg, CDialog)

BEGIN_MESSAGE_MAP(CMemoryUsageDlg, CDialog)
  ON_WM_TIMER()
  ON_NOTIFY(NM_RCLICK, IDC_GENERAL_LIST, OnRclick)
  ON_COMMAND(ID_MEMORY_RUN_PROGRAM, OnExecute)
  ON_COMMAND(ID_MEMORY_SAVE_TO_FLASH, OnSave)
  ON_COMMAND(ID_MEMORY_FREE_FROM_RAM, OnFreeMemory)
  ON_COMMAND(ID_MEMORY_FREE_BUFFER, OnFreeMemory)
  ON_COMMAND(ID_MEMORY_DELETE_FROM_FLASH, OnDeleteFromFLASH)
  ON_COMMAND(ID_MEMORY_DELETE_BUFFER, OnDeleteFromFLASH)
  ON_COMMAND(ID_MEMORY_STOP_PROGRAM, OnStopProgram)
  ON_COMMAND(ID_MEMORY_PAUSE_PROGRAM, OnPauseProgram)
  ON_COMMAND(ID_MEMORY_AUTO_START, OnAutoStartProgram)
  ON_COMMAND(ID_MEMORY_EDIT_DESCRIPTION, OnEditObjectDescription)
  ON_COMMAND(ID_MEMORY_WHATS_THIS, OnWhatsThis)
  ON_WM_HELPINFO()
  ON_WM_ERASEBKGND()
  ON_WM_CONTEXTMENU()
  ON_WM_SIZE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

// The board id starts at 0: a host that creates the window before it sets
// the id must not hand the driver an indeterminate value.
CMemoryUsageDlg::CMemoryUsageDlg(CWnd* pParent)
    : CDialog(IDD, pParent),
      m_pImageList(nullptr),
      m_szCurrentObjectNumber(),
      m_nAutoStart(0),
      m_nBoardID(0),
      m_bRealBoard(1) {}

CMemoryUsageDlg::~CMemoryUsageDlg() { delete m_pImageList; }

// OnInitDialog derives m_bRealBoard from this id once, so the id must be set before the window is
// created.
void CMemoryUsageDlg::SetBoardID(unsigned char board) { m_nBoardID = board; }

unsigned char CMemoryUsageDlg::GetBoardID() { return m_nBoardID; }

void CMemoryUsageDlg::RefreshView() {
  if (!::IsWindow(m_list.GetSafeHwnd())) return;
  m_list.DeleteAllItems();
  // Passing 0 matters: DeleteAllItems keeps the columns, and 1 would insert them a second time.
  FillListCtrl(0);
}

void CMemoryUsageDlg::GetCurrentObjectNumber(char* text) {
  // Copies the whole buffer, not just the text in it. Before the first right-click on a row the
  // text is empty.
  std::memcpy(text, m_szCurrentObjectNumber, sizeof m_szCurrentObjectNumber);
}

void CMemoryUsageDlg::GetVersionString(unsigned long version, char* text) {
  FormatVersionString(version, text);
}

void CMemoryUsageDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // Attaches m_list to its control. CDialog::OnInitDialog triggers this exchange, so m_list is
  // usable only after that call.
  DDX_Control(pDX, IDC_GENERAL_LIST, m_list);
}

BOOL CMemoryUsageDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // A second creation of the same object's window keeps the list it has.
  if (!m_pImageList) m_pImageList = CreateIconList(kIcons, kIconCount, 9, 16);
  m_list.SetExtendedStyle(LVS_EX_INFOTIP);
  // WS_CLIPCHILDREN keeps the list from drawing over its header, which is a child window of it.
  m_list.ModifyStyle(0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS | LVS_SINGLESEL);

  m_bRealBoard = IsVirtualBoard(m_nBoardID) ? 0 : 1;
  // Stays 0 for a virtual board, whose register is not read here, so the test below leads to
  // FillListCtrl.
  unsigned short csr = 0;
  // A real board whose register cannot be read keeps an empty list without
  // columns, painters or refresh.
  if (m_bRealBoard && brisca_read_csr_rtn(m_nBoardID, &csr) != 0) return TRUE;
  if (csr & CSR_POWER_UP_RESET)
    SetUpErrorState(1, IDS_DEVICE_NOT_INITIALIZED);
  else
    FillListCtrl(1);

  AttachListPainters(m_list, m_listPainter, m_headerPainter);

  // Reached only after one of the two branches has inserted the columns, which is why the timer's
  // refills can pass 0 for `first`.
  SetTimer(IDT_REFRESH, 10000, nullptr);
  return TRUE;
}

void CMemoryUsageDlg::OnOK() {}

void CMemoryUsageDlg::OnCancel() {}

void CMemoryUsageDlg::InsertColumns(int firstWidth, int width) {
  for (int column = 0; column < kColumns; ++column)
    m_list.InsertColumn(column, ModuleString(kColumnTexts[column]).c_str(), LVCFMT_LEFT,
                        column == 0 ? firstWidth : width);
}

void CMemoryUsageDlg::InsertRow(const char* const texts[kColumns], int image) {
  // A list with a sort style may place the row elsewhere than at 0, so the other texts go to the
  // index returned.
  const int item = m_list.InsertItem(LVIF_TEXT | LVIF_IMAGE, 0, texts[0], 0, 0, image, 0);
  if (item < 0) return;
  for (int column = 1; column < kColumns; ++column)
    if (texts[column]) m_list.SetItemText(item, column, texts[column]);
}

void CMemoryUsageDlg::FillListCtrl(int first) {
  CRect rect;
  m_list.GetWindowRect(&rect);
  const int width = Magnitude(rect.right - rect.left);
  m_list.SetImageList(m_pImageList, LVSIL_SMALL);
  // With a list 640 pixels wide the first column gets 213 and the other five 230 each, 1363
  // together, so the columns run past the list's right edge.
  if (first == 1) InsertColumns(width / 3, static_cast<int>(width * 0.36));

  // A virtual board gets this one row and its registry is not read.
  if (!m_bRealBoard) {
    const std::string text = ModuleString(IDS_MEMORY_VIRTUAL);
    const char* const texts[kColumns] = {text.c_str()};
    InsertRow(texts, IMAGE_VIRTUAL);
    return;
  }

  const std::string flash = ModuleString(IDS_MEMORY_FLASH);
  const std::string ram = ModuleString(IDS_MEMORY_RAM);
  const std::string end = ModuleString(IDS_MEMORY_LOCATION_END);
  for (unsigned short index = 0; index < kRegistrySlots; ++index) {
    // Cleared first: a failing read that writes nothing is an empty slot.
    BriscaObjectRecord record = {};
    const long status = brisca_read_registry_rtn(m_nBoardID, index, &record);
    // Tested before the status: a failed read that left the type at 0 moves on to the next slot,
    // while one that filled in a type ends the fill below.
    if (record.type == kTypeEmpty) continue;
    // Here and at the failing reads further down, the rows already inserted stay in the list.
    if (status != 0) return;

    char description[kDescriptionSize] = {};
    if (brisca_read_description_rtn(m_nBoardID, record.number, description) != 0) return;
    description[kDescriptionSize - 1] = 0;
    // Cuts the text after 32 characters, indices 0 to 31; a shorter one still ends at its own
    // terminator.
    description[kDescriptionShown] = 0;

    std::string type, state;
    int image;
    if (record.type == kTypeProgram) {
      unsigned short programState = 0;
      if (brisca_read_program_status_rtn(m_nBoardID, record.number, &programState) != 0) return;
      type = ModuleString(IDS_MEMORY_PROGRAM);
      state = StateText(kProgramStates, programState);
      image = IMAGE_PROGRAM;
    } else if (record.type == kTypeBuffer) {
      unsigned long unused1 = 0, unused2 = 0;
      unsigned short bufferState = 0;
      // Unlike the other reads, a failure here does not end the fill: the row still appears, with
      // the code appended to the error text in its status column.
      const long check =
          brisca_check_buffer_rtn(m_nBoardID, record.number, &unused1, &bufferState, &unused2);
      type = ModuleString(IDS_MEMORY_BUFFER);
      state = check != 0 ? ModuleString(IDS_MEMORY_ERROR) + std::to_string(check)
                         : StateText(kBufferStates, bufferState);
      image = IMAGE_BUFFER;
    } else {
      continue;  // a type this page does not know: no row
    }

    char number[16], location[32], size[16];
    std::snprintf(number, sizeof number, "%d", record.number);
    // The start is written in hexadecimal: 0x100200 gives the RAM text, then 100200, then the end
    // text. The FLASH or RAM text must stay in front, because OnRclick recognises the location by
    // its prefix.
    std::snprintf(location, sizeof location, "%s%lx%s",
                  (record.start < kRamStart ? flash : ram).c_str(), record.start, end.c_str());
    // Shows twice the record's size: 1024 is listed as 2048.
    std::snprintf(size, sizeof size, "%lu", record.size * 2);
    const char* const texts[kColumns] = {type.c_str(), number,        location,
                                         size,         state.c_str(), description};
    InsertRow(texts, image);
  }
}

void CMemoryUsageDlg::SetUpErrorState(int first, long stringId) {
  m_list.SetImageList(m_pImageList, LVSIL_SMALL);
  m_list.DeleteAllItems();
  if (first == 1) {
    CRect rect;
    m_list.GetWindowRect(&rect);
    const int width = Magnitude(rect.right - rect.left);
    // The first column is wider than in FillListCtrl, half the list instead of a third; these
    // widths remain when object rows replace the state row later.
    InsertColumns(width / 2, static_cast<int>(width * 0.36));
  }
  const std::string text = ModuleString(static_cast<UINT>(stringId));
  const char* const texts[kColumns] = {text.c_str()};
  InsertRow(texts, IMAGE_STATE);
}

void CMemoryUsageDlg::OnTimer(UINT_PTR) {
  unsigned short csr = 0;
  // An unreadable register, a board not ready to receive or a hardware failure leaves the list as
  // it stands until a later tick.
  if (brisca_read_csr_rtn(m_nBoardID, &csr) != 0) return;
  if (!(csr & CSR_READY_TO_RECEIVE) || (csr & CSR_HARDWARE_FAILURE)) return;
  // The modal error wins when both bits are set.
  if (csr & CSR_MODAL_ERROR)
    SetUpErrorState(0, IDS_MODAL_ERROR);
  else if (csr & CSR_POWER_UP_RESET)
    SetUpErrorState(0, IDS_DEVICE_NOT_INITIALIZED);
  else
    RefreshView();
}

void CMemoryUsageDlg::OnRclick(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR);
  LVHITTESTINFO hit = {};
  hit.pt = activate->ptAction;
  const int row = m_list.HitTest(&hit);
  // A click on empty list space opens no menu.
  if (row < 0 || !(hit.flags & (LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_TOLEFT))) return;

  // Kept as text in a member, not as a row index: the menu's command arrives after this handler
  // has returned, and the timer may have refilled the list by then.
  m_list.GetItemText(row, 1, m_szCurrentObjectNumber, sizeof m_szCurrentObjectNumber);
  char location[256] = {}, type[256] = {};
  m_list.GetItemText(row, 2, location, sizeof location);
  m_list.GetItemText(row, 0, type, sizeof type);
  const bool inRam = StartsWith(location, ModuleString(IDS_MEMORY_RAM));

  CMenu menu;
  CMenu* popup = nullptr;
  if (StartsWith(type, ModuleString(IDS_MEMORY_PROGRAM))) {
    // The submenu belongs to `menu`, whose destructor releases both on an early return.
    if (!menu.LoadMenu(IDR_PROGRAM_MENU) || !(popup = menu.GetSubMenu(0))) return;
    // A program in RAM cannot be deleted from FLASH or auto-started; one in FLASH cannot be saved,
    // freed or have its description edited.
    if (inRam) {
      popup->EnableMenuItem(ID_MEMORY_DELETE_FROM_FLASH, MF_BYCOMMAND | MF_GRAYED);
      popup->EnableMenuItem(ID_MEMORY_AUTO_START, MF_BYCOMMAND | MF_GRAYED);
      popup->CheckMenuItem(ID_MEMORY_AUTO_START, MF_BYCOMMAND | MF_UNCHECKED);
      m_nAutoStart = 0;
    } else {
      popup->EnableMenuItem(ID_MEMORY_SAVE_TO_FLASH, MF_BYCOMMAND | MF_GRAYED);
      popup->EnableMenuItem(ID_MEMORY_FREE_FROM_RAM, MF_BYCOMMAND | MF_GRAYED);
      popup->EnableMenuItem(ID_MEMORY_EDIT_DESCRIPTION, MF_BYCOMMAND | MF_GRAYED);
      popup->EnableMenuItem(ID_MEMORY_AUTO_START, MF_BYCOMMAND | MF_ENABLED);
      unsigned long autoStart = 0;
      // A failed read counts as not auto-started. A stored 5 checks the item for program 5 only, a
      // stored 0 for none.
      const bool isAutoStart =
          brisca_getu32(m_nBoardID, 0, kAutoStartAddress, &autoStart) == 0 && autoStart != 0 &&
          autoStart == static_cast<unsigned long>(CurrentObject());
      popup->CheckMenuItem(ID_MEMORY_AUTO_START,
                           MF_BYCOMMAND | (isAutoStart ? MF_CHECKED : MF_UNCHECKED));
      // OnAutoStartProgram flips this value, so it has to match the check mark just shown.
      m_nAutoStart = isAutoStart ? 1 : 0;
    }
  } else if (StartsWith(type, ModuleString(IDS_MEMORY_BUFFER))) {
    if (!menu.LoadMenu(IDR_BUFFER_MENU) || !(popup = menu.GetSubMenu(0))) return;
    // For a buffer exactly one of the two is enabled: free in RAM, delete in FLASH.
    popup->EnableMenuItem(ID_MEMORY_DELETE_BUFFER, MF_BYCOMMAND | (inRam ? MF_GRAYED : MF_ENABLED));
    popup->EnableMenuItem(ID_MEMORY_FREE_BUFFER, MF_BYCOMMAND | (inRam ? MF_ENABLED : MF_GRAYED));
  } else {
    return;  // the state row or the virtual-board row
  }

  CPoint point = activate->ptAction;
  // The click is in the list's client coordinates, while TrackPopupMenu takes screen coordinates.
  // The page is the menu's owner, so the commands reach its message map.
  m_list.ClientToScreen(&point);
  popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
  menu.DestroyMenu();
}

// An empty text gives 0.
int CMemoryUsageDlg::CurrentObject() const { return std::atoi(m_szCurrentObjectNumber); }

void CMemoryUsageDlg::Finish(long status) {
  if (status == 0)
    RefreshView();
  else
    DisplayError(status);
}

void CMemoryUsageDlg::OnExecute() {
  Finish(brisca_run_prog(m_nBoardID, static_cast<unsigned short>(CurrentObject())));
}

void CMemoryUsageDlg::OnSave() {
  // The wait cursor also covers the refill that Finish does.
  BeginWaitCursor();
  Finish(brisca_object_mem_manage(m_nBoardID, static_cast<unsigned short>(CurrentObject()),
                                  MEM_SAVE_TO_FLASH));
  EndWaitCursor();
}

// Bound to two command ids, one for the program menu and one for the buffer menu.
void CMemoryUsageDlg::OnFreeMemory() {
  Finish(brisca_object_mem_manage(m_nBoardID, static_cast<unsigned short>(CurrentObject()),
                                  MEM_FREE_FROM_RAM));
}

void CMemoryUsageDlg::OnDeleteFromFLASH() {
  BeginWaitCursor();
  Finish(brisca_object_mem_manage(m_nBoardID, static_cast<unsigned short>(CurrentObject()),
                                  MEM_DELETE_FROM_FLASH));
  EndWaitCursor();
}

void CMemoryUsageDlg::OnStopProgram() {
  Finish(brisca_stop_prog(m_nBoardID, static_cast<unsigned short>(CurrentObject())));
}

void CMemoryUsageDlg::OnPauseProgram() {
  Finish(brisca_pause_prog(m_nBoardID, static_cast<unsigned short>(CurrentObject())));
}

void CMemoryUsageDlg::OnAutoStartProgram() {
  BeginWaitCursor();
  // Flips the state OnRclick found: 1 asks the driver to disable auto start, 0 to enable it. The
  // next program menu sets the value afresh.
  m_nAutoStart = m_nAutoStart == 1 ? 0 : 1;
  Finish(brisca_enable_auto_start(m_nBoardID, static_cast<unsigned char>(m_nAutoStart),
                                  static_cast<unsigned short>(CurrentObject())));
  EndWaitCursor();
}

void CMemoryUsageDlg::OnEditObjectDescription() {
  CEditObjectDescriptionDlg dialog(this);
  // A changed description shows in the list at its next refill.
  dialog.DoModal();
}

void CMemoryUsageDlg::OnWhatsThis() {}

void CMemoryUsageDlg::DisplayError(long status) {
  // A failed length query leaves the text empty; the box still shows.
  std::string text;
  GetDriverErrorText(status, 0, 0, text);
  // Never LoadString with a null module: that reads the host executable's
  // table. Without the sibling module the caption is empty.
  char caption[MODULE_STRING_SIZE] = "";
  // Finds the module only if it is already loaded and takes no reference, so there is nothing to
  // free.
  if (const HMODULE sibling = ::GetModuleHandleA("VOMCInteractive.orx"))
    LoadModuleString(sibling, IDS_CONFIG_ERROR_CAPTION, caption);
  MessageBox(text.c_str(), caption, MB_ICONERROR | MB_OK);
}

// Reports the help request as handled, so it goes no further.
BOOL CMemoryUsageDlg::OnHelpInfo(HELPINFO*) { return TRUE; }

// Treated as erased; nothing painted.
BOOL CMemoryUsageDlg::OnEraseBkgnd(CDC*) { return -1; }

void CMemoryUsageDlg::OnContextMenu(CWnd*, CPoint) {}

// Default processing only; the list is not resized with the page.
void CMemoryUsageDlg::OnSize(UINT, int, int) { Default(); }

void CMemoryUsageDlg::OnDestroy() {
  CDialog::OnDestroy();
  // The window handle is still valid during WM_DESTROY, so the timer can be stopped after the base
  // call.
  KillTimer(IDT_REFRESH);
}
