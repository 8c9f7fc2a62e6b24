// The list view, tree view and combo box wrappers, bound by DDX_Control to
// the items of a child page.
#include <gtest/gtest.h>

#include <string>

#include "AfxTestSupport.h"
#include "TestResources.h"
#include "afxcmn.h"

namespace {
// Creating the page runs DoDataExchange once during dialog initialisation, and that run ties the
// three members to the template's controls. Until then they are wrappers without a window.
class CommonPage : public CDialog {
 public:
  CommonPage() : CDialog(IDD_COMMON) {}
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, IDC_COMMON_LIST, list);
    DDX_Control(pDX, IDC_COMMON_TREE, tree);
    DDX_Control(pDX, IDC_COMMON_COMBO, combo);
  }
  CListCtrl list;
  CTreeCtrl tree;
  CComboBox combo;
};

class CommonControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The bitmap is cut into images 16 pixels wide, with STRIP_MASK as the transparent colour. The
    // image numbers used by the rows and tree items below are zero-based positions in this strip.
    ASSERT_TRUE(images.Create(IDB_EXT_STRIP, 16, 0, STRIP_MASK));
    ASSERT_TRUE(page.Create(IDD_COMMON, CWnd::FromHandle(host.hwnd())));
  }
  // The windows go while the wrapper members are still alive; afterwards the members are destroyed
  // in reverse order: page, host, images.
  void TearDown() override { page.DestroyWindow(); }

  // Three rows "a", "b", "c" under one column.
  void FillList() {
    // A failed ASSERT in this helper leaves just the helper; the calling test carries on with an
    // incomplete list.
    ASSERT_EQ(0, page.list.InsertColumn(0, "Name", LVCFMT_LEFT, 100));
    for (int i = 0; i < 3; ++i) ASSERT_EQ(i, page.list.InsertItem(i, std::string(1, 'a' + i).c_str()));
  }

  CImageList images;  // outlives the page's windows
  TestWindow host;
  CommonPage page;
};

// Reads through the fixed-buffer overload, so a text longer than 255 characters comes back cut to
// 255, leaving one byte for the terminator.
std::string Text(const CListCtrl& list, int item, int subItem) {
  char text[256];
  list.GetItemText(item, subItem, text, sizeof text);
  return text;
}
}  // namespace

TEST_F(CommonControlsTest, DataExchangeBindsEachControl) {
  // The permanent map holds wrappers that were really attached to a window. A temporary wrapper
  // made by GetDlgItem would not be found there, so equality proves that the member itself is
  // bound.
  EXPECT_EQ(&page.list, CWnd::FromHandlePermanent(page.GetDlgItem(IDC_COMMON_LIST)->m_hWnd));
  EXPECT_EQ(&page.tree, CWnd::FromHandlePermanent(page.GetDlgItem(IDC_COMMON_TREE)->m_hWnd));
  EXPECT_EQ(&page.combo, CWnd::FromHandlePermanent(page.GetDlgItem(IDC_COMMON_COMBO)->m_hWnd));
}

