/*
 * Runs the dialog that lists a board's settings by name and applies, creates, renames, copies and
 * deletes them. OnInitDialog fills the list from the store; from then on the rows serve as the
 * record of existing names, and the duplicate checks compare against them, not against the store.
 * The actions work on the list's selection mark, so the mark is cleared when it no longer stands
 * for a chosen row. Applying to a Lumera board may first reset it through the driver, and
 * afterwards registers its axes again. The store pointer is acquired by the constructor and
 * released by the destructor.
 */
#include "ChangeSettings.h"

#include <cstring>
#include <vector>

#include "BoardTypeLabel.h"
#include "BriscaDriver.h"
#include "ChangeSettings_ids.h"
#include "CommStatus_ids.h"
#include "DriverHelpers.h"
#include "ModuleString.h"
#include "StoreAccess.h"
#include "vo/window/PopupButton.h"

namespace {

constexpr unsigned long LUMERA_BOARD_TYPE = 9;
constexpr long AXIS_COUNT_ATTRIBUTE = 0;
constexpr long AXIS_LIST_ATTRIBUTE = 258;
constexpr long AXIS_TYPE_ATTRIBUTE = 289;
constexpr long AXIS_DEVICE_ATTRIBUTE = 293;
constexpr long AXIS_NAME_ATTRIBUTE = 251;
constexpr long CURRENT_SETTINGS_ATTRIBUTE = 138;
constexpr long SETTINGS_CREATE = 1;
constexpr long SETTINGS_DELETE = 2;
// Axis ids are one byte, so no target has more axes than this.
constexpr long MAX_LUMERA_AXES = 256;
// Longest name the store keeps (its buffers hold 256 bytes).
constexpr size_t MAX_NAME_LENGTH = SETTINGS_NAME_SIZE - 1;
// LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_TOLEFT: what counts as a row for
// the context menu.
constexpr UINT ROW_HIT_FLAGS = 0x46;

// `base` cut from its end so that prefix + base + suffix fits a name.
std::string ComposeName(const std::string& prefix, const std::string& base,
                        const std::string& suffix) {
  // Prefix and suffix together must not exceed 255 characters, or the unsigned subtraction wraps
  // and nothing is cut. An 8-character prefix with an empty suffix leaves 247 characters for the
  // base.
  const size_t room = MAX_NAME_LENGTH - prefix.size() - suffix.size();
  return prefix + base.substr(0, room) + suffix;
}

// An empty range counts as digits: with from equal to the length the loop does not run.
// GetUniqueName therefore checks for an empty name itself before testing from 0.
bool AllDigits(const std::string& text, size_t from) {
  for (size_t i = from; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

// Creates a popup button of the dialog with its image and tool tip, over
// the placeholder's rectangle. Not a member: the exported class must not
// name the utility library's classes.
void PlaceButton(CWnd& dialog, CvoPopupButton& button, UINT id, CImageList& images, int image,
                 CStatic& place, UINT tip) {
  // The button starts with an empty rectangle and is placed below. GetWindowRect answers in screen
  // coordinates, while MoveWindow on a child wants the parent's client coordinates, hence the
  // conversion.
  button.Create(id, TRUE, CRect(0, 0, 0, 0));
  button.SetImageList(&images, image);
  button.ShowWindow(SW_SHOW);
  CRect rect;
  place.GetWindowRect(&rect);
  dialog.ScreenToClient(&rect);
  button.MoveWindow(&rect, TRUE);
  button.SetToolTipText(ModuleString(tip).c_str());
}

// The confirmation of a delete: Yes ends it with 1, No with 0.
class CConfirmSettingsDeleteDlg : public CDialog {
public:
  CConfirmSettingsDeleteDlg() : CDialog(IDD_CONFIRM_SETTINGS_DELETE, nullptr) {}

protected:
  // Esc closes the box through CDialog with 2 (IDCANCEL); DeleteItem deletes on 1 alone, so that
  // counts as No.
  afx_msg void OnYes() { EndDialog(1); }
  afx_msg void OnNo() { EndDialog(0); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CConfirmSettingsDeleteDlg, CDialog)
  ON_BN_CLICKED(IDC_CONFIRM_DELETE_YES, OnYes)
  ON_BN_CLICKED(IDC_CONFIRM_DELETE_NO, OnNo)
END_MESSAGE_MAP()

}  // namespace

// OnOk does not override CDialog::OnOK, whose name differs in case; it runs through this map or
// when OnDblClickLogicalSettings calls it.
BEGIN_MESSAGE_MAP(CChangeSettings, CDialog)
  ON_BN_CLICKED(IDC_CHANGE_SETTINGS_CHANGE, OnOk)
  ON_BN_CLICKED(IDC_CHANGE_SETTINGS_DO_NOT_CHANGE, OnDoNotChange)
  ON_NOTIFY(LVN_BEGINLABELEDIT, IDC_CHANGE_SETTINGS_LIST, OnBeginlabeleditLogicalfilelist)
  ON_NOTIFY(LVN_ENDLABELEDIT, IDC_CHANGE_SETTINGS_LIST, OnEndlabeleditLogicalfilelist)
  ON_NOTIFY(LVN_KEYDOWN, IDC_CHANGE_SETTINGS_LIST, OnKeydownLogicalSettingsList)
  ON_NOTIFY(NM_CLICK, IDC_CHANGE_SETTINGS_LIST, OnClickLogicalSettingsList)
  ON_NOTIFY(NM_RCLICK, IDC_CHANGE_SETTINGS_LIST, OnRclickLogicalSettingsList)
  ON_NOTIFY(NM_DBLCLK, IDC_CHANGE_SETTINGS_LIST, OnDblClickLogicalSettings)
  ON_COMMAND(ID_SETTINGS_DELETE, OnLogicalSettingsDeleteMenu)
  ON_COMMAND(ID_SETTINGS_RENAME, OnLogicalSettingsRenameMenu)
  ON_COMMAND(ID_SETTINGS_CREATE_NEW, OnCreateNewSettingsMenu)
  ON_COMMAND(ID_SETTINGS_COPY, OnCopySettings)
  ON_COMMAND(ID_SETTINGS_PASTE, OnPasteSettings)
  ON_NOTIFY(PUBN_CLICKED, IDC_CHANGE_SETTINGS_DELETE_BUTTON, OnNotifyDeleteButtonSelected)
  ON_NOTIFY(PUBN_CLICKED, IDC_CHANGE_SETTINGS_CREATE_BUTTON,
            OnNotifyCreateNewButtonSelected)
END_MESSAGE_MAP()

CChangeSettings::CChangeSettings(CWnd* pParent)
    : CDialog(IDD, pParent),
      m_pDeleteButton(new CvoPopupButton(this, nullptr)),
      m_pCreateNewButton(new CvoPopupButton(this, nullptr)),
      m_names(nullptr),
      m_boardId(0),
      m_copied(0),
      m_copiedName(),
      m_currentName(),
      m_boardType(0),
      m_store(AcquireMotionConfiguration()) {}

CChangeSettings::~CChangeSettings() {
  // The buttons go after their windows (children of this one).
  if (m_hWnd != nullptr) DestroyWindow();
  delete m_pDeleteButton;
  delete m_pCreateNewButton;
  if (m_names != nullptr) {
    // The bound must stay the one OnInitDialog allocates with, since the number of names listed is
    // not kept.
    for (long i = 0; i < SETTINGS_LIST_CAPACITY; ++i) delete[] m_names[i];
    delete[] m_names;
  }
  if (m_store != nullptr) m_store->Release();
}

void CChangeSettings::SetBoardID(unsigned long board) { m_boardId = board; }

StoreAccess CChangeSettings::Store() const { return StoreAccess(m_store); }

// Messages can arrive before DoDataExchange has attached the list, so its handle is tested before
// its edit control is asked for.
BOOL CChangeSettings::PreTranslateMessage(MSG* pMsg) {
  // While a label is edited, Ctrl+C and Ctrl+V belong to the edit.
  const bool editing = m_list.GetSafeHwnd() != nullptr && m_list.GetEditControl() != nullptr;
  if (!editing && m_hWnd != nullptr) {
    // The table is a resource of VOMotionConfig.dll, so it is looked up there and not in the host
    // program.
    HACCEL table = ::LoadAcceleratorsA(::GetModuleHandleA("VOMotionConfig.dll"),
                                       MAKEINTRESOURCEA(IDR_CHANGE_SETTINGS_ACCEL));
    if (table != nullptr) ::TranslateAcceleratorA(m_hWnd, table, pMsg);
  }
  return CDialog::PreTranslateMessage(pMsg);
}

void CChangeSettings::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CHANGE_SETTINGS_TYPE, m_typeField);
  DDX_Control(pDX, IDC_CHANGE_SETTINGS_LIST, m_list);
  DDX_Control(pDX, IDC_CHANGE_SETTINGS_CREATE_PLACE, m_createNewPlace);
  DDX_Control(pDX, IDC_CHANGE_SETTINGS_DELETE_PLACE, m_deletePlace);
}

BOOL CChangeSettings::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches the list and the placeholders; the steps
  // below need their windows.
  CDialog::OnInitDialog();
  // The buffers are allocated once and kept for a later DoModal on the same object; the trailing
  // parentheses zero them.
  if (m_names == nullptr) {
    m_names = new char*[SETTINGS_LIST_CAPACITY];
    for (long i = 0; i < SETTINGS_LIST_CAPACITY; ++i) m_names[i] = new char[SETTINGS_NAME_SIZE]();
  }
  m_images.Create(IDB_CHANGE_SETTINGS_IMAGES, 16, 0, RGB(255, 255, 255));
  PlaceButton(*this, *m_pDeleteButton, IDC_CHANGE_SETTINGS_DELETE_BUTTON, m_images, 0,
              m_deletePlace, IDS_SETTINGS_DELETE_TIP);
  PlaceButton(*this, *m_pCreateNewButton, IDC_CHANGE_SETTINGS_CREATE_BUTTON, m_images, 1,
              m_createNewPlace, IDS_SETTINGS_CREATE_NEW_TIP);
  // FillListCtrl also reads m_currentName, so it has to come before the selection.
  FillListCtrl();
  SetSelection(m_currentName);
  return TRUE;
}

