/*
 * Turns the board's type into a set of usable radios, shows the stored settings type and name, and
 * writes the user's choice back when the host asks. Setting the board reads the store; the click
 * handlers record the choice in m_settingsType and m_dirty, and OnApplyChanges is the step that
 * writes it. Board type 8 adds a list that splits the servo choice into two settings types. The
 * window must exist before the board is set, since SetSettingsType returns without reading
 * anything when there is none.
 */
#include "LogicalSettingsDlg.h"

#include <iterator>

#include "BoardTypeLabel.h"
#include "ModuleString.h"
#include "SettingsPages_ids.h"

namespace {

constexpr UINT kHelpDelayTimer = 1;
constexpr UINT kWhatsThisCommand = 32985;
constexpr long kSettingsTypeAttribute = 139;
constexpr int kServoWidthOnType10 = 74;  // pixels
constexpr int kServoHeightOnType10 = 12;

const HoverTopic kTopics[] = {
    {IDC_SETTINGS_TYPE_OPEN_LOOP, "::/contexthelp/IDC_STEPPEROL.html"},
    {IDC_SETTINGS_TYPE_CLOSED_LOOP, "::/contexthelp/IDC_STEPPERCL.html"},
    {IDC_SETTINGS_TYPE_SERVO, "::/contexthelp/IDC_SERVO.html"},
    {IDC_SETTINGS_TYPE_CUSTOM, "::/contexthelp/IDC_CUSTOM.html"},
    {IDC_SETTINGS_TYPE_COMMUTATION, "::/contexthelp/IDC_SERVO.html"},
};

// The order decides which element of m_painters takes which control; OnInitDialog asserts that the
// count matches kPainterCount.
const int kPainted[] = {IDC_SETTINGS_TYPE_OPEN_LOOP, IDC_SETTINGS_TYPE_CLOSED_LOOP,
                        IDC_SETTINGS_TYPE_SERVO, IDC_SETTINGS_TYPE_CUSTOM, IDC_SETTINGS_PAGE_NAME};

const HoverHook kHooks[] = {
    {IDC_SETTINGS_TYPE_CUSTOM, 0},     {IDC_SETTINGS_TYPE_SERVO, 0},
    {IDC_SETTINGS_TYPE_CLOSED_LOOP, 0}, {IDC_SETTINGS_TYPE_OPEN_LOOP, 0},
    {IDC_SETTINGS_TYPE_COMMUTATION, 0},
};

// settingsType becomes the list entry's item data, which is how SelectedCommutation gets from a
// selected text back to a settings type.
struct CommutationItem {
  UINT text;
  unsigned long settingsType;
};
const CommutationItem kCommutation[] = {
    {IDS_SETTINGS_TYPE_EXTERNAL_COMMUTATION, SETTINGS_TYPE_SERVO},
    {IDS_SETTINGS_TYPE_ONBOARD_COMMUTATION, SETTINGS_TYPE_SERVO_ONBOARD_COMMUTATION},
};

// Which radios a board type enables: open loop, closed loop, servo, custom.
struct BoardSetup {
  unsigned long boardType;
  bool openLoop, closedLoop, servo, custom;
};
// A row for type 9 reads: both stepper radios off, servo and custom on. Adding a board type means
// adding a row here; the special cases for 8, 9 and 10 in SetSettingsType are separate.
const BoardSetup kBoards[] = {
    {2, true, true, true, true},   {6, true, true, false, true}, {8, true, true, true, true},
    {9, false, false, true, true}, {10, true, true, false, true},
};

// Null for a type that is not in the table, including the 0 that stands for a failed read; callers
// must test for it.
const BoardSetup* SetupFor(unsigned long boardType) {
  for (const BoardSetup& b : kBoards)
    if (b.boardType == boardType) return &b;
  return nullptr;
}

// Custom is left out: applying it stores the type and the name but does not have the store load
// defaults over the board's settings.
bool LoadsDefaults(unsigned long settingsType) {
  return settingsType == SETTINGS_TYPE_OPEN_LOOP_STEPPER ||
         settingsType == SETTINGS_TYPE_CLOSED_LOOP_STEPPER ||
         settingsType == SETTINGS_TYPE_SERVO ||
         settingsType == SETTINGS_TYPE_SERVO_ONBOARD_COMMUTATION;
}

}  // namespace

