/*
 * Edits a board's find sequence as a tree of phases, each holding finds of some type on some axis.
 * Choosing a board reads the axis counts, fills the insert menu, sizes the per-type arrays and
 * loads the phases from the store; UpdateView then rebuilds the tree from those arrays. The menu
 * commands read the tree's selection, change the arrays, mark the view invalid and rebuild it. The
 * tree is a picture of the arrays, but its item data and images are what the commands read back.
 * CommitValues closes empty phases and writes the arrays to the store.
 */
#include "FindReferenceSettingsDlg.h"

#include <cstdio>
#include <string>

#include "BriscaDriver.h"
#include "FindReferenceSettings_ids.h"
#include "FindTypeOrder.h"
#include "Guarded.h"

namespace {

constexpr unsigned long kFirstOrderAttribute = 194;  // + find type
constexpr long kAxisCountAttribute = 247;
constexpr long kAxisNameAttribute = 251;
constexpr long kAxisListAttribute = 258;
constexpr long kAxisListLengthAttribute = 0;
constexpr long kSettingsTypeAttribute = 139;
constexpr long kBadAttribute = -78003;
// FillMenuWithAxes leaves out the Home popup for a board whose controller class has this value.
constexpr unsigned long kClassWithoutHome = 1000;
// A corrupt count could otherwise size the arrays and buffers without bound.
constexpr unsigned long kMaxAxes = 255;
// Commands of the axes above this reach no handler: their items are grayed.
constexpr unsigned long kMaxRoutedAxis = 24;
// Entries of submenu 0 before the insert popups: Before, After, remove.
constexpr UINT kFixedEntries = 3;
constexpr int kNameSize = 50;
constexpr int kTitleSize = 256;

// By menu type (Home, Index, Center, Forward Limit, Reverse Limit).
struct MenuType {
  FindTypeOrder findType;
  UINT titleId;
  unsigned long lowBase;   // + axis for axes 1 to 8
  unsigned long highBase;  // + axis above 8
};
// The low ranges adjoin: Home axis 8 is 33004 + 8 = 33012 and Index axis 1 is 33012 + 1 = 33013. A
// changed base must be matched in the message map, or its commands reach the wrong handler or
// none. The row order is the menu order, which is not the find type order.
constexpr MenuType kMenuTypes[] = {
    {FIND_TYPE_HOME, IDS_FIND_HOME, 33004, 34049},
    {FIND_TYPE_INDEX, IDS_FIND_INDEX, 33012, 33999},
    {FIND_TYPE_CENTER, IDS_FIND_CENTER, 33036, 34199},
    {FIND_TYPE_FORWARD_LIMIT, IDS_FIND_FORWARD_LIMIT, 33020, 34099},
    {FIND_TYPE_REVERSE_LIMIT, IDS_FIND_REVERSE_LIMIT, 33028, 34149},
};
constexpr unsigned long kMenuTypeCount = sizeof kMenuTypes / sizeof kMenuTypes[0];
constexpr unsigned long kLowAxes = 8;

// By find type.
constexpr UINT kFindNameIds[FIND_TYPE_COUNT] = {IDS_FIND_HOME, IDS_FIND_INDEX,
                                                IDS_FIND_FORWARD_LIMIT, IDS_FIND_REVERSE_LIMIT,
                                                IDS_FIND_CENTER};

// Text longer than bufferSize - 1 is cut, and a missing id gives an empty string because the
// buffer starts zeroed.
std::string ModuleString(UINT id, int bufferSize) {
  std::vector<char> buffer(static_cast<size_t>(bufferSize), '\0');
  ::LoadStringA(AFX_THIS_MODULE, id, buffer.data(), bufferSize);
  return buffer.data();
}

// A stored phase as the page holds it: truncated toward zero; NaN and
// values outside the unsigned 32-bit range read as 0.
unsigned long PhaseFromDouble(double value) {
  // Both tests are negated comparisons because a comparison with NaN is false, so NaN fails here
  // instead of reaching the cast. A value of -0.5 passes and becomes 0 below; 2.9 becomes 2.
  if (!(value > -1.0) || !(value < 4294967296.0)) return 0;
  return value < 0 ? 0 : static_cast<unsigned long>(value);
}

// Limits a count from the store to kMaxAxes: 6 stays 6, 300 becomes 255, and -1 becomes 255 as
// well, since it stands for a huge unsigned count.
unsigned long Capped(long value) {
  if (value < 0) return kMaxAxes;  // an unsigned value above 2^31
  return static_cast<unsigned long>(value) > kMaxAxes ? kMaxAxes
                                                      : static_cast<unsigned long>(value);
}

}  // namespace