TEST_F(CommonControlsTest, ListColumnsRowsTextsDataAndImages) {
  CListCtrl& list = page.list;
  // The setter returns the list that was set before, hence null on first use. Small and normal
  // image lists are separate slots, so filling one leaves the other null.
  EXPECT_EQ(nullptr, list.SetImageList(&images, LVSIL_SMALL));
  ASSERT_NE(nullptr, list.GetImageList(LVSIL_SMALL));
  // Handles are compared because two CImageList objects can stand for the same underlying list.
  EXPECT_EQ(images.m_hImageList, list.GetImageList(LVSIL_SMALL)->m_hImageList);
  EXPECT_EQ(nullptr, list.GetImageList(LVSIL_NORMAL));

  EXPECT_EQ(0, list.InsertColumn(0, "Name", LVCFMT_LEFT, 100));
  EXPECT_EQ(1, list.InsertColumn(1, "Value", LVCFMT_LEFT, 80));
  EXPECT_EQ(100, list.GetColumnWidth(0));
  EXPECT_TRUE(list.SetColumnWidth(1, 60));
  EXPECT_EQ(60, list.GetColumnWidth(1));
  CHeaderCtrl* header = list.GetHeaderCtrl();
  ASSERT_NE(nullptr, header);
  EXPECT_EQ(2, header->GetItemCount());
  // The list view creates its header as a child window with control id 0.
  EXPECT_EQ(0, header->GetDlgCtrlID());

  EXPECT_EQ(0, list.InsertItem(0, "b", 1));
  // Inserting at 0 again pushes "b" down to row 1, so the rows now read "a", "b".
  EXPECT_EQ(0, list.InsertItem(0, "a", 2));
  // Index 5 lies past the end of a two-row list, so the row is appended and the real index, 2, is
  // returned. The last two arguments are image 3 and item data 77.
  EXPECT_EQ(2, list.InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, 5, "c", 0, 0, 3, 77));
  LVITEMA item = {};
  item.mask = LVIF_TEXT;
  item.iItem = 3;
  item.pszText = const_cast<LPSTR>("d");
  EXPECT_EQ(3, list.InsertItem(&item));
  EXPECT_EQ(4, list.GetItemCount());

  EXPECT_TRUE(list.SetItemText(0, 1, "value"));
  EXPECT_TRUE(list.SetItem(1, 1, LVIF_TEXT, "other", 0, 0, 0, 0));
  EXPECT_EQ("value", Text(list, 0, 1));
  EXPECT_EQ("other", Text(list, 1, 1));
  EXPECT_EQ(std::string("b"), static_cast<LPCSTR>(list.GetItemText(1, 0)));
  // The list view alone leaves a short buffer unterminated.
  char small[4] = {'x', 'x', 'x', 'x'};
  // A size of 3 leaves room for two characters and the terminator, so "value" becomes "va" and 2
  // is returned. The fourth byte keeps its 'x', which shows that nothing was written past the
  // given size.
  EXPECT_EQ(2, list.GetItemText(0, 1, small, 3));
  EXPECT_STREQ("va", small);
  EXPECT_EQ('x', small[3]);
  const std::string longName(300, 'n');
  ASSERT_TRUE(list.SetItemText(1, 1, longName.c_str()));
  // The same 300-character text is read twice: the 256-byte buffer yields the first 255
  // characters, while the CString overload returns all 300 and so must not be bound to a fixed
  // buffer of that size.
  EXPECT_EQ(longName.substr(0, 255), Text(list, 1, 1));
  EXPECT_EQ(longName, static_cast<LPCSTR>(list.GetItemText(1, 1)));

  EXPECT_EQ(77u, list.GetItemData(2));
  EXPECT_TRUE(list.SetItemData(1, 42));
  EXPECT_EQ(42u, list.GetItemData(1));
  // Autosizing measures the texts in the column, so it has to follow the long text set above for
  // the width to exceed the earlier 60.
  ASSERT_TRUE(list.SetColumnWidth(1, LVSCW_AUTOSIZE));
  EXPECT_GT(list.GetColumnWidth(1), 60) << "fits the 300-character text";
  item = {};
  item.mask = LVIF_IMAGE;
  item.iItem = 0;
  ASSERT_TRUE(list.GetItem(&item));
  // Row 0 is "a", which was inserted with image 2.
  EXPECT_EQ(2, item.iImage);

  EXPECT_TRUE(list.DeleteItem(0));
  EXPECT_EQ(3, list.GetItemCount());
  // Deleting row 0 moves the rest up, so "b" is now row 0. Indexes kept from before a deletion no
  // longer point to the same rows.
  EXPECT_EQ("b", Text(list, 0, 0));
  EXPECT_FALSE(list.DeleteItem(7));
  EXPECT_TRUE(list.DeleteAllItems());
  EXPECT_EQ(0, list.GetItemCount());
  EXPECT_EQ("", Text(list, 0, 0));

  DWORD before = list.GetExtendedStyle();
  EXPECT_EQ(before, list.SetExtendedStyle(LVS_EX_INFOTIP));
  EXPECT_EQ(static_cast<DWORD>(LVS_EX_INFOTIP), list.GetExtendedStyle());
  // Setting replaces the whole set of extended styles and returns the old one; LVS_EX_INFOTIP is
  // therefore gone afterwards. To add a style, combine it with the current value first.
  EXPECT_EQ(static_cast<DWORD>(LVS_EX_INFOTIP), list.SetExtendedStyle(LVS_EX_FULLROWSELECT));
  EXPECT_EQ(static_cast<DWORD>(LVS_EX_FULLROWSELECT), list.GetExtendedStyle());
}