BEGIN_MESSAGE_MAP(CLogicalSettingsDlg, CDialog)
  ON_BN_CLICKED(IDC_SETTINGS_TYPE_OPEN_LOOP, OnStepperOpenLoop)
  ON_BN_CLICKED(IDC_SETTINGS_TYPE_CLOSED_LOOP, OnStepperClosedLoop)
  ON_BN_CLICKED(IDC_SETTINGS_TYPE_SERVO, OnServo)
  ON_BN_CLICKED(IDC_SETTINGS_TYPE_CUSTOM, OnCustom)
  ON_CBN_SELCHANGE(IDC_SETTINGS_TYPE_COMMUTATION, OnSelChangeServoSettingsSelector)
  ON_EN_CHANGE(IDC_SETTINGS_PAGE_NAME, OnLogicalSettingsNameChange)
  ON_MESSAGE(WM_SETCONTEXTHELP, OnSetContextHelp)
  ON_WM_TIMER()
  ON_WM_CONTEXTMENU()
  ON_WM_HELPINFO()
  ON_COMMAND(kWhatsThisCommand, OnWhatsThis)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CLogicalSettingsDlg::CLogicalSettingsDlg(CWnd* pParent)
    : CDialog(IDD, pParent), m_help(kHelpDelayTimer, kTopics) {}

// The layers on the controls are members: the window goes while they still
// exist, so each sees its WM_DESTROY.
CLogicalSettingsDlg::~CLogicalSettingsDlg() {
  if (GetSafeHwnd()) DestroyWindow();
}

void CLogicalSettingsDlg::SetBoardID(unsigned long board) {
  m_board = board;
  SetSettingsType();
  SetDisplayedName();
}

void CLogicalSettingsDlg::SetSettingsType() {
  if (!GetSafeHwnd()) return;
  long boardType = 0;
  // A failed read counts as type 0, which has no row in kBoards, so the page ends up with its
  // radios disabled and no type to write.
  if (Store().GetAttribute(static_cast<long>(m_board), 0, 0, BOARD_TYPE_ATTRIBUTE, &boardType) !=
      S_OK)
    boardType = 0;
  m_boardType = static_cast<unsigned long>(boardType);

  const BoardSetup* setup = SetupFor(m_boardType);
  const bool commutation = m_boardType == 8;
  m_openLoop.EnableWindow(setup && setup->openLoop);
  m_closedLoop.EnableWindow(setup && setup->closedLoop);
  m_servo.EnableWindow(setup && setup->servo);
  m_custom.EnableWindow(setup && setup->custom);
  m_commutation.EnableWindow(commutation);
  m_commutation.ShowWindow(commutation ? SW_SHOW : SW_HIDE);
  if (commutation) {
    // Refilling also drops the old selection, so the CB_ERR test further down passes and the
    // stored type picks the entry.
    SetupComboBox();
    m_servoText.SetWindowText(ModuleString(IDS_SETTINGS_TYPE_COMMUTATION_TEXT, 100).c_str());
  } else if (m_boardType != 9) {
    m_servoText.SetWindowText(ModuleString(IDS_SETTINGS_TYPE_SERVO_TEXT, 100).c_str());
  }
  // Only the size changes: SWP_NOMOVE makes the two zero coordinates ignored, and SWP_NOZORDER
  // does the same for the null window.
  if (m_boardType == 10)
    m_servo.SetWindowPos(nullptr, 0, 0, kServoWidthOnType10, kServoHeightOnType10,
                         SWP_NOMOVE | SWP_NOZORDER);
  if (!setup) {
    // No type of another board may stay behind to be written here.
    m_settingsType = 0;
    // The id 0 lies outside the radio range, so this clears the radios without checking one.
    CheckRadioButton(IDC_SETTINGS_TYPE_OPEN_LOOP, IDC_SETTINGS_TYPE_CUSTOM, 0);
    // The name is not refreshed on this path; SetBoardID makes its own call to SetDisplayedName
    // afterwards.
    return;
  }
  ShowBoardTypeLabel(m_boardLabel, m_boardType);

  long settingsType = 0;
  if (Store().GetAttribute(static_cast<long>(m_board), 0, 0, kSettingsTypeAttribute,
                           &settingsType) != S_OK)
    settingsType = 0;
  int radio = 0;
  int selection = 0;
  switch (settingsType) {
    case SETTINGS_TYPE_OPEN_LOOP_STEPPER: radio = IDC_SETTINGS_TYPE_OPEN_LOOP; break;
    case SETTINGS_TYPE_CLOSED_LOOP_STEPPER: radio = IDC_SETTINGS_TYPE_CLOSED_LOOP; break;
    case SETTINGS_TYPE_SERVO: radio = IDC_SETTINGS_TYPE_SERVO; break;
    case SETTINGS_TYPE_CUSTOM: radio = IDC_SETTINGS_TYPE_CUSTOM; break;
    case SETTINGS_TYPE_SERVO_ONBOARD_COMMUTATION:
      radio = IDC_SETTINGS_TYPE_SERVO;
      selection = 1;
      break;
    // An unlisted value leaves radio at 0, so no radio is checked, yet m_settingsType below still
    // keeps the value. An apply after a name change then writes the same number back and loads no
    // defaults.
    default: break;
  }
  CheckRadioButton(IDC_SETTINGS_TYPE_OPEN_LOOP, IDC_SETTINGS_TYPE_CUSTOM, radio);
  // With no radio to check, the list keeps the enabled state set from the board type, so on type 8
  // the user can still start from the list.
  if (radio) {
    m_commutation.EnableWindow(radio == IDC_SETTINGS_TYPE_SERVO);
    if (m_commutation.GetCurSel() == CB_ERR) m_commutation.SetCurSel(selection);
  }
  m_settingsType = static_cast<unsigned long>(settingsType);
  SetDisplayedName();
}