// Each find type has two command ranges: low base + 1 to + 8, and high base + 1 to + 24. Home thus
// covers 33005 to 33012 and 34050 to 34073. Routing more than 24 axes means widening the high
// ranges together with kMaxRoutedAxis.
BEGIN_MESSAGE_MAP(FindReferenceSettingsDlg, CDialog)
  ON_NOTIFY(NM_RCLICK, IDC_FINDTREE, OnRclickFindtree)
  ON_COMMAND(ID_INSERT_PHASE_BEFORE, OnInsertPhaseBefore)
  ON_COMMAND(ID_INSERT_PHASE_AFTER, OnInsertPhaseAfter)
  ON_COMMAND(ID_REMOVE_FIND, OnRemoveFind)
  ON_COMMAND(ID_REMOVE_PHASE, OnRemovePhase)
  ON_COMMAND_RANGE(33005, 33012, OnHomeAxis)
  ON_COMMAND_RANGE(34050, 34073, OnHomeAxis)
  ON_COMMAND_RANGE(33013, 33020, OnIndexAxis)
  ON_COMMAND_RANGE(34000, 34023, OnIndexAxis)
  ON_COMMAND_RANGE(33037, 33044, OnCenterAxis)
  ON_COMMAND_RANGE(34200, 34223, OnCenterAxis)
  ON_COMMAND_RANGE(33021, 33028, OnFwdLimitAxis)
  ON_COMMAND_RANGE(34100, 34123, OnFwdLimitAxis)
  ON_COMMAND_RANGE(33029, 33036, OnRevLimitAxis)
  ON_COMMAND_RANGE(34150, 34173, OnRevLimitAxis)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

FindReferenceSettingsDlg::FindReferenceSettingsDlg(CWnd* pParent)
    : CDialog(IDD, pParent),
      m_boardId(0),
      m_settingsIndex(1),
      m_axisListLength(0),
      m_axisCount(0),
      m_pImageList(nullptr),
      m_modified(0),
      m_pMenu(nullptr),
      m_phaseCount(0),
      m_viewValid(0),
      m_boardSet(false) {}

// If the window was destroyed before, OnDestroy has already set both pointers to null and these
// deletes do nothing.
FindReferenceSettingsDlg::~FindReferenceSettingsDlg() {
  delete m_pImageList;
  delete m_pMenu;
}

// ---- the host's calls

void FindReferenceSettingsDlg::SetBoardID(unsigned long board) {
  Guarded([&] {
    // For another board the counts drop to 0, so that a failed count read cannot leave the former
    // board's axes in use. Setting the same board again keeps them as a fallback.
    if (!m_boardSet || board != m_boardId) {
      m_axisListLength = 0;
      m_axisCount = 0;
      m_phaseCount = 0;
    }
    // Forces a rebuild of the tree even if the newly read phases equal the zeroed arrays.
    m_viewValid = 0;
    m_boardId = board;
    m_boardSet = true;
    RefreshPanelControlsOnBoardIDChange();
  });
}

void FindReferenceSettingsDlg::OnApplyChanges(unsigned long) {
  Guarded([&] { CommitValues(); });
}

HRESULT FindReferenceSettingsDlg::CommitToConfiguration() {
  // Starts as a failure, so a commit that ends before the assignment is reported as E_FAIL.
  long status = E_FAIL;
  Guarded([&] { status = CommitValues(); });
  return status != 0 ? E_FAIL : S_OK;
}

void FindReferenceSettingsDlg::Refresh() {
  Guarded([&] { UpdateCurrentValues(VALUE_SOURCE_CURRENT); });
}

void FindReferenceSettingsDlg::ResetToDefaults() {
  Guarded([&] {
    // Defaults go into the arrays and the tree; the store changes at the next commit.
    m_modified = 1;
    UpdateCurrentValues(VALUE_SOURCE_DEFAULT);
  });
}