TEST_F(CommonControlsTest, ListSelectionMarkAndHitTest) {
  CListCtrl& list = page.list;
  FillList();
  EXPECT_EQ(0u, list.GetSelectedCount());
  EXPECT_EQ(-1, list.GetNextItem(-1, LVNI_SELECTED));
  ASSERT_TRUE(list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED));
  EXPECT_EQ(1u, list.GetSelectedCount());
  // The search begins after the given index. Starting from -1 therefore includes row 0, while
  // starting from 1 skips the selected row 1 and finds nothing.
  EXPECT_EQ(1, list.GetNextItem(-1, LVNI_SELECTED));
  EXPECT_EQ(-1, list.GetNextItem(1, LVNI_SELECTED));
  EXPECT_EQ(static_cast<UINT>(LVIS_SELECTED), list.GetItemState(1, LVIS_SELECTED));
  EXPECT_EQ(0u, list.GetItemState(0, LVIS_SELECTED));

  int before = list.GetSelectionMark();
  EXPECT_EQ(before, list.SetSelectionMark(2));
  EXPECT_EQ(2, list.GetSelectionMark());
  // The selection mark is independent of the selected rows, and -1 removes it.
  EXPECT_EQ(2, list.SetSelectionMark(-1));
  EXPECT_EQ(-1, list.GetSelectionMark());

  // Index -1 addresses all rows at once. With LVIS_SELECTED as the mask, just that bit is cleared
  // and the focus state is left alone.
  ASSERT_TRUE(list.SetItemState(-1, 0, LVIS_SELECTED));
  EXPECT_EQ(0u, list.GetSelectedCount());
  EXPECT_TRUE(list.EnsureVisible(2, FALSE));

  CRect label;
  ASSERT_TRUE(ListView_GetItemRect(list.m_hWnd, 1, &label, LVIR_LABEL));
  LVHITTESTINFO hit = {};
  // Aiming at the middle of the label rectangle keeps the hit independent of font and row height.
  hit.pt = label.CenterPoint();
  EXPECT_EQ(1, list.HitTest(&hit));
  EXPECT_EQ(1, hit.iItem);
  EXPECT_TRUE(hit.flags & LVHT_ONITEMLABEL) << hit.flags;

  CRect client;
  list.GetClientRect(&client);
  hit = {};
  // Two pixels above the bottom edge is empty space as long as the list is taller than its header
  // and three rows; a template with a much smaller list would break this.
  hit.pt = CPoint(10, client.bottom - 2);
  EXPECT_EQ(-1, list.HitTest(&hit));
  EXPECT_TRUE(hit.flags & LVHT_NOWHERE) << hit.flags;
}

TEST_F(CommonControlsTest, ListLabelEditGivesATemporaryEdit) {
  CListCtrl& list = page.list;
  FillList();
  EXPECT_EQ(nullptr, list.GetEditControl());
  // The list view starts a label edit only while it has the keyboard focus.
  list.SetFocus();
  CEdit* edit = list.EditLabel(1);
  ASSERT_NE(nullptr, edit);
  EXPECT_EQ(edit, list.GetEditControl());
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(edit->m_hWnd)) << "a temporary wrapper";
  EXPECT_EQ("b", WindowText(edit->m_hWnd));
  edit->LimitText(255);
  EXPECT_EQ(255u, edit->GetLimitText());
  // Cancelling destroys the edit window, so edit must not be used after this line.
  list.SendMessage(LVM_CANCELEDITLABEL);
  EXPECT_EQ(nullptr, list.GetEditControl());
}

TEST_F(CommonControlsTest, TreeItemsImagesDataSelectionAndHitTest) {
  CTreeCtrl& tree = page.tree;
  EXPECT_EQ(nullptr, tree.SetImageList(&images, TVSIL_NORMAL));
  // The numbers are image 0, selected image 0, two zeros for state and state mask, and item data
  // 10. The child below has image 1, selected image 2 and data 11, so mixed-up arguments would
  // show.
  HTREEITEM phase = tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, "Phase 1", 0, 0,
                                    0, 0, 10, TVI_ROOT, TVI_LAST);
  ASSERT_NE(nullptr, phase);
  HTREEITEM home = tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, "Home", 1, 2, 0, 0,
                                   11, phase, TVI_LAST);
  HTREEITEM second = tree.InsertItem("Phase 2", 3, 3);
  ASSERT_NE(nullptr, home);
  ASSERT_NE(nullptr, second);

  EXPECT_EQ(phase, tree.GetParentItem(home));
  EXPECT_EQ(nullptr, tree.GetParentItem(phase));
  EXPECT_EQ(11u, tree.GetItemData(home));
  EXPECT_EQ(10u, tree.GetItemData(phase));
  int image = -1, selected = -1;
  ASSERT_TRUE(tree.GetItemImage(home, image, selected));
  EXPECT_EQ(1, image);
  EXPECT_EQ(2, selected);

  CRect rect;
  EXPECT_FALSE(tree.GetItemRect(home, &rect, TRUE)) << "hidden in a collapsed parent";
  // The child has no rectangle until its parent is expanded, so this must come before the geometry
  // and hit tests below.
  EXPECT_TRUE(tree.Expand(phase, TVE_EXPAND));
  ASSERT_TRUE(tree.GetItemRect(home, &rect, TRUE));
  CRect row;
  ASSERT_TRUE(tree.GetItemRect(home, &row, FALSE));
  EXPECT_LT(row.left, rect.left) << "the text rectangle starts after the indent and image";

  UINT flags = 0;
  EXPECT_EQ(home, tree.HitTest(rect.CenterPoint(), &flags));
  EXPECT_TRUE(flags & TVHT_ONITEMLABEL) << flags;
  CRect client;
  tree.GetClientRect(&client);
  // With "Phase 1" expanded three rows are showing, and this point is meant to lie below them all.
  EXPECT_EQ(nullptr, tree.HitTest(CPoint(10, client.bottom - 2), &flags));
  EXPECT_TRUE(flags & TVHT_NOWHERE) << flags;

  EXPECT_TRUE(tree.SelectItem(home));
  EXPECT_EQ(home, tree.GetSelectedItem());
  // Passing null takes the image list off the tree and hands back the one it had, again compared
  // by handle.
  CImageList* previous = tree.SetImageList(nullptr, TVSIL_NORMAL);
  ASSERT_NE(nullptr, previous);
  EXPECT_EQ(images.m_hImageList, previous->m_hImageList);

  EXPECT_TRUE(tree.DeleteAllItems());
  EXPECT_EQ(nullptr, tree.GetSelectedItem());
  EXPECT_EQ(0u, TreeView_GetCount(tree.m_hWnd));
}

