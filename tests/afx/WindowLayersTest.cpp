// The layer chain that class-library, container and template-library
// windows share: a comctl32 subclass of someone else coming and going
// between the chain's layers, layers removed from inside a handler, the
// window's procedure before, during and after, and a member control's
// window that goes while its parent stays.
#include <afxwin.h>
#include <atlwin.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AfxTestSupport.h"
#include "ClientPixels.h"
#include "Pump.h"

namespace {

const UINT WM_PROBE = WM_APP + 7;

// A window class whose own procedure counts WM_PROBE in GWLP_USERDATA.
const char kCountingClass[] = "AfxLayersCounting";

LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PROBE) {
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, GetWindowLongPtrA(hwnd, GWLP_USERDATA) + 1);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

HWND CreateCounting(HWND parent) {
  WNDCLASSA wc = {};
  if (!GetClassInfoA(GetModuleHandleA(nullptr), kCountingClass, &wc)) {
    wc.lpfnWndProc = CountingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kCountingClass;
    RegisterClassA(&wc);
  }
  return CreateWindowExA(0, kCountingClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, parent, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

LONG_PTR OwnCount(HWND hwnd) { return GetWindowLongPtrA(hwnd, GWLP_USERDATA); }

// The class library's layer.
class CLogWnd : public CWnd {
 public:
  explicit CLogWnd(std::string& log) : log_(log) {}

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
    if (msg == WM_PROBE) log_ += 'C';
    return CWnd::WindowProc(msg, wp, lp);
  }

 private:
  std::string& log_;
};

// A template-library layer.
class CLogImpl : public CWindowImpl<CLogImpl> {
 public:
  explicit CLogImpl(std::string& log) : log_(log) {}
  BEGIN_MSG_MAP(CLogImpl)
    MESSAGE_HANDLER(WM_PROBE, OnProbe)
  END_MSG_MAP()
  LRESULT OnProbe(UINT, WPARAM, LPARAM, BOOL& bHandled) {
    log_ += 'T';
    if (onProbe) onProbe();
    bHandled = FALSE;
    return 0;
  }
  std::function<void()> onProbe;

 private:
  std::string& log_;
};

// Someone else's comctl32 subclass.
LRESULT CALLBACK ForeignProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) {
  if (msg == WM_PROBE) *reinterpret_cast<std::string*>(ref) += 'F';
  return DefSubclassProc(hwnd, msg, wp, lp);
}

class LayersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = CreateCounting(parent.hwnd());
    ASSERT_NE(nullptr, window);
    original = GetWindowLongPtrA(window, GWLP_WNDPROC);
  }
  void TearDown() override {
    if (IsWindow(window)) DestroyWindow(window);
  }

  void Set(char layer, bool on) {
    switch (layer) {
      case 'C':
        if (on) ASSERT_TRUE(bound.SubclassWindow(window));
        else EXPECT_EQ(window, bound.UnsubclassWindow());
        break;
      case 'T':
        if (on) ASSERT_TRUE(impl.SubclassWindow(window));
        else EXPECT_EQ(window, impl.UnsubclassWindow());
        break;
      default:
        if (on) {
          ASSERT_TRUE(SetWindowSubclass(window, ForeignProc, 1, reinterpret_cast<DWORD_PTR>(&log)));
        } else {
          EXPECT_TRUE(RemoveWindowSubclass(window, ForeignProc, 1));
        }
    }
  }
  // The layers one WM_PROBE passed, in order; the window's own procedure
  // must have had it once.
  std::string Probe() {
    log.clear();
    const LONG_PTR before = OwnCount(window);
    SendMessageA(window, WM_PROBE, 0, 0);
    EXPECT_EQ(before + 1, OwnCount(window));
    return log;
  }

  TestWindow parent;
  HWND window = nullptr;
  LONG_PTR original = 0;
  std::string log;
  CLogWnd bound{log};
  CLogImpl impl{log};
};

TEST_F(LayersTest, AForeignSubclassBetweenTheChainsLayersKeepsEveryLayerInOrder) {
  // Steps: a layer and '+' (on) or '-' (off), each followed by a probe.
  const char* const sequences[] = {
      "C+ F+ C- F-",
      "F+ C+ F- C-",
      "C+ F+ T+ C- F- T-",
      "T+ F+ C+ T- C- F-",
      "F+ T+ C+ F- C- T-",
  };
  for (const char* sequence : sequences) {
    SCOPED_TRACE(sequence);
    std::string on;  // newest first
    for (const char* p = sequence; *p; p += 3) {
      const char layer = p[0];
      const bool add = p[1] == '+';
      Set(layer, add);
      if (add) on.insert(on.begin(), layer);
      else on.erase(on.find(layer), 1);
      EXPECT_EQ(on, Probe()) << "after " << std::string(p, 2);
      if (p[2] == '\0') break;
    }
    EXPECT_EQ(original, GetWindowLongPtrA(window, GWLP_WNDPROC));
  }
}

TEST_F(LayersTest, TopLayerRemovesTheOneBelowAndItselfDuringAMessage) {
  Set('C', true);
  Set('T', true);
  impl.onProbe = [&] {
    bound.UnsubclassWindow();
    impl.UnsubclassWindow();
  };
  EXPECT_EQ("T", Probe());  // the class library's layer was gone before its turn
  EXPECT_EQ(nullptr, impl.m_hWnd);
  EXPECT_EQ(nullptr, bound.m_hWnd);
  impl.onProbe = nullptr;
  EXPECT_EQ("", Probe());
  EXPECT_EQ(original, GetWindowLongPtrA(window, GWLP_WNDPROC));
}

TEST_F(LayersTest, WindowProcedureIsTheChainsWhileLayersAreOn) {
  Set('C', true);
  const LONG_PTR chain = GetWindowLongPtrA(window, GWLP_WNDPROC);
  EXPECT_NE(original, chain);
  Set('T', true);
  EXPECT_EQ(chain, GetWindowLongPtrA(window, GWLP_WNDPROC)) << "one chain for both libraries";
  Set('C', false);
  EXPECT_EQ(chain, GetWindowLongPtrA(window, GWLP_WNDPROC));
  Set('T', false);
  EXPECT_EQ(original, GetWindowLongPtrA(window, GWLP_WNDPROC));
}

// A page's member control goes before the page: its place is erased at the
// parent's next paint, and not left showing the control.
TEST(LayersErase, ControlDeletedBeforeItsParentLeavesItsPlaceToTheParentsPaint) {
  TestWindow parent;
  HWND black = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_BLACKRECT, 20, 20, 60, 30,
                               parent.hwnd(), nullptr, nullptr, nullptr);
  auto* control = new CWnd;
  ASSERT_TRUE(control->SubclassWindow(black));
  RedrawWindow(parent.hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  ASSERT_NE(GetSysColor(COLOR_WINDOW), ReadClientArea(parent.hwnd()).At(40, 30));

  delete control;
  EXPECT_FALSE(IsWindow(black));
  UpdateWindow(parent.hwnd());
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), ReadClientArea(parent.hwnd()).At(40, 30));
}

}  // namespace