// Takes the finds of axes that are no longer in the board's axis list out of the sequence, then
// closes the phases this empties. m_axisCount and the array sizes stay as SetBoardID left them.
void FindReferenceSettingsDlg::RefreshOnAxesChanged() {
  Guarded([&] {
    FillMenuWithAxes();
    long length = 0;
    if (FAILED(Store().GetAttribute(m_boardId, 0, 0, kAxisListLengthAttribute, &length))) return;
    m_axisListLength = Capped(length);
    // A list that cannot be read keeps the sequence: taking every find out
    // would have the next commit clear the stored one.
    std::vector<long> list(m_axisListLength + 1, 0);
    // The list has one entry more than its length, so there is a real buffer to pass even when the
    // length is 0.
    long count = 0;
    if (FAILED(Store().GetArrayAttribute(m_boardId, 0, 0, kAxisListAttribute,
                                         static_cast<long>(m_axisListLength), list.data(),
                                         &count)))
      return;
    for (unsigned long a = 1; a <= m_axisCount; ++a) {
      // The whole length is searched, not just the count returned: entries left unfilled are 0,
      // and axes start at 1, so they match nothing.
      if (AxisExists(a, m_axisListLength, list.data())) continue;
      for (int t = 0; t < kFindTypes; ++t) {
        m_phases[t][a - 1] = 0;
        m_supported[t][a - 1] = 0;
        m_unread[t][a - 1] = 0;
      }
    }
    RemovePhaseHoles(0);
    m_viewValid = 0;
    UpdateView();
  });
}

void FindReferenceSettingsDlg::AddReference() {
  Guarded([&] {
    if (!HasTree()) return;
    HTREEITEM item = m_tree.GetSelectedItem();
    if (!item) {
      // With no selection the item at the top of the visible area is taken; an empty tree has none
      // and opens no menu.
      item = m_tree.HitTest(CPoint(0, 0));
      if (!item) return;
      m_tree.SelectItem(item);
    }
    CRect rect;
    // TRUE asks for the label's rectangle, so its corner lies on the item and passes the hit test
    // in ShowMenuAtPosition. The call fails for an item scrolled out of view.
    if (!m_tree.GetItemRect(item, &rect, TRUE)) return;
    ShowMenuAtPosition(rect.TopLeft());
  });
}

void FindReferenceSettingsDlg::CommitToDevice() {}

void FindReferenceSettingsDlg::SetDisplayedName() {}

void FindReferenceSettingsDlg::SetSettingsName(char*) {}

// ---- the window

void FindReferenceSettingsDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_FINDTREE, m_tree);
}

BOOL FindReferenceSettingsDlg::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches m_tree; the tree must not be used before it.
  CDialog::OnInitDialog();
  Guarded([&] {
    // The page keeps the image list because a tree control does not delete the one it is given.
    // Image 0 marks a phase, and image t + 1 a find of type t.
    m_pImageList = new CImageList;
    if (m_pImageList->Create(IDB_FIND_TREE_IMAGES, 16, 0, RGB(255, 255, 255)))
      m_tree.SetImageList(m_pImageList, TVSIL_NORMAL);
    m_pMenu = new CMenu;
    m_pMenu->LoadMenu(IDR_FIND_MENU);
    m_flickerFree.SetBkSysColor(COLOR_WINDOW);
    if (HasTree()) m_flickerFree.SubclassWindow(m_tree.GetSafeHwnd());
    m_modified = 0;
    m_phaseCount = 0;
    m_viewValid = 0;
    // The board may have been set before the window existed.
    if (m_boardSet) {
      // A SetBoardID made before this point found no menu to fill, as m_pMenu was still null.
      FillMenuWithAxes();
      UpdateView();
    }
  });
  return TRUE;
}

void FindReferenceSettingsDlg::OnOK() {}

void FindReferenceSettingsDlg::OnCancel() {}

// The null pointers make later menu calls return early and keep the destructor from deleting
// twice. The invalid view makes a later window build its tree anew.
void FindReferenceSettingsDlg::OnDestroy() {
  CDialog::OnDestroy();
  delete m_pImageList;
  m_pImageList = nullptr;
  delete m_pMenu;
  m_pMenu = nullptr;
  m_viewValid = 0;
}

// False before the window exists and after it is gone; callers then work on the arrays alone.
bool FindReferenceSettingsDlg::HasTree() const { return ::IsWindow(m_tree.GetSafeHwnd()) != 0; }