TEST_F(CommonControlsTest, ComboItemsDataAndSelection) {
  CComboBox& combo = page.combo;
  EXPECT_EQ(0, combo.AddString("b"));
  EXPECT_EQ(1, combo.AddString("a")) << "unsorted: appended";
  EXPECT_EQ(2, combo.AddString("c"));
  EXPECT_EQ(3, combo.GetCount());
  EXPECT_NE(CB_ERR, combo.SetItemData(1, 0xBEEF));
  EXPECT_EQ(0xBEEFu, combo.GetItemData(1));
  // Index 9 does not exist in a list of three, so the data is refused.
  EXPECT_EQ(CB_ERR, combo.SetItemData(9, 1));

  EXPECT_EQ(-1, combo.GetCurSel());
  EXPECT_EQ(1, combo.SetCurSel(1));
  EXPECT_EQ(1, combo.GetCurSel());
  EXPECT_EQ("a", WindowText(combo.m_hWnd));
  EXPECT_EQ(CB_ERR, combo.SetCurSel(9));
  // Passing -1 clears the selection, yet the answer is CB_ERR, the same value as for a bad index.
  // The return value alone cannot tell the two apart.
  EXPECT_EQ(CB_ERR, combo.SetCurSel(-1));
  EXPECT_EQ(-1, combo.GetCurSel());

  char text[8] = {};
  // This overload takes no size, so the caller must supply enough room; the returned length, 1 for
  // "c", leaves out the terminator.
  EXPECT_EQ(1, combo.GetLBText(2, text));
  EXPECT_STREQ("c", text);
  CString string("x");
  combo.GetLBText(0, string);
  EXPECT_STREQ("b", string);
  // A bad index empties the string instead of leaving the earlier "b" in it.
  combo.GetLBText(9, string);
  EXPECT_TRUE(string.IsEmpty());

  combo.ResetContent();
  EXPECT_EQ(0, combo.GetCount());
}

// A wrapper that was never attached has no window to ask. Its operations answer the failure value
// of their kind: 0 for counts, -1 or CB_ERR for indexes, null for handles and objects.
TEST(CommonControlsWithoutWindowTest, OperationsAnswerFailureAndDoNothing) {
  CListCtrl list;
  CTreeCtrl tree;
  CComboBox combo;
  CImageList images;
  char text[4] = "abc";
  EXPECT_EQ(0, list.GetItemCount());
  EXPECT_EQ(-1, list.InsertItem(0, "a"));
  EXPECT_EQ(0, list.GetItemText(0, 0, text, sizeof text));
  // The buffer is emptied even on failure, so a caller that ignores the return value does not read
  // stale text.
  EXPECT_STREQ("", text);
  EXPECT_EQ(nullptr, list.SetImageList(&images, LVSIL_SMALL));
  EXPECT_EQ(nullptr, list.GetHeaderCtrl());
  EXPECT_EQ(nullptr, list.EditLabel(0));
  LVHITTESTINFO hit = {};
  EXPECT_EQ(-1, list.HitTest(&hit));
  EXPECT_EQ(nullptr, tree.InsertItem("a", 0, 0));
  EXPECT_EQ(nullptr, tree.HitTest(CPoint(0, 0)));
  EXPECT_EQ(CB_ERR, combo.AddString("a"));
  EXPECT_EQ(CB_ERR, combo.GetCurSel());
  combo.ResetContent();
}