// A failed read ends the fill without a message, and since the column and rows are added last,
// nothing is listed then. ListSettings writes into the m_names buffers, which must already be
// allocated.
void CChangeSettings::FillListCtrl() {
  const long board = static_cast<long>(m_boardId);
  long type = 0;
  if (Store().GetAttribute(board, 0, 0, BOARD_TYPE_ATTRIBUTE, &type) != 0) return;
  m_boardType = static_cast<unsigned long>(type);
  ShowBoardTypeLabel(m_typeField, m_boardType);
  long count = 0;
  if (Store().ListSettings(board, m_names, &count) != 0) return;
  if (Store().GetStringAttribute(board, 0, 0, CURRENT_SETTINGS_ATTRIBUTE, m_currentName,
                                 SETTINGS_NAME_SIZE) != 0)
    return;
  m_list.SetImageList(&m_images, LVSIL_SMALL);
  CRect rect;
  m_list.GetWindowRect(&rect);
  m_list.InsertColumn(0, "Initialization Settings", LVCFMT_LEFT, rect.Width() - 50);
  for (long i = 0; i < count; ++i) AddItem(m_names[i]);
}

// Asks for index 0, because creating and pasting go on to address the new row by that index.
void CChangeSettings::AddItem(const char* name) {
  m_list.SetFocus();
  m_list.InsertItem(0, name, 3);
}