void CLogicalSettingsDlg::SetDisplayedName() {
  m_name.ShowStored(Store(), m_board, m_nameEdit);
}

void CLogicalSettingsDlg::SetSettingsName(char* name) { m_name.Show(m_nameEdit, name); }

void CLogicalSettingsDlg::OnApplyChanges() {
  if (GetSafeHwnd()) SetFocus();
  if (!m_dirty) return;
  const StoreAccess store = Store();
  const long board = static_cast<long>(m_board);
  // Each step runs only if the one before it succeeded, and m_dirty stays set after a failure, so
  // the next apply repeats the sequence from the name on. For a servo choice that is name, type,
  // defaults, commit; for custom it is name, type, commit.
  bool ok = m_name.Write(store, m_board, m_nameEdit) == S_OK;
  // Type 0 means no type is known for this board; only the name is written and committed then.
  if (ok && m_settingsType != 0)
    ok = store.SetAttribute(board, 0, 0, kSettingsTypeAttribute,
                            static_cast<long>(m_settingsType)) == S_OK;
  if (ok && LoadsDefaults(m_settingsType))
    ok = store.LoadDefaultSettings(board, static_cast<long>(m_settingsType)) == S_OK;
  // A failed commit leaves the writes pending: the next apply tries again.
  if (ok && store.Commit(board) == S_OK) m_dirty = 0;
  // This write of the edit is marked as the page's own, so its change notification does not set
  // m_dirty again.
  SetDisplayedName();
}

void CLogicalSettingsDlg::SetCallbackFunction(void* callback, void* context) {
  m_name.SetCallback(callback, context);
}

CString CLogicalSettingsDlg::GetHelpString(int controlId) {
  return CString(m_help.TopicFor(static_cast<UINT>(controlId)).c_str());
}

void CLogicalSettingsDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SETTINGS_PAGE_NAME, m_nameEdit);
  DDX_Control(pDX, IDC_SETTINGS_TYPE_BOARD_LABEL, m_boardLabel);
  DDX_Control(pDX, IDC_SETTINGS_TYPE_CUSTOM, m_custom);
  DDX_Control(pDX, IDC_SETTINGS_TYPE_SERVO, m_servo);
  DDX_Control(pDX, IDC_SETTINGS_TYPE_CLOSED_LOOP, m_closedLoop);
  DDX_Control(pDX, IDC_SETTINGS_TYPE_OPEN_LOOP, m_openLoop);
  DDX_Control(pDX, IDC_SETTINGS_TYPE_LINE_OPEN_LOOP, m_lineOpenLoop);
  DDX_Control(pDX, IDC_SETTINGS_TYPE_LINE_CLOSED_LOOP, m_lineClosedLoop);
  DDX_Control(pDX, IDC_SETTINGS_TYPE_LINE_SERVO, m_lineServo);
  DDX_Control(pDX, IDC_SETTINGS_PAGE_LINE_BOTTOM, m_lineBottom);
  DDX_Control(pDX, IDC_SETTINGS_PAGE_LINE_MIDDLE, m_lineMiddle);
  DDX_Control(pDX, IDC_SETTINGS_PAGE_LINE_TOP, m_lineTop);
  DDX_Control(pDX, IDC_SETTINGS_TYPE_SERVO_TEXT, m_servoText);
  DDX_Control(pDX, IDC_SETTINGS_TYPE_COMMUTATION, m_commutation);
}

BOOL CLogicalSettingsDlg::OnInitDialog() {
  // The base call comes first because it runs DoDataExchange, which attaches the control members;
  // the painters and the help hooks are then put on the same controls.
  CDialog::OnInitDialog();
  static_assert(std::size(kPainted) == kPainterCount, "one painter per control");
  for (size_t i = 0; i < std::size(kPainted); ++i)
    m_painters[i].SubclassWindow(::GetDlgItem(m_hWnd, kPainted[i]));
  // Cleared after the base call, so a notification raised during setup cannot leave the page
  // marked as changed.
  m_dirty = 0;
  m_help.Attach(m_hWnd, kHooks);
  return TRUE;
}

// The base versions of this and OnCancel call EndDialog, which would hide the page while its
// window lives on.
void CLogicalSettingsDlg::OnOK() {}

