// The flicker-free layer as a control sees it: one WM_PRINTCLIENT into a
// memory DC instead of WM_PAINT and WM_ERASEBKGND, the background colour
// behind the control's own drawing, only the invalid part copied; and real
// controls that look the same with the layer as without it.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DialogGeometry.h"
#include "HostWindow.h"
#include "PaintCacheProbe.h"
#include "PaintTestSupport.h"
#include "Pump.h"
#include "vo/window/FlickerFreeWnd.h"

namespace {

// Controls are painted with and without CvoFlickerFreeWnd, and their client pixels are read back
// and compared. The first test uses a fixture control that records its messages, which shows both
// what reaches it and what ends up on screen. The second creates each real control twice, plain
// and layered, and takes the plain one as the reference. In both, the layer is given its
// background before it subclasses the window, and it has to outlive that window.
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kYellow = RGB(255, 255, 0);

TEST(FlickerFreeWnd, ControlPrintsItselfIntoAMemoryDCOverTheBackground) {
  HostWindow host;
  CvoFlickerFreeWnd painter;  // outlives the control's window
  FixtureControl fixture(host.hwnd(), 10, 10, 120, 60);
  PumpPending();

  PaintWhole(fixture.hwnd());
  EXPECT_TRUE(PixelsAre(ReadClientArea(fixture.hwnd()), [](int, int) { return kRed; }))
      << "without the layer";

  painter.SetBkColor(kBlue);
  ASSERT_TRUE(painter.SubclassWindow(fixture.hwnd()));
  // Forgets the messages of the unlayered painting, so the counts below belong to the layered one
  // alone.
  fixture.Clear();
  PaintWhole(fixture.hwnd());
  EXPECT_EQ(0, fixture.Count(WM_PAINT));
  EXPECT_EQ(0, fixture.Count(WM_ERASEBKGND));
  ASSERT_EQ(1, fixture.Count(WM_PRINTCLIENT));
  EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), fixture.received()[0].dcType);
  EXPECT_EQ(PRF_CLIENT, fixture.received()[0].lParam);
  const ClientPixels whole = ReadClientArea(fixture.hwnd());
  EXPECT_TRUE(PixelsAre(whole, PatternOn(fixture, kBlue)));

  // Only the invalid part is painted and copied.
  fixture.SetPattern(fixture.pattern(), kYellow);
  const RECT part = {10, 10, 50, 30};
  // The region is invalidated without asking for an erase, and UpdateWindow paints at once instead
  // of waiting for the message loop.
  InvalidateRect(fixture.hwnd(), &part, FALSE);
  UpdateWindow(fixture.hwnd());
  const auto yellowPattern = PatternOn(fixture, kBlue);
  EXPECT_TRUE(PixelsAre(ReadClientArea(fixture.hwnd()), [&](int x, int y) {
    const POINT p = {x, y};
    // PtInRect leaves out the right and bottom edges, so the part is x 10 to 49 and y 10 to 29.
    // Elsewhere the first painting must still stand: copying too much would show the new yellow
    // there.
    return PtInRect(&part, p) ? yellowPattern(x, y) : whole.At(x, y);
  }));
  const auto slots = CvoPaintCacheProbe::Slots(CvoPaintCacheProbe::ThreadCache());
  // Two paintings on this thread leave a single cache slot, whose clip is that of the second one.
  ASSERT_EQ(1u, slots.size());
  const CvoRect& clip = slots[0].deviceClip;
  EXPECT_EQ(RectText(part), RectText(clip));
}


// A plain subclass between the control and the flicker-free layer; it
// records what the layer passes on.
class ProbeLayer {
public:
  explicit ProbeLayer(HWND hwnd) : hwnd_(hwnd) {
    // The object's address travels as reference data and returns as Proc's last argument, so the
    // probe must neither move nor die while messages still reach the window.
    SetWindowSubclass(hwnd_, Proc, 1, reinterpret_cast<DWORD_PTR>(this));
  }
  // The procedure and the id 1 together identify the subclass, so both must match the installing
  // call.
  ~ProbeLayer() { RemoveWindowSubclass(hwnd_, Proc, 1); }
  int Count(UINT message) const {
    return static_cast<int>(std::count(seen_.begin(), seen_.end(), message));
  }

private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                               DWORD_PTR self) {
    reinterpret_cast<ProbeLayer*>(self)->seen_.push_back(msg);
    // Passes the message to the next procedure down, in the end the control's own, so the probe
    // changes nothing.
    return DefSubclassProc(hwnd, msg, wp, lp);
  }
  HWND hwnd_;
  std::vector<UINT> seen_;
};

