// Template 382 as the page shows it: the controls of the English template,
// and each language's own geometry and control extent.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>

#include "ControlLoop.h"
#include "DialogGeometry.h"
#include "GroupsTestSupport.h"
#include "HostWindow.h"
#include "sim_controls.h"

namespace {

constexpr int kControl = 1320;

// The buffer starts zeroed, so a failed call gives an empty name, which then differs from the
// expected one.
std::string ClassOf(HWND hwnd) {
  char name[64] = {};
  GetClassNameA(hwnd, name, sizeof name);
  return name;
}

class ControlLoopTemplate : public ::testing::Test {
protected:
  // Called by the tests rather than from SetUp, because the language test has to set the thread's
  // locale before the page loads its template.
  void Create() {
    page = std::make_unique<CControlLoop>();
    ASSERT_TRUE(page->Create(CControlLoop::IDD, CWnd::FromHandle(view.hwnd())));
  }
  HostWindow view;
  std::unique_ptr<CControlLoop> page;
};

TEST_F(ControlLoopTemplate, EnglishTemplateShowsTheIconTheNameEditTheTextsAndTheLines) {
  Create();
  // Places are in dialog units, which depend on the dialog's font; ItemPixels turns them into
  // pixels for the page at hand before they are compared.
  struct Item {
    int id;
    const char* cls;
    const char* text;
    int x, y, cx, cy;
    DWORD style;  // bits the item must have (an edit keeps its border to itself)
  };
  const Item items[] = {
      {1318, "Edit", "", 69, 8, 262, 12, WS_TABSTOP | ES_AUTOHSCROLL},
      {1321, "Static", "", 10, 27, 314, 1, SS_BLACKFRAME | SS_SUNKEN},
      {1297, "Static", "Type of Settings:", 12, 32, 54, 8, 0},
      {1298, "Static", "Description:", 12, 41, 38, 8, 0},
      {1306, "Static", "Control Loop Settings", 69, 32, 259, 8, 0},
      {1292, "Static", "Configures the gains of the control loop running on the motion device", 69,
       41, 255, 8, 0},
      {1322, "Static", "", 10, 52, 314, 1, SS_BLACKFRAME | SS_SUNKEN},
      {1323, "Static", "", 10, 303, 314, 1, SS_BLACKFRAME | SS_SUNKEN},
  };
  for (const Item& item : items) {
    SCOPED_TRACE(item.id);
    HWND hwnd = ::GetDlgItem(page->m_hWnd, item.id);
    ASSERT_NE(nullptr, hwnd);
    EXPECT_EQ(std::string(item.cls), ClassOf(hwnd));
    EXPECT_EQ(std::string(item.text), WindowText(hwnd));
    EXPECT_EQ(RectText(ItemPixels(page->m_hWnd, item.x, item.y, item.cx, item.cy)),
              RectText(ChildRect(hwnd)));
    // Only the listed bits are tested, so other styles may be present. With 0 both sides are 0 and
    // nothing is demanded.
    EXPECT_EQ(item.style, static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)) & item.style);
  }

  // The icon static (no id) shows icon 376 of the module; it takes the
  // icon's size.
  HWND icon = ::GetDlgItem(page->m_hWnd, 0xFFFF);
  // 0xFFFF is the usual static id -1 kept in 16 bits.
  ASSERT_NE(nullptr, icon);
  EXPECT_NE(0, ::SendMessageA(icon, STM_GETICON, 0, 0));
  // Only the corner is compared with the template. The width has to equal the system's icon width
  // instead of the template's 20 units.
  const RECT at = ItemPixels(page->m_hWnd, 12, 4, 20, 20);
  const RECT shown = ChildRect(icon);
  EXPECT_EQ(at.left, shown.left);
  EXPECT_EQ(at.top, shown.top);
  EXPECT_EQ(GetSystemMetrics(SM_CXICON), shown.right - shown.left);
}

// The extents are data of each template and do not follow from the control's size in units: 309
// units go with 12277 in English, yet 301 units go with 13937 in 1028.
TEST_F(ControlLoopTemplate, EachLanguageHasItsOwnSizeControlPlaceAndControlExtent) {
  struct Language {
    LANGID lang;
    int width, height;              // the page, dialog units
    int x, y, cx, cy;               // the control, dialog units
    unsigned long extentX, extentY; // the control's start-up extent, 0.01 mm
  };
  const Language languages[] = {
      {1033, 338, 313, 11, 54, 309, 244, 12277, 10504},
      {1028, 330, 298, 11, 54, 301, 230, 13937, 10649},
      {1041, 334, 304, 11, 54, 305, 236, 14122, 11708},
      {1042, 336, 306, 11, 54, 307, 238, 14215, 11807},
      {2052, 332, 300, 11, 54, 303, 232, 14030, 10742},
      {3076, 330, 302, 11, 54, 301, 234, 13937, 10835},
      {4100, 332, 298, 11, 54, 303, 230, 14030, 10649},
  };
  for (const Language& l : languages) {
    SCOPED_TRACE(l.lang);
    // Must be in place before Create, which picks the template by it, and lasts until the end of
    // the pass.
    ThreadLocale locale(l.lang);
    Create();
    RECT page_rc;
    ::GetWindowRect(page->m_hWnd, &page_rc);
    // The window rectangle comes in screen coordinates; moving it to the origin leaves the size as
    // the thing compared.
    OffsetRect(&page_rc, -page_rc.left, -page_rc.top);
    EXPECT_EQ(RectText(ItemPixels(page->m_hWnd, 0, 0, l.width, l.height)), RectText(page_rc));

    SimControlInfo info = {};
    ASSERT_EQ(1, SimControls_GetInfo(SimControls_FindInstance(page->m_hWnd, kControl), &info));
    EXPECT_EQ(std::string("loop"), info.key);
    // The start-up data is 16 bytes, read as four 32-bit words: 0, 768 and the two extents.
    EXPECT_EQ(16ul, info.startupSize);
    EXPECT_EQ(0ul, info.startupWords[0]);
    EXPECT_EQ(768ul, info.startupWords[1]);
    EXPECT_EQ(l.extentX, info.startupWords[2]);
    EXPECT_EQ(l.extentY, info.startupWords[3]);
    // The control is created at run time from the template's data, so its window is looked up
    // through the instance and its place is checked separately.
    EXPECT_EQ(RectText(DialogUnits(page->m_hWnd, l.x, l.y, l.cx, l.cy)),
              RectText(ChildRect(info.hwnd)));
    // The page goes before the locale does, and the next pass starts with an empty host view.
    page.reset();
  }
}

}  // namespace
