// CWindowImpl subclassing: layers sharing one control with a plain comctl32
// subclass (the class library's binding uses one), removal in any order,
// message passing, and the object's lifetime against its window's.
#include <atlwin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The layers write their name into one log for every probed message, so the
// log shows which layers saw it and in which order.
bool IsProbed(UINT msg) { return msg == WM_GETTEXT || msg == WM_NCDESTROY; }

template <char Name>
class CRecorder : public CWindowImpl<CRecorder<Name>> {
public:
  explicit CRecorder(std::string& log) : log_(log) {}

  BEGIN_MSG_MAP(CRecorder)
    MESSAGE_RANGE_HANDLER(0, 0xFFFF, OnMessage)
  END_MSG_MAP()

  LRESULT OnMessage(UINT msg, WPARAM, LPARAM, BOOL& bHandled) {
    if (IsProbed(msg)) log_ += Name;
    bHandled = FALSE;
    return 0;
  }
  void OnFinalMessage(HWND hwnd) override { finals.push_back(hwnd); }

  std::vector<HWND> finals;

private:
  std::string& log_;
};

// A subclass made without the template library, removing itself at
// WM_NCDESTROY as the class library's binding does.
class PlainLayer {
public:
  explicit PlainLayer(std::string& log, char name = 'P') : log_(log), name_(name) {}
  ~PlainLayer() { Detach(); }

  bool Attach(HWND hwnd) {
    if (!SetWindowSubclass(hwnd, Proc, Id(), reinterpret_cast<DWORD_PTR>(this))) return false;
    hwnd_ = hwnd;
    return true;
  }
  bool Detach() {
    if (!hwnd_) return false;
    BOOL removed = RemoveWindowSubclass(hwnd_, Proc, Id());
    hwnd_ = nullptr;
    return removed != FALSE;
  }
  int seen(UINT msg) const { return static_cast<int>(std::count(seen_.begin(), seen_.end(), msg)); }

private:
  UINT_PTR Id() const { return reinterpret_cast<UINT_PTR>(this); }
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) {
    auto* self = reinterpret_cast<PlainLayer*>(ref);
    self->seen_.push_back(msg);
    if (IsProbed(msg)) self->log_ += self->name_;
    LRESULT result = DefSubclassProc(hwnd, msg, wp, lp);
    if (msg == WM_NCDESTROY) self->Detach();
    return result;
  }

  std::string& log_;
  char name_;
  HWND hwnd_ = nullptr;
  std::vector<UINT> seen_;
};

// A window class of our own whose procedure counts WM_APP and answers it
// with the count, so a test sees how often the original procedure ran.
const char kTargetClass[] = "AtlTestTarget";

LRESULT CALLBACK TargetProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_APP) {
    LONG_PTR count = GetWindowLongPtrA(hwnd, GWLP_USERDATA) + 1;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, count);
    return count;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

HWND CreateTarget(HWND parent) {
  WNDCLASSA wc = {};
  if (!GetClassInfoA(GetModuleHandleA(nullptr), kTargetClass, &wc)) {
    wc.lpfnWndProc = TargetProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kTargetClass;
    RegisterClassA(&wc);
  }
  return CreateWindowExA(0, kTargetClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, parent, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

LONG_PTR OriginalCount(HWND hwnd) { return GetWindowLongPtrA(hwnd, GWLP_USERDATA); }

// The controls' parent: a hidden popup, since showing and hiding a top-level
// window under Xvfb without a window manager takes seconds.
class HiddenParent {
public:
  HiddenParent()
      : hwnd_(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr)) {}
  ~HiddenParent() { DestroyWindow(hwnd_); }
  HiddenParent(const HiddenParent&) = delete;
  HiddenParent& operator=(const HiddenParent&) = delete;
  HWND hwnd() const { return hwnd_; }

private:
  HWND hwnd_;
};

class WindowImplTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_NE(nullptr, host_.hwnd());
    NewControl();
  }
  void NewControl() {
    control_ = CreateWindowExA(0, "STATIC", "original", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, host_.hwnd(),
                               nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, control_);
    originalProc_ = GetWindowLongPtrA(control_, GWLP_WNDPROC);
  }
  void TearDown() override {
    if (IsWindow(control_)) DestroyWindow(control_);
  }

  // Sends WM_GETTEXT; returns the layers that saw it, in order, and checks
  // that the static's own procedure still answered.
  std::string Probe() {
    log_.clear();
    char text[32] = {};
    LRESULT length = SendMessageA(control_, WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(std::string("original"), std::string(text));
    EXPECT_EQ(8, length);
    return log_;
  }

  HiddenParent host_;
  HWND control_ = nullptr;
  LONG_PTR originalProc_ = 0;
  std::string log_;
};