// ---- the menu

void FindReferenceSettingsDlg::OnRclickFindtree(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  Guarded([&] {
    CPoint point;
    ::GetCursorPos(&point);
    // The cursor position is in screen coordinates, while ShowMenuAtPosition expects coordinates
    // of the tree.
    m_tree.ScreenToClient(&point);
    *pResult = static_cast<LRESULT>(ShowMenuAtPosition(point));
  });
}

unsigned long FindReferenceSettingsDlg::ShowMenuAtPosition(POINT point) {
  if (!HasTree() || !m_pMenu) return 0;
  UINT flags = 0;
  HTREEITEM item = m_tree.HitTest(CPoint(point), &flags);
  // A click beside an item, on its indent or to the right of its label, opens nothing.
  if (!item || !(flags & TVHT_ONITEM)) return 0;
  // The commands find their phase and axis through the selection, so the item under the menu has
  // to be selected before the menu opens.
  m_tree.SelectItem(item);
  m_tree.ClientToScreen(&point);
  CMenu* popup = m_pMenu->GetSubMenu(0);
  if (!popup) return 0;
  // Either remove entry may be left from the last opening, so both are taken out and the fitting
  // one goes back at position 2, behind Before and After. That keeps three entries ahead of the
  // insert popups, as kFixedEntries assumes.
  popup->RemoveMenu(ID_REMOVE_FIND, MF_BYCOMMAND);
  popup->RemoveMenu(ID_REMOVE_PHASE, MF_BYCOMMAND);
  // Finds are children and phases are roots, so having a parent tells the two apart.
  const bool find = m_tree.GetParentItem(item) != nullptr;
  char text[kNameSize] = {};
  ::LoadStringA(AFX_THIS_MODULE, find ? IDS_REMOVE_FIND : IDS_REMOVE_PHASE, text, sizeof text);
  popup->InsertMenu(2, MF_BYPOSITION | MF_STRING, find ? ID_REMOVE_FIND : ID_REMOVE_PHASE, text);
  popup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
  return 0;
}

void FindReferenceSettingsDlg::FillMenuWithAxes() {
  if (!m_pMenu) return;
  CMenu* popup = m_pMenu->GetSubMenu(0);
  if (!popup) return;
  // If the class cannot be read it counts as 0, and the Home popup is shown.
  unsigned long controllerClass = 0;
  if (brisca_get_motion_board_info(static_cast<unsigned char>(m_boardId),
                                   BOARD_INFO_CONTROLLER_CLASS, &controllerClass) != 0)
    controllerClass = 0;
  const bool withHome = controllerClass != kClassWithoutHome;
  // Every fill leaves the layout of a first fill for the board's class: the
  // popups of a board of another class go, and so does the resource's
  // separator unless the Home popup is left out.
  while (popup->GetMenuItemCount() > kFixedEntries &&
         popup->DeleteMenu(kFixedEntries, MF_BYPOSITION)) {
  }
  // The separator takes position 3, the place of the missing Home popup. Index then goes to 3 + 1
  // = 4 with or without Home, and the position formula below needs no second case.
  if (!withHome) popup->InsertMenu(kFixedEntries, MF_BYPOSITION | MF_SEPARATOR);
  for (unsigned long type = withHome ? 0 : 1; type < kMenuTypeCount; ++type) {
    // Destroyed at the end of each pass unless the insertion succeeds; from then on the parent
    // menu owns the handle and it is detached.
    CMenu axes;
    if (!axes.CreatePopupMenu()) continue;
    // Counts inserted items, so an axis whose name cannot be read is skipped without leaving a
    // gap. The command id still comes from the axis number, not from the position.
    UINT position = 0;
    for (unsigned long a = 1; a <= m_axisCount; ++a) {
      char name[256] = {};
      if (FAILED(Store().GetStringAttribute(m_boardId, a, 0, kAxisNameAttribute, name, sizeof name)))
        continue;
      UINT flags = MF_BYPOSITION | MF_STRING;
      if (a > kMaxRoutedAxis) flags |= MF_GRAYED;
      axes.InsertMenu(position++, flags, GetMenuIDByAxisNumber(type, a), name);
    }
    const std::string title = ModuleString(kMenuTypes[type].titleId, kTitleSize);
    if (popup->InsertMenu(kFixedEntries + type, MF_BYPOSITION | MF_POPUP | MF_STRING,
                          reinterpret_cast<UINT_PTR>(axes.m_hMenu), title.c_str()))
      axes.Detach();
  }
}