struct ControlCase {
  const char* name;
  const char* windowClass;
  DWORD style;
  const char* text;
  int background;  // a system colour for SetBkSysColor, or -1 for the default
  SIZE size;
  std::function<void(HWND)> fill;
};

void Check(HWND button) { SendMessageA(button, BM_SETCHECK, BST_CHECKED, 0); }

void AddTreeItems(HWND tree) {
  TVINSERTSTRUCTA item = {};
  item.hParent = TVI_ROOT;
  item.hInsertAfter = TVI_LAST;
  item.item.mask = TVIF_TEXT;
  item.item.pszText = const_cast<char*>("Board 1");
  HTREEITEM root = reinterpret_cast<HTREEITEM>(
      SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
  for (const char* text : {"Home", "Index", "Forward limit"}) {
    // The one structure serves all four inserts: the first hung from the root of the tree, these
    // three hang from the item it returned.
    item.hParent = root;
    item.item.pszText = const_cast<char*>(text);
    SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
  // Expanding comes last, since an item without children has nothing to open.
  SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
}

TEST(FlickerFreeWnd, RealControlsLookTheSameWithTheLayer) {
  // The tree view class has to be registered before CreateWindowExA can find it.
  INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_TREEVIEW_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  const ControlCase cases[] = {
      {"push button", "BUTTON", BS_PUSHBUTTON, "Reset", -1, {100, 30}, nullptr},
      {"check box", "BUTTON", BS_AUTOCHECKBOX, "Enabled", -1, {120, 24}, Check},
      {"radio button", "BUTTON", BS_AUTORADIOBUTTON, "Custom", -1, {120, 24}, Check},
      {"read-only edit", "EDIT", ES_READONLY | ES_AUTOHSCROLL | WS_BORDER, "Move complete", -1,
       {140, 24}, nullptr},
      {"edit", "EDIT", ES_AUTOHSCROLL | WS_BORDER, "Settings name", COLOR_WINDOW, {140, 24},
       nullptr},
      {"tree view", WC_TREEVIEWA, TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | WS_BORDER,
       "", COLOR_WINDOW, {160, 100}, AddTreeItems},
  };
  HostWindow host;
  for (const ControlCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto make = [&](int x) {
      HWND hwnd = CreateWindowExA(0, c.windowClass, c.text, WS_CHILD | WS_VISIBLE | c.style, x, 10,
                                  c.size.cx, c.size.cy, host.hwnd(), nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
      if (c.fill) c.fill(hwnd);
      return hwnd;
    };
    HWND plain = make(10);
    // The second control starts 20 pixels right of the first: a 100-wide button covers 10 to 109,
    // and its twin begins at 130.
    HWND layered = make(30 + c.size.cx);
    ASSERT_TRUE(plain && layered);
    PumpPending();
    // The probe goes on before the painter because the newest subclass gets messages first. In the
    // other order it would count WM_PAINT before the layer had dealt with it.
    auto probe = std::make_unique<ProbeLayer>(layered);
    CvoFlickerFreeWnd painter;
    if (c.background >= 0) painter.SetBkSysColor(c.background);
    ASSERT_TRUE(painter.SubclassWindow(layered));

    PaintWhole(plain);
    PaintWhole(layered);
    const ClientPixels expected = ReadClientArea(plain);
    EXPECT_TRUE(PixelsAre(ReadClientArea(layered),
                          [&](int x, int y) { return expected.At(x, y); }));
    // Equal pixels alone would also result if the layer did nothing. These counts show that the
    // control was printed and that WM_PAINT never got through to it.
    EXPECT_GE(probe->Count(WM_PRINTCLIENT), 1);
    EXPECT_EQ(0, probe->Count(WM_PAINT));

    // The window goes while painter and probe still exist, since its last messages pass through
    // both.
    DestroyWindow(layered);
    DestroyWindow(plain);
  }
}

}  // namespace