// Three layers, 'A' and 'B' of the template library and 'P' plain, put on in
// every order and taken off in every order, by UnsubclassWindow (or the
// plain removal) or by destroying the objects.
TEST_F(WindowImplTest, LayersComeOffInAnyOrderAndTheRestStillSeeMessages) {
  const std::string layers = "ABP";
  std::string attachOrder = layers;
  do {
    std::string removeOrder = layers;
    do {
      for (bool byDestructor : {false, true}) {
        SCOPED_TRACE("attach " + attachOrder + ", remove " + removeOrder +
                     (byDestructor ? " by destructor" : " by unsubclass"));
        auto a = std::make_unique<CRecorder<'A'>>(log_);
        auto b = std::make_unique<CRecorder<'B'>>(log_);
        auto p = std::make_unique<PlainLayer>(log_);
        std::string attached;
        for (char name : attachOrder) {
          bool ok = name == 'A' ? a->SubclassWindow(control_) != FALSE
                  : name == 'B' ? b->SubclassWindow(control_) != FALSE
                                : p->Attach(control_);
          ASSERT_TRUE(ok) << name;
          attached.insert(attached.begin(), name);  // the newest layer runs first
        }
        EXPECT_EQ(attached, Probe());

        for (char name : removeOrder) {
          if (byDestructor) {
            if (name == 'A') a.reset();
            if (name == 'B') b.reset();
            if (name == 'P') p.reset();
          } else if (name == 'P') {
            EXPECT_TRUE(p->Detach());
          } else {
            HWND released = name == 'A' ? a->UnsubclassWindow() : b->UnsubclassWindow();
            EXPECT_EQ(control_, released);
          }
          attached.erase(attached.find(name), 1);
          EXPECT_EQ(attached, Probe()) << "after removing " << name;
        }
        EXPECT_EQ(originalProc_, GetWindowLongPtrA(control_, GWLP_WNDPROC));
        if (a) {
          EXPECT_EQ(nullptr, a->m_hWnd);
          EXPECT_TRUE(a->finals.empty());
        }
      }
    } while (std::next_permutation(removeOrder.begin(), removeOrder.end()));
  } while (std::next_permutation(attachOrder.begin(), attachOrder.end()));
}

TEST_F(WindowImplTest, DestroyingTheWindowReachesEveryLayerAndEndsEachObject) {
  const std::string layers = "ABP";
  std::string attachOrder = layers;
  do {
    SCOPED_TRACE("attach " + attachOrder);
    if (!IsWindow(control_)) NewControl();
    CRecorder<'A'> a(log_);
    CRecorder<'B'> b(log_);
    PlainLayer p(log_);
    std::string attached;
    for (char name : attachOrder) {
      if (name == 'A') a.SubclassWindow(control_);
      if (name == 'B') b.SubclassWindow(control_);
      if (name == 'P') p.Attach(control_);
      attached.insert(attached.begin(), name);
    }
    HWND destroyed = control_;
    log_.clear();
    ASSERT_TRUE(DestroyWindow(control_));

    EXPECT_EQ(attached, log_);  // WM_NCDESTROY went down the whole chain
    EXPECT_EQ(nullptr, a.m_hWnd);
    EXPECT_EQ(nullptr, b.m_hWnd);
    EXPECT_EQ(std::vector<HWND>{destroyed}, a.finals);
    EXPECT_EQ(std::vector<HWND>{destroyed}, b.finals);
    EXPECT_EQ(nullptr, a.UnsubclassWindow());
    EXPECT_EQ(FALSE, a.SubclassWindow(destroyed));
  } while (std::next_permutation(attachOrder.begin(), attachOrder.end()));
}

TEST_F(WindowImplTest, SubclassWindowRefusesASecondWindowAndAMissingOne) {
  std::string log;
  CRecorder<'A'> a(log);
  EXPECT_EQ(FALSE, a.SubclassWindow(nullptr));
  EXPECT_EQ(nullptr, a.m_hWnd);

  ASSERT_EQ(TRUE, a.SubclassWindow(control_));
  HWND other = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 1, 1, host_.hwnd(), nullptr, nullptr, nullptr);
  EXPECT_EQ(FALSE, a.SubclassWindow(other));
  EXPECT_EQ(control_, a.m_hWnd);
  DestroyWindow(other);
}

// ---------------------------------------------------------------------------
// Passing messages on

// Handles WM_APP in one of four ways; the plain layer and the target's own
// procedure below it count what reaches them.
class CSwitch : public CWindowImpl<CSwitch> {
public:
  bool forwardFirst = false;  // calls DefWindowProc() before returning
  bool passOn = false;        // sets bHandled = FALSE
  bool throws = false;

  BEGIN_MSG_MAP(CSwitch)
    MESSAGE_HANDLER(WM_APP, OnApp)
  END_MSG_MAP()

  LRESULT OnApp(UINT, WPARAM, LPARAM, BOOL& bHandled) {
    if (throws) throw std::runtime_error("handler failed");
    LRESULT result = 7;
    if (forwardFirst) result = DefWindowProc() + 100;
    if (passOn) bHandled = FALSE;
    return result;
  }
};

