// One control with the three layers the pages put on it: the class
// library's binding, a painter and the hover-help hook; attached in any
// order, removed in any order.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <atlwin.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ContextHelpWnd.h"
#include "HostWindow.h"

namespace {

// The class library's layer: records what reaches its window procedure.
class BoundStatic : public CWnd {
public:
  explicit BoundStatic(std::string& log) : log_(log) {}

protected:
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
    // Only this message is logged, so other traffic to the control leaves the log alone.
    if (msg == WM_GETTEXTLENGTH) log_ += 'B';
    return CWnd::WindowProc(msg, wp, lp);
  }

private:
  std::string& log_;
};

// A painter-like template-library layer.
class Painter : public CWindowImpl<Painter> {
public:
  explicit Painter(std::string& log) : log_(log) {}
  BEGIN_MSG_MAP(Painter)
    MESSAGE_HANDLER(WM_GETTEXTLENGTH, OnProbe)
  END_MSG_MAP()
  LRESULT OnProbe(UINT, WPARAM, LPARAM, BOOL& bHandled) {
    log_ += 'P';
    // Clearing bHandled makes the template library pass the message on and drop the 0 returned
    // here. Otherwise the text length would be 0 and the layers beneath would not see the probe.
    bHandled = FALSE;
    return 0;
  }

private:
  std::string& log_;
};

// The hook reports hit tests to its notify window, which records them.
class NotifyWindow {
public:
  NotifyWindow() {
    hwnd_ = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    // The object's address travels as reference data, which is how the static procedure finds the
    // counter to raise.
    SetWindowSubclass(hwnd_, Proc, 1, reinterpret_cast<DWORD_PTR>(this));
  }
  ~NotifyWindow() { DestroyWindow(hwnd_); }
  HWND hwnd() const { return hwnd_; }
  int requests = 0;

private:
  static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR ref) {
    if (m == WM_SETCONTEXTHELP) ++reinterpret_cast<NotifyWindow*>(ref)->requests;
    // A subclass has to be taken off before its window is gone, and this is the last message the
    // window gets.
    if (m == WM_NCDESTROY) RemoveWindowSubclass(h, Proc, 1);
    return DefSubclassProc(h, m, w, l);
  }
  HWND hwnd_ = nullptr;
};

// The values rise in the order the test lists them, so its vectors start sorted and
// next_permutation visits all six orders.
enum Layer { kBound, kPainter, kHook };

class SubclassLayersTest : public ::testing::Test {
protected:
  void SetUp() override {
    control = CreateWindowExA(0, "STATIC", "text", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20,
                              host.hwnd(), reinterpret_cast<HMENU>(77), nullptr, nullptr);
    // Read before a layer is attached, as the value the window must return to.
    original = GetWindowLongPtrA(control, GWLP_WNDPROC);
  }
  void TearDown() override {
    // A test may have destroyed the control already. Otherwise it goes here, while the layer
    // objects are still alive.
    if (IsWindow(control)) DestroyWindow(control);
  }

  void Attach(Layer l) {
    switch (l) {
      case kBound: ASSERT_TRUE(bound.SubclassWindow(control)); break;
      case kPainter: ASSERT_TRUE(painter.SubclassWindow(control)); break;
      case kHook:
        ASSERT_TRUE(hook.SubclassWindow(control));
        hook.SetNotifyWindow(notify.hwnd());
        break;
    }
  }
  void Remove(Layer l) {
    switch (l) {
      case kBound: bound.UnsubclassWindow(); break;
      case kPainter: painter.UnsubclassWindow(); break;
      case kHook: hook.UnsubclassWindow(); break;
    }
  }
  // Which layers see a message, and whether the control still answers.
  std::string Probe() {
    log.clear();
    // The length of "text" is 4, and getting it shows that the chain still ends in the control's
    // own procedure.
    const LRESULT length = SendMessageA(control, WM_GETTEXTLENGTH, 0, 0);
    EXPECT_EQ(4, length);
    const int before = notify.requests;
    SendMessageA(control, WM_NCHITTEST, 0, 0);
    std::string seen = log;
    // The hook does not write to the log, so its letter comes from a rise in the notify count.
    // Several requests still give one H.
    if (notify.requests > before) seen += 'H';
    std::sort(seen.begin(), seen.end());
    return seen;
  }
  static std::string Expected(const std::vector<Layer>& on) {
    std::string s;
    for (Layer l : on) s += l == kBound ? 'B' : l == kPainter ? 'P' : 'H';
    // Sorting on both sides compares which layers are on, whatever their order: painter then
    // binding gives "BP".
    std::sort(s.begin(), s.end());
    return s;
  }

  HostWindow host;
  HWND control = nullptr;
  LONG_PTR original = 0;
  // Declared before the two layers that keep a reference to it, so it is built first and destroyed
  // last.
  std::string log;
  NotifyWindow notify;
  BoundStatic bound{log};
  Painter painter{log};
  CContextHelpWnd hook;
};

}  // namespace

TEST_F(SubclassLayersTest, AnyAttachAndRemovalOrder) {
  // Six attach orders times six removal orders give 36 passes over the same control, so each pass
  // must leave it clean for the next.
  std::vector<Layer> order = {kBound, kPainter, kHook};
  do {
    std::vector<Layer> removal = {kBound, kPainter, kHook};
    do {
      SCOPED_TRACE(Expected(order) + " attached in order " + std::to_string(order[0]) +
                   std::to_string(order[1]) + std::to_string(order[2]) + ", removed " +
                   std::to_string(removal[0]) + std::to_string(removal[1]) +
                   std::to_string(removal[2]));
      std::vector<Layer> on;
      for (Layer l : order) {
        Attach(l);
        on.push_back(l);
      }
      EXPECT_EQ("BHP", Probe());
      for (Layer l : removal) {
        Remove(l);
        on.erase(std::find(on.begin(), on.end(), l));
        // Probed after each removal: taking the painter off first must leave "BH", even when it
        // sat between the other two.
        EXPECT_EQ(Expected(on), Probe());
      }
      // A leftover procedure here would belong to a layer that has already let go of the window.
      EXPECT_EQ(original, GetWindowLongPtrA(control, GWLP_WNDPROC));
    } while (std::next_permutation(removal.begin(), removal.end()));
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(SubclassLayersTest, DestroyingTheWindowFirstDetachesEveryLayer) {
  Attach(kHook);
  Attach(kBound);
  Attach(kPainter);
  // All three layers are still on. Each must clear its handle, or its later cleanup would act on a
  // dead window, or on a new one that got the same handle value.
  DestroyWindow(control);
  EXPECT_EQ(nullptr, bound.m_hWnd);
  EXPECT_EQ(nullptr, painter.m_hWnd);
  EXPECT_EQ(nullptr, hook.m_hWnd);
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(control));
}