void CLogicalSettingsDlg::OnCancel() {}

void CLogicalSettingsDlg::SetupComboBox() {
  m_commutation.ResetContent();
  for (const CommutationItem& item : kCommutation) {
    const std::string text = ModuleString(item.text, 100);
    // An entry without text is skipped, so the list can hold fewer than two entries or none;
    // SelectedCommutation covers the empty case.
    if (text.empty()) continue;
    const int index = m_commutation.AddString(text.c_str());
    // The list sorts: the data goes to where the item landed.
    if (index >= 0) m_commutation.SetItemData(index, item.settingsType);
  }
}

unsigned long CLogicalSettingsDlg::SelectedCommutation() {
  // An empty list has no item data to read, so the choice falls back to the plain servo type.
  if (m_commutation.GetCount() <= 0) return SETTINGS_TYPE_SERVO;
  if (m_commutation.GetCurSel() == CB_ERR) m_commutation.SetCurSel(0);
  return static_cast<unsigned long>(m_commutation.GetItemData(m_commutation.GetCurSel()));
}

// Shared by the radios other than servo. It disables the commutation list, which only refines a
// servo choice; the store is not touched until an apply.
void CLogicalSettingsDlg::Choose(int radioId, unsigned long settingsType) {
  m_dirty = 1;
  CheckRadioButton(IDC_SETTINGS_TYPE_OPEN_LOOP, IDC_SETTINGS_TYPE_CUSTOM, radioId);
  m_settingsType = settingsType;
  m_commutation.EnableWindow(FALSE);
}

void CLogicalSettingsDlg::OnStepperOpenLoop() {
  Choose(IDC_SETTINGS_TYPE_OPEN_LOOP, SETTINGS_TYPE_OPEN_LOOP_STEPPER);
}

void CLogicalSettingsDlg::OnStepperClosedLoop() {
  Choose(IDC_SETTINGS_TYPE_CLOSED_LOOP, SETTINGS_TYPE_CLOSED_LOOP_STEPPER);
}

void CLogicalSettingsDlg::OnCustom() { Choose(IDC_SETTINGS_TYPE_CUSTOM, SETTINGS_TYPE_CUSTOM); }

void CLogicalSettingsDlg::OnServo() {
  m_dirty = 1;
  CheckRadioButton(IDC_SETTINGS_TYPE_OPEN_LOOP, IDC_SETTINGS_TYPE_CUSTOM, IDC_SETTINGS_TYPE_SERVO);
  // On type 8 the servo radio alone does not settle the type: the list entry does. With the
  // external commutation entry selected the result is SETTINGS_TYPE_SERVO, with the onboard one
  // SETTINGS_TYPE_SERVO_ONBOARD_COMMUTATION.
  if (m_boardType == 8) {
    m_settingsType = SelectedCommutation();
    m_commutation.EnableWindow(TRUE);
  } else {
    m_settingsType = SETTINGS_TYPE_SERVO;
  }
}

void CLogicalSettingsDlg::OnSelChangeServoSettingsSelector() {
  m_dirty = 1;
  // The list can be enabled while no radio is checked, when the stored type is unlisted, so a pick
  // has to check the servo radio itself.
  CheckRadioButton(IDC_SETTINGS_TYPE_OPEN_LOOP, IDC_SETTINGS_TYPE_CUSTOM, IDC_SETTINGS_TYPE_SERVO);
  m_settingsType = SelectedCommutation();
}

void CLogicalSettingsDlg::OnLogicalSettingsNameChange() {
  // OnChange returns false while the page itself is filling the edit, so showing a stored name
  // does not count as a change to apply.
  if (m_name.OnChange(m_nameEdit)) m_dirty = 1;
}

LRESULT CLogicalSettingsDlg::OnSetContextHelp(WPARAM, LPARAM lParam) {
  // The host's callback is held by m_name, so the help code borrows it from there.
  return m_help.OnRequest(m_hWnd, static_cast<UINT>(lParam), m_name.callback());
}

// Every timer of the page ends the help delay.
void CLogicalSettingsDlg::OnTimer(UINT_PTR nIDEvent) {
  m_help.OnPageTimer(m_hWnd, nIDEvent, m_name.callback(), true);
  CDialog::OnTimer(nIDEvent);
}

// Left empty so that a right-click ends here; the default handling would pass the message on to
// the parent window.
void CLogicalSettingsDlg::OnContextMenu(CWnd*, CPoint) {}

BOOL CLogicalSettingsDlg::OnHelpInfo(HELPINFO* pHelpInfo) { return CDialog::OnHelpInfo(pHelpInfo); }

void CLogicalSettingsDlg::OnWhatsThis() {}

void CLogicalSettingsDlg::OnDestroy() { CDialog::OnDestroy(); }