TEST_F(WindowImplTest, HandledMessagesStopAndPassedOnesReachTheOriginalOnce) {
  struct Case {
    const char* name;
    bool forwardFirst;
    bool passOn;
    LRESULT result;  // SendMessage's answer
    int below;       // times the plain layer and the original procedure saw WM_APP
  };
  const Case cases[] = {
      {"handled", false, false, 7, 0},
      {"passed on", false, true, 1, 1},
      {"forwarded, then handled", true, false, 101, 1},
      {"forwarded, then passed on", true, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND target = CreateTarget(host_.hwnd());
    std::string log;
    PlainLayer plain(log);
    ASSERT_TRUE(plain.Attach(target));
    CSwitch layer;
    layer.forwardFirst = c.forwardFirst;
    layer.passOn = c.passOn;
    ASSERT_TRUE(layer.SubclassWindow(target));

    EXPECT_EQ(c.result, SendMessageA(target, WM_APP, 0, 0));
    EXPECT_EQ(c.below, plain.seen(WM_APP));
    EXPECT_EQ(c.below, OriginalCount(target));
    DestroyWindow(target);
  }
}

TEST_F(WindowImplTest, AHandlerThatThrowsLeavesTheMessageToTheOriginal) {
  HWND target = CreateTarget(host_.hwnd());
  CSwitch layer;
  layer.throws = true;
  ASSERT_TRUE(layer.SubclassWindow(target));

  EXPECT_EQ(1, SendMessageA(target, WM_APP, 0, 0));
  EXPECT_EQ(2, SendMessageA(target, WM_APP, 0, 0));
  DestroyWindow(target);
}

// ---------------------------------------------------------------------------
// The object's end

// Logs its handler and final message, and on request ends itself from them.
// Its memory is poisoned and kept until the test ends, so that a use after
// delete reads garbage instead of the old values.
class CLifetime : public CWindowImpl<CLifetime> {
public:
  explicit CLifetime(std::vector<std::string>& events) : events_(events) {}
  ~CLifetime() override { events_.push_back("deleted"); }

  static void operator delete(void* p, std::size_t size) {
    std::memset(p, 0xDD, size);
    quarantine().push_back(p);
  }
  static void FreeQuarantine() {
    for (void* p : quarantine()) ::operator delete(p);
    quarantine().clear();
  }

  bool destroyOnApp = false;  // WM_APP destroys the window
  bool deleteOnApp = false;   // WM_APP deletes this object
  bool deleteOnFinal = false;

  BEGIN_MSG_MAP(CLifetime)
    MESSAGE_HANDLER(WM_APP, OnApp)
    MESSAGE_HANDLER(WM_NCDESTROY, OnNcDestroy)
  END_MSG_MAP()

  LRESULT OnApp(UINT, WPARAM, LPARAM, BOOL& bHandled) {
    std::vector<std::string>& events = events_;
    events.push_back("app");
    bHandled = FALSE;
    if (deleteOnApp) {
      delete this;
      events.push_back("app returns");
      return 0;
    }
    if (destroyOnApp) DestroyWindow();
    events.push_back("app returns");
    return 0;
  }
  LRESULT OnNcDestroy(UINT, WPARAM, LPARAM, BOOL& bHandled) {
    events_.push_back("ncdestroy");
    bHandled = FALSE;
    return 0;
  }
  void OnFinalMessage(HWND hwnd) override {
    EXPECT_NE(nullptr, hwnd);
    events_.push_back("final");
    if (deleteOnFinal) delete this;
  }

private:
  static std::vector<void*>& quarantine() {
    static std::vector<void*> blocks;
    return blocks;
  }

  std::vector<std::string>& events_;
};

TEST_F(WindowImplTest, TheObjectMayEndItselfFromItsOwnMessages) {
  struct Case {
    const char* name;
    bool destroyOnApp, deleteOnApp, deleteOnFinal;
    bool windowLives;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"window destroyed, object deleted in OnFinalMessage", false, false, true, false,
       {"ncdestroy", "final", "deleted"}},
      {"window destroyed from a handler, final message after it returns", true, false, true, false,
       {"app", "ncdestroy", "app returns", "final", "deleted"}},
      {"object deleted inside its own handler", false, true, false, true, {"app", "deleted", "app returns"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND target = CreateTarget(host_.hwnd());
    std::string log;
    PlainLayer plain(log);
    ASSERT_TRUE(plain.Attach(target));
    std::vector<std::string> events;
    auto* object = new CLifetime(events);
    object->destroyOnApp = c.destroyOnApp;
    object->deleteOnApp = c.deleteOnApp;
    object->deleteOnFinal = c.deleteOnFinal;
    ASSERT_TRUE(object->SubclassWindow(target));

    if (c.destroyOnApp || c.deleteOnApp)
      SendMessageA(target, WM_APP, 0, 0);
    else
      DestroyWindow(target);

    EXPECT_EQ(c.events, events);
    EXPECT_EQ(c.windowLives, IsWindow(target) != FALSE);
    if (c.windowLives) {
      // The message went on past the deleted layer, and the layer is gone.
      EXPECT_EQ(1, plain.seen(WM_APP));
      EXPECT_EQ(1, OriginalCount(target));
      EXPECT_EQ(2, SendMessageA(target, WM_APP, 0, 0));
      EXPECT_EQ(c.events, events);
      DestroyWindow(target);
    } else {
      EXPECT_EQ(1, plain.seen(WM_NCDESTROY));
    }
  }
  CLifetime::FreeQuarantine();
}

}  // namespace