// Home axis 8 gives 33004 + 8 = 33012, and Home axis 9 gives 34049 + 9 = 34058. An unknown menu
// type gives 0.
unsigned long FindReferenceSettingsDlg::GetMenuIDByAxisNumber(unsigned long menuType,
                                                             unsigned long axis) {
  if (menuType >= kMenuTypeCount) return 0;
  const MenuType& m = kMenuTypes[menuType];
  return (axis <= kLowAxes ? m.lowBase : m.highBase) + axis;
}

// Inverse of GetMenuIDByAxisNumber. For Home, 34058 lies above 33004 + 8, so the high base is
// taken off and 9 remains; 33007 gives 3. This works because every high base lies above all the
// low ranges.
unsigned long FindReferenceSettingsDlg::GetAxisNumberByMenuID(unsigned long menuType,
                                                             unsigned long id) {
  if (menuType >= kMenuTypeCount) return 0;
  const MenuType& m = kMenuTypes[menuType];
  return id > m.lowBase + kLowAxes ? id - m.highBase : id - m.lowBase;
}

unsigned long FindReferenceSettingsDlg::GetFindTypeStringID(unsigned long menuType) {
  return menuType < kMenuTypeCount ? kMenuTypes[menuType].titleId : 0;
}

void FindReferenceSettingsDlg::GetMenuString(unsigned long axis, char* text) {
  const std::string prefix = ModuleString(IDS_AXIS_PREFIX, kTitleSize);
  std::snprintf(text, kTitleSize, "%s%lu", prefix.c_str(), axis);
}

// ---- loading

long FindReferenceSettingsDlg::RefreshPanelControlsOnBoardIDChange() {
  long value = 0;
  // A failed read keeps the count at hand, which SetBoardID has set to 0 for a new board.
  if (SUCCEEDED(Store().GetAttribute(m_boardId, 0, 0, kAxisListLengthAttribute, &value)))
    m_axisListLength = Capped(value);
  if (SUCCEEDED(Store().GetAttribute(m_boardId, 0, 0, kAxisCountAttribute, &value)))
    m_axisCount = Capped(value);
  FillMenuWithAxes();
  // From here on each array has one entry per axis, so index a - 1 is valid for every axis from 1
  // to m_axisCount. This must come before the values are loaded.
  for (int t = 0; t < kFindTypes; ++t) {
    m_phases[t].assign(m_axisCount, 0);
    m_supported[t].assign(m_axisCount, 0);
    m_unread[t].assign(m_axisCount, 0);
  }
  if (HasTree()) m_tree.EnableWindow(TRUE);
  return UpdateCurrentValues(VALUE_SOURCE_CURRENT);
}

// Loads each find's phase from the given source into the arrays, replacing unsaved edits wherever
// a value can be read, and redraws if something changed.
long FindReferenceSettingsDlg::UpdateCurrentValues(unsigned long source) {
  for (int t = 0; t < kFindTypes; ++t) {
    const long attribute = static_cast<long>(kFirstOrderAttribute) + t;
    for (unsigned long a = 1; a <= m_axisCount; ++a) {
      const size_t i = a - 1;
      const long answer = Store().IsAttributeSupported(m_boardId, a, m_settingsIndex, attribute);
      unsigned long phase = 0;
      if (answer == 1) {
        double value = 0;
        if (FAILED(Store().GetDoubleAttributeFromSource(m_boardId, a, m_settingsIndex,
                                                        static_cast<long>(source), attribute,
                                                        &value))) {
          // A failed read keeps an earlier good value. With none, the entry is marked unread, so
          // that CommitValues does not write a made-up 0 over the stored phase.
          if (m_supported[t][i] != 1) m_unread[t][i] = 1;
          continue;
        }
        phase = PhaseFromDouble(value);
        m_supported[t][i] = 1;
      } else {
        // The raw answer is kept because CommitValues treats a negative one, a failed query,
        // differently from a plain no. The phase becomes 0 in both cases.
        m_supported[t][i] = answer;
      }
      m_unread[t][i] = 0;
      if (phase != m_phases[t][i]) m_viewValid = 0;
      m_phases[t][i] = phase;
    }
  }
  UpdateView();
  return 0;
}