// Stops at the first exact match; without one nothing is selected. This sets the selected state,
// not the selection mark that the actions read.
void CChangeSettings::SetSelection(const char* name) {
  char text[SETTINGS_NAME_SIZE];
  for (int i = 0; i < m_list.GetItemCount(); ++i) {
    m_list.GetItemText(i, 0, text, SETTINGS_NAME_SIZE);
    if (std::strcmp(text, name) == 0) {
      m_list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
      return;
    }
  }
}

void CChangeSettings::OnOk() {
  const int sel = m_list.GetSelectionMark();
  if (sel == -1) {
    EndDialog(1);
    return;
  }
  const unsigned char board = static_cast<unsigned char>(m_boardId & 0xFF);
  if (m_boardType == LUMERA_BOARD_TYPE) {
    unsigned short csr = 0;
    // A failed read counts as a register of 0, so the user is asked. With CSR_POWER_UP_RESET set,
    // both the question and the reset are skipped and the settings are applied directly.
    if (brisca_read_csr_rtn(board, &csr) != 0) csr = 0;
    if ((csr & CSR_POWER_UP_RESET) == 0) {
      if (AfxMessageBox(ModuleString(IDS_SETTINGS_RESET_QUESTION).c_str(),
                        MB_YESNO | MB_ICONQUESTION) != IDYES) {
        EndDialog(1);
        return;
      }
      brisca_reset_2629(board);
    }
  }
  char name[SETTINGS_NAME_SIZE];
  m_list.GetItemText(sel, 0, name, SETTINGS_NAME_SIZE);
  // Any non-zero result counts as a failure, S_FALSE included. The axes are registered again on
  // success alone, because RegisterLumeraAxes begins by removing those the driver has.
  const HRESULT hr = Store().ApplySettings(static_cast<long>(m_boardId), name);
  if (hr != 0) {
    DisplayError(hr);
  } else if (m_boardType == LUMERA_BOARD_TYPE) {
    RegisterLumeraAxes();
  }
  EndDialog(1);
}