// ---- the tree

void FindReferenceSettingsDlg::UpdateView() {
  if (m_viewValid) return;
  const bool tree = HasTree();
  // Without a tree only the phase count follows the model; the tree is
  // built once a window shows it.
  if (tree) {
    m_viewValid = 1;
    m_tree.DeleteAllItems();
  }
  const std::string phasePrefix = ModuleString(IDS_PHASE_PREFIX, kNameSize);
  const std::string axisInfix = ModuleString(IDS_AXIS_INFIX, kNameSize);
  unsigned long n = 0;
  bool more = true;
  // Adds phase roots until it has passed m_phaseCount and met a phase without finds. With a count
  // of 0 and finds in phases 1 and 2, n reaches 3, which is empty, and the loop ends. That last
  // empty root gives the user a place to start a new phase, and it is not counted.
  while (more) {
    if (n >= m_phaseCount) more = false;
    ++n;
    HTREEITEM root = nullptr;
    // A root's item data is its phase and a find's is its axis; RetrievePhase and RetrieveAxisNum
    // depend on this.
    if (tree)
      root = m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                               (phasePrefix + std::to_string(n)).c_str(), 0, 0, 0, 0,
                               static_cast<LPARAM>(n), TVI_ROOT, TVI_LAST);
    // Within a phase the finds are listed by find type first, then by axis.
    for (int t = 0; t < kFindTypes; ++t) {
      for (unsigned long a = 1; a <= m_axisCount; ++a) {
        if (m_supported[t][a - 1] != 1 || m_phases[t][a - 1] != n) continue;
        more = true;
        if (!tree) continue;
        char name[kNameSize] = {};
        GetFindTypeString(static_cast<unsigned long>(t), name);
        m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                          (name + axisInfix + std::to_string(a)).c_str(), t + 1, t + 1, 0, 0,
                          static_cast<LPARAM>(a), root, TVI_LAST);
      }
    }
    if (tree) m_tree.Expand(root, TVE_EXPAND);
  }
  m_phaseCount = n - 1;
}

void FindReferenceSettingsDlg::GetFindTypeString(unsigned long findType, char* text) {
  text[0] = 0;
  if (findType < FIND_TYPE_COUNT) ::LoadStringA(AFX_THIS_MODULE, kFindNameIds[findType], text, kNameSize);
}

// For a find the answer is its parent's phase, for a root its own. Phases start at 1, so 0 means
// that nothing is selected or there is no tree.
unsigned long FindReferenceSettingsDlg::RetrievePhase() {
  if (!HasTree()) return 0;
  HTREEITEM item = m_tree.GetSelectedItem();
  if (!item) return 0;
  HTREEITEM parent = m_tree.GetParentItem(item);
  return static_cast<unsigned long>(m_tree.GetItemData(parent ? parent : item));
}

// On a phase root the item data is the phase number, not an axis, so a caller must first know that
// a find is selected.
unsigned long FindReferenceSettingsDlg::RetrieveAxisNum() {
  if (!HasTree()) return 0;
  HTREEITEM item = m_tree.GetSelectedItem();
  return item ? static_cast<unsigned long>(m_tree.GetItemData(item)) : 0;
}

unsigned long FindReferenceSettingsDlg::RetrieveFindType() {
  const unsigned long axis = RetrieveAxisNum();
  const unsigned long phase = RetrievePhase();
  if (axis == 0 || axis > m_axisCount) return 0;
  for (int t = 0; t < kFindTypes; ++t)
    if (m_phases[t][axis - 1] == phase) return static_cast<unsigned long>(t);
  return 0;
}

// ---- the model

long FindReferenceSettingsDlg::GetCurrentAttributeValue(unsigned long attribute,
                                                        unsigned long axis, unsigned long** phase,
                                                        long** supported) {
  if (attribute < kFirstOrderAttribute || attribute >= kFirstOrderAttribute + kFindTypes)
    return kBadAttribute;
  if (axis == 0 || axis > m_axisCount) return kBadAttribute;
  // Attribute 196 gives index 2. The pointers handed out lead into the arrays and become invalid
  // when the arrays are sized again for a board.
  const unsigned long t = attribute - kFirstOrderAttribute;
  *phase = &m_phases[t][axis - 1];
  *supported = &m_supported[t][axis - 1];
  return 0;
}