// Registers the target's axes with the driver again. Every read is checked:
// a failed count or list read registers no axes, a failed axis read leaves
// that field 0 or the name empty, and the driver is always called.
void CChangeSettings::RegisterLumeraAxes() {
  CWaitCursor wait;
  const unsigned char board = static_cast<unsigned char>(m_boardId & 0xFF);
  const long storeBoard = static_cast<long>(m_boardId);
  const long status = brisca_remove_all_lumera_axes(board);
  if (status != 0) {
    DisplayError(status);
    return;
  }
  long n = 0;
  if (Store().GetAttribute(storeBoard, 0, 0, AXIS_COUNT_ATTRIBUTE, &n) != 0 || n < 0) n = 0;
  if (n > MAX_LUMERA_AXES) n = MAX_LUMERA_AXES;
  // The extra element keeps the buffer non-empty when n is 0, so ids.data() still points at
  // storage.
  std::vector<long> ids(static_cast<size_t>(n) + 1, 0);
  long count = 0;
  if (Store().GetArrayAttribute(storeBoard, 0, 0, AXIS_LIST_ATTRIBUTE, n, ids.data(), &count) != 0)
    count = 0;
  // The reported count is held to 0..n because the loop below indexes ids with it: with n at 4, a
  // count of 6 becomes 4 and -1 becomes 0.
  if (count < 0 || count > n) count = count < 0 ? 0 : n;

  std::vector<LumeraAxisRecord> records(static_cast<size_t>(count) + 1);
  // Clearing the bytes makes the fields of a failed read 0, and requires LumeraAxisRecord to stay
  // a plain struct.
  std::memset(records.data(), 0, records.size() * sizeof(LumeraAxisRecord));
  // The buffers are not resized after this, because record.name points into them until
  // brisca_add_lumera_device has run.
  std::vector<std::vector<char>> names(static_cast<size_t>(count),
                                       std::vector<char>(SETTINGS_NAME_SIZE, 0));
  for (long i = 0; i < count; ++i) {
    LumeraAxisRecord& record = records[static_cast<size_t>(i)];
    const long axis = ids[static_cast<size_t>(i)];
    // The driver gets the low byte, 258 becoming 2, while the store reads below use the whole id.
    record.axisId = static_cast<unsigned char>(axis & 0xFF);
    long value = 0;
    if (Store().GetAttribute(storeBoard, axis, 0, AXIS_TYPE_ATTRIBUTE, &value) == 0)
      record.axisType = static_cast<unsigned long>(value);
    value = 0;
    if (Store().GetAttribute(storeBoard, axis, 0, AXIS_DEVICE_ATTRIBUTE, &value) == 0)
      record.deviceId = static_cast<unsigned long>(value);
    char* name = names[static_cast<size_t>(i)].data();
    if (Store().GetStringAttribute(storeBoard, axis, 0, AXIS_NAME_ATTRIBUTE, name,
                                   SETTINGS_NAME_SIZE) != 0)
      name[0] = '\0';
    record.name = name;
  }
  brisca_add_lumera_device(board, records.data(), static_cast<unsigned long>(count));
}

void CChangeSettings::OnDoNotChange() { OnCancel(); }

void CChangeSettings::OnCancel() { EndDialog(0); }

void CChangeSettings::OnBeginlabeleditLogicalfilelist(NMHDR*, LRESULT* pResult) {
  // A longer name could not be read back whole.
  if (CEdit* edit = m_list.GetEditControl())
    edit->SendMessage(EM_LIMITTEXT, MAX_NAME_LENGTH, 0);
  *pResult = 0;
}

// The list keeps the edited text only if *pResult is TRUE, so FALSE is set first and the early
// returns for a rejected name leave the old text in the row.
void CChangeSettings::OnEndlabeleditLogicalfilelist(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* info = reinterpret_cast<const NMLVDISPINFOA*>(pNMHDR);
  *pResult = FALSE;
  const char* text = info->item.pszText;
  if (!CheckLabelName(text)) return;
  const int sel = m_list.GetSelectionMark();
  if (sel == -1) return;
  char old[SETTINGS_NAME_SIZE];
  m_list.GetItemText(sel, 0, old, SETTINGS_NAME_SIZE);
  // An unchanged name is accepted without a store call; any other is accepted only once the store
  // has renamed the settings, so row and store agree.
  if (std::strcmp(old, text) == 0) {
    *pResult = TRUE;
    return;
  }
  *pResult = Store().RenameSettings(static_cast<long>(m_boardId), old, text) == 0;
}

BOOL CChangeSettings::CheckLabelName(const char* text) {
  // A cancelled edit delivers a null text, which is rejected without a message, as are an empty
  // and an over-long name; a duplicate is the one case reported.
  if (text == nullptr || text[0] == '\0') return FALSE;
  if (std::strlen(text) > MAX_NAME_LENGTH) return FALSE;
  const int sel = m_list.GetSelectionMark();
  char row[SETTINGS_NAME_SIZE];
  for (int i = 0; i < m_list.GetItemCount(); ++i) {
    // The edited row still holds its old name, which would make an unchanged name look like a
    // duplicate.
    if (i == sel) continue;
    m_list.GetItemText(i, 0, row, SETTINGS_NAME_SIZE);
    if (std::strcmp(row, text) == 0) {
      MessageBox(ModuleString(IDS_SETTINGS_NAME_EXISTS).c_str(),
                 ModuleString(IDS_CONFIG_ERROR_CAPTION).c_str(), MB_OK | MB_ICONERROR);
      return FALSE;
    }
  }
  return TRUE;
}

void CChangeSettings::OnKeydownLogicalSettingsList(NMHDR* pNMHDR, LRESULT* pResult) {
  if (reinterpret_cast<const NMLVKEYDOWN*>(pNMHDR)->wVKey == VK_DELETE) DeleteItem();
  *pResult = 0;
}

// The list keeps its mark when a click on its empty area deselects every
// row; the mark must not name a row the user did not choose.
void CChangeSettings::ClearMarkWithoutSelection() {
  if (m_list.GetSelectedCount() == 0) m_list.SetSelectionMark(-1);
}

void CChangeSettings::OnClickLogicalSettingsList(NMHDR*, LRESULT* pResult) {
  ClearMarkWithoutSelection();
  *pResult = 0;
}