unsigned long FindReferenceSettingsDlg::GetCurrentOrderAttribute(unsigned long findType) {
  return kFirstOrderAttribute + findType;
}

int FindReferenceSettingsDlg::AxisExists(unsigned long axis, unsigned long count,
                                         const long* list) {
  for (unsigned long i = 0; i < count; ++i)
    if (static_cast<unsigned long>(list[i]) == axis) return 1;
  return 0;
}

int FindReferenceSettingsDlg::PhaseEmpty(unsigned long phase) {
  for (int t = 0; t < kFindTypes; ++t)
    for (unsigned long value : m_phases[t])
      if (value == phase) return 0;
  return 1;
}

void FindReferenceSettingsDlg::DecrementPhase(unsigned long phase, unsigned long amount) {
  for (int t = 0; t < kFindTypes; ++t)
    for (unsigned long& value : m_phases[t])
      if (value == phase) value -= amount;
}

void FindReferenceSettingsDlg::IncrementPhaseByOne(unsigned long phase) {
  for (int t = 0; t < kFindTypes; ++t)
    for (unsigned long& value : m_phases[t])
      if (value == phase) ++value;
}

void FindReferenceSettingsDlg::InsertPhase(unsigned long phase) {
  if (phase == 0) return;
  // Runs from the last phase down, so each phase moves into a number already vacated: with three
  // phases and an insertion at 2, 3 becomes 4, then 2 becomes 3. Going up would carry the same
  // finds along at each step. Phase 0 is refused above because an unsigned k never falls below it.
  for (unsigned long k = m_phaseCount; k >= phase; --k) IncrementPhaseByOne(k);
}

// Closes every empty phase when phase is 0, else just the given one if it is empty. With a count
// of 5 and finds in 1, 3 and 5, phase 0 turns 3 into 2 and 5 into 3, and the count becomes 3. With
// phase 2 the gap at 4 is kept: 3 becomes 2, 5 becomes 4 and the count is 4.
void FindReferenceSettingsDlg::RemovePhaseHoles(unsigned long phase) {
  unsigned long holes = 0;
  for (unsigned long k = 1; k <= m_phaseCount; ++k) {
    if (PhaseEmpty(k)) {
      if (phase == 0 || k == phase) ++holes;
    } else if (k > phase && holes) {
      DecrementPhase(k, holes);
    }
  }
  m_phaseCount -= holes;
}

void FindReferenceSettingsDlg::InsertFindType(unsigned long phase, unsigned long findType,
                                              unsigned long axis) {
  if (axis == 0 || axis > m_axisCount || findType >= FIND_TYPE_COUNT) return;
  const size_t i = axis - 1;
  // An axis gets one find per phase: inserting Home for axis 2 into phase 1 takes out an Index
  // find of axis 2 there.
  for (int t = 0; t < kFindTypes; ++t)
    if (m_supported[t][i] == 1 && m_phases[t][i] == phase) m_phases[t][i] = 0;
  // Each type and axis has a single phase entry, so a find already present in another phase moves
  // here instead of being doubled.
  if (m_supported[findType][i] == 1) m_phases[findType][i] = phase;
}

// A phase emptied by this stays in the tree until the holes are closed, at the latest on the next
// commit.
void FindReferenceSettingsDlg::RemoveFindType(unsigned long findType, unsigned long axis) {
  if (axis == 0 || axis > m_axisCount || findType >= FIND_TYPE_COUNT) return;
  if (m_supported[findType][axis - 1] == 1) m_phases[findType][axis - 1] = 0;
}

// ---- the edits

void FindReferenceSettingsDlg::OnInsertPhaseBefore() {
  const unsigned long p = RetrievePhase();
  if (p == 0) return;
  InsertPhase(p);
  m_viewValid = 0;
  UpdateView();
}

void FindReferenceSettingsDlg::OnInsertPhaseAfter() {
  const unsigned long p = RetrievePhase();
  if (p == 0) return;
  // Phase p stays where it is and the phases from p + 1 on move up by one.
  InsertPhase(p + 1);
  m_viewValid = 0;
  UpdateView();
}