void CChangeSettings::OnRclickLogicalSettingsList(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  ClearMarkWithoutSelection();
  const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR);
  LVHITTESTINFO hit = {};
  hit.pt = click->ptAction;
  const int item = m_list.HitTest(&hit);
  const bool onRow = item != -1 && (hit.flags & ROW_HIT_FLAGS) != 0;

  CMenu menu;
  if (!menu.LoadMenu(onRow ? IDR_SETTINGS_ROW_MENU : IDR_SETTINGS_LIST_MENU)) return;
  CMenu* popup = menu.GetSubMenu(0);
  // A menu does not own its item bitmaps, so these objects must live until the menu is destroyed
  // at the end.
  CBitmap first, paste;
  if (onRow) {
    first.LoadBitmap(IDB_SETTINGS_DELETE);
    popup->SetMenuItemBitmaps(ID_SETTINGS_DELETE, MF_BYCOMMAND, &first, &first);
  } else {
    first.LoadBitmap(IDB_SETTINGS_CREATE_NEW);
    popup->SetMenuItemBitmaps(ID_SETTINGS_CREATE_NEW, MF_BYCOMMAND, &first, &first);
  }
  CBitmap copy;
  if (onRow) {
    copy.LoadBitmap(IDB_SETTINGS_COPY);
    popup->SetMenuItemBitmaps(ID_SETTINGS_COPY, MF_BYCOMMAND, &copy, &copy);
  }
  paste.LoadBitmap(IDB_SETTINGS_PASTE);
  popup->SetMenuItemBitmaps(ID_SETTINGS_PASTE, MF_BYCOMMAND, &paste, &paste);
  popup->EnableMenuItem(ID_SETTINGS_PASTE, MF_BYCOMMAND | (m_copied ? MF_ENABLED : MF_GRAYED));

  CPoint point = click->ptAction;
  // The click point is relative to the list, while TrackPopupMenu wants screen coordinates. The
  // dialog is the owner, so the chosen command comes back through its message map.
  m_list.ClientToScreen(&point);
  popup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
  menu.DestroyMenu();
}

void CChangeSettings::OnDblClickLogicalSettings(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  // Without a mark the dialog stays open, where OnOk would close it.
  if (m_list.GetSelectionMark() != -1) OnOk();
}

void CChangeSettings::OnLogicalSettingsDeleteMenu() { DeleteItem(); }

void CChangeSettings::OnLogicalSettingsRenameMenu() { RenameItem(); }

// This opens the edit; the check and the store's rename follow in OnEndlabeleditLogicalfilelist
// when the edit ends.
void CChangeSettings::RenameItem() {
  const int sel = m_list.GetSelectionMark();
  if (sel != -1) m_list.EditLabel(sel);
}

// The key, the menu and the button all come here. The store deletes first and the row goes on
// success alone, so a refused delete keeps its row.
void CChangeSettings::DeleteItem() {
  const int sel = m_list.GetSelectionMark();
  if (sel == -1) return;
  m_list.SetFocus();
  CConfirmSettingsDeleteDlg confirm;
  ::MessageBeep(MB_ICONEXCLAMATION);
  const INT_PTR answer = confirm.DoModal();
  if (answer == -1) {
    AfxMessageBox("Dialog box could not be created!", MB_OK);
  } else if (answer == 1) {
    CWaitCursor wait;
    char name[SETTINGS_NAME_SIZE];
    m_list.GetItemText(sel, 0, name, SETTINGS_NAME_SIZE);
    const HRESULT hr = Store().EditSettingsList(static_cast<long>(m_boardId), SETTINGS_DELETE, name);
    if (hr == 0) {
      m_list.DeleteItem(sel);
      // The list would leave the mark on the index, now another row.
      m_list.SetSelectionMark(-1);
    } else {
      DisplayError(hr);
    }
  }
}