void FindReferenceSettingsDlg::OnRemoveFind() {
  if (!HasTree()) return;
  // The selected find itself, by its image: another find of the same axis
  // in the same phase is left alone.
  HTREEITEM item = m_tree.GetSelectedItem();
  if (!item || !m_tree.GetParentItem(item)) return;
  int image = 0;
  int selected = 0;
  // Images 1 to 5 stand for find types 0 to 4; image 0 belongs to a phase root.
  if (!m_tree.GetItemImage(item, image, selected) || image < 1 || image > kFindTypes) return;
  RemoveFindType(static_cast<unsigned long>(image - 1), RetrieveAxisNum());
  m_viewValid = 0;
  UpdateView();
}

void FindReferenceSettingsDlg::OnRemovePhase() {
  const unsigned long p = RetrievePhase();
  if (p == 0) return;
  for (int t = 0; t < kFindTypes; ++t)
    for (size_t i = 0; i < m_phases[t].size(); ++i)
      if (m_supported[t][i] == 1 && m_phases[t][i] == p) m_phases[t][i] = 0;
  RemovePhaseHoles(p);
  // The count is lowered once more because UpdateView raises it again for each occupied phase that
  // follows. Removing the second of three full phases gives 2, then 1, and the rebuild counts back
  // to 2.
  if (m_phaseCount > 0) --m_phaseCount;
  m_viewValid = 0;
  UpdateView();
}

void FindReferenceSettingsDlg::OnInsertFindCommand(unsigned long menuType, UINT nID) {
  const unsigned long axis = GetAxisNumberByMenuID(menuType, nID);
  const unsigned long p = RetrievePhase();
  // The empty root at the end of the tree is a valid target: its number is m_phaseCount + 1, and
  // the rebuild then counts it and adds a new empty root.
  if (p == 0 || axis == 0 || axis > m_axisCount) return;
  InsertFindType(p, kMenuTypes[menuType].findType, axis);
  m_viewValid = 0;
  UpdateView();
}

// The numbers in these five handlers are rows of kMenuTypes, not find types; the row supplies the
// find type.
void FindReferenceSettingsDlg::OnHomeAxis(UINT nID) { OnInsertFindCommand(0, nID); }

void FindReferenceSettingsDlg::OnIndexAxis(UINT nID) { OnInsertFindCommand(1, nID); }

void FindReferenceSettingsDlg::OnCenterAxis(UINT nID) { OnInsertFindCommand(2, nID); }

void FindReferenceSettingsDlg::OnFwdLimitAxis(UINT nID) { OnInsertFindCommand(3, nID); }

void FindReferenceSettingsDlg::OnRevLimitAxis(UINT nID) { OnInsertFindCommand(4, nID); }

// ---- the commit

long FindReferenceSettingsDlg::CommitValues() {
  const unsigned long phasesBefore = m_phaseCount;
  // The store gets phases without gaps, even if edits left some phases empty.
  RemovePhaseHoles(0);
  // The tree's item data name phases: after closing holes they name others.
  if (m_phaseCount != phasesBefore) {
    m_viewValid = 0;
    UpdateView();
  }
  long status = 0;
  for (int t = 0; t < kFindTypes; ++t) {
    const long attribute = static_cast<long>(kFirstOrderAttribute) + t;
    for (unsigned long a = 1; a <= m_axisCount; ++a) {
      const size_t i = a - 1;
      const long supported = m_supported[t][i];
      // What the page never read is left as the store holds it.
      if (supported < 0 || m_unread[t][i]) continue;
      // A find the board does not support is written as 0. A refusal of that write is expected and
      // not counted as a failure below.
      const double value = supported == 1 ? static_cast<double>(m_phases[t][i]) : 0.0;
      const HRESULT hr =
          Store().SetAttributeDouble(m_boardId, a, m_settingsIndex, attribute, value);
      // The first failure is remembered but the loop goes on, so one refused find does not hold
      // back the others.
      if (FAILED(hr) && supported == 1 && status == 0) status = hr;
    }
  }
  Store().SetAttribute(m_boardId, 0, 0, kSettingsTypeAttribute, SETTINGS_TYPE_CUSTOM);
  // Commits even after a failed write. A commit failure is returned ahead of a write failure.
  const HRESULT committed = Store().Commit(m_boardId);
  if (committed != 0) return committed;
  if (status != 0) return status;
  m_modified = 0;
  return 0;
}