void CChangeSettings::OnCreateNewSettingsMenu() {
  CWaitCursor wait;
  std::string name = ModuleString(IDS_SETTINGS_NEW_NAME, 100);
  // The name is settled before the row is added, because afterwards the new row itself would count
  // as taken.
  GetUniqueName(name, 0);
  AddItem(name.c_str());
  // The mark is set while the label edit is open: when the edit ends,
  // OnEndlabeleditLogicalfilelist takes the old name from the marked row. If the store refuses the
  // creation, the row is taken out again.
  if (Store().EditSettingsList(static_cast<long>(m_boardId), SETTINGS_CREATE, name.c_str()) == 0) {
    m_list.EditLabel(0);
    m_list.SetSelectionMark(0);
  } else {
    m_list.DeleteItem(0);
  }
}

void CChangeSettings::OnCopySettings() {
  const int sel = m_list.GetSelectionMark();
  if (sel == -1) return;
  // Only the name is kept; the store is asked for the copy at paste time, by this name.
  m_list.GetItemText(sel, 0, m_copiedName, SETTINGS_NAME_SIZE);
  m_copied = 1;
}

void CChangeSettings::OnPasteSettings() {
  if (!m_copied) return;
  CWaitCursor wait;
  std::string name = ComposeName(ModuleString(IDS_SETTINGS_COPY_OF), m_copiedName, "");
  GetUniqueName(name, 0);
  // Unlike creation, the store comes first here and the row is added on success, so a failed copy
  // leaves the list unchanged.
  if (Store().CopySettings(static_cast<long>(m_boardId), m_copiedName, name.c_str()) == 0) {
    AddItem(name.c_str());
    m_list.SetSelectionMark(0);
  }
}

// Until no row's text equals the name: the counter grows by one and
// replaces the digits after the name's last blank (a trailing blank counts,
// with no digits), or replaces a name of digits only, or follows the name
// after a blank. Names are compared exactly. The part before the counter is
// cut so that the name fits 255 characters.
int CChangeSettings::GetUniqueName(std::string& name, int counter) const {
  char row[SETTINGS_NAME_SIZE];
  // Each round tries a new number against a finite list, so the loop ends. With rows Move and Move
  // 1, Move becomes Move 1 and then Move 2. Counting starts from the passed counter, not from the
  // name's own number: with 0, a taken Move 7 turns into Move 1.
  for (;;) {
    bool taken = false;
    for (int i = 0; i < m_list.GetItemCount() && !taken; ++i) {
      m_list.GetItemText(i, 0, row, SETTINGS_NAME_SIZE);
      taken = name == row;
    }
    if (!taken) return 1;
    ++counter;
    const std::string number = std::to_string(counter);
    const size_t blank = name.rfind(' ');
    if (blank != std::string::npos && AllDigits(name, blank + 1))
      name = ComposeName("", name.substr(0, blank), " " + number);
    else if (!name.empty() && AllDigits(name, 0))
      name = number;
    else
      name = ComposeName("", name, " " + number);
  }
}

void CChangeSettings::DisplayError(long status) {
  std::string text;
  // Codes from -78013 to -78001 skip the driver's text lookup and are shown as a general message
  // followed by the number, as are codes for which the lookup answers NoLength.
  bool withCode = status >= -78013 && status <= -78001;
  if (!withCode) {
    switch (GetDriverErrorText(status, 0, 0, text)) {
      case DriverTextResult::Ok: break;
      case DriverTextResult::NoLength: withCode = true; break;
      case DriverTextResult::TextFailed: text.clear(); break;
    }
  }
  if (withCode) text = ModuleString(IDS_SETTINGS_APPLY_FAILED) + std::to_string(status);
  MessageBox(text.c_str(), ModuleString(IDS_CONFIG_ERROR_CAPTION, 256).c_str(),
             MB_OK | MB_ICONERROR);
}

void CChangeSettings::OnNotifyDeleteButtonSelected(NMHDR*, LRESULT* pResult) {
  DeleteItem();
  *pResult = 0;
}

void CChangeSettings::OnNotifyCreateNewButtonSelected(NMHDR*, LRESULT* pResult) {
  // Shares the menu's path, so both follow the same naming and rollback.
  OnCreateNewSettingsMenu();
  *pResult = 0;
}
