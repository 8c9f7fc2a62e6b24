// The DIP-switch control: its layout as a function of style, size and font
// metrics, and the control itself as a child of a parent that records what
// it is told, driven with real messages and looked at in pixels.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ClientPixels.h"
#include "DipSwitch.h"
#include "HostWindow.h"
#include "Pump.h"

namespace {

// RECT and POINT have no equality operator, so the tests compare these texts; a failure then
// prints the coordinates as well.
std::string Show(const RECT& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}
std::string Show(const POINT& p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}
std::string Show(const int* span) {
  return std::to_string(span[0]) + ".." + std::to_string(span[1]);
}

// ---------------------------------------------------------------------------
// Layout

struct SlotExpectation {
  unsigned long position;
  RECT slot;
  POINT label;
};

struct LayoutCase {
  const char* name;
  DWORD style;
  int cx, cy;
  unsigned long count;
  int ellipseWidth, ellipseHeight;
  int fontWidth, fontHeight;
  RECT body;
  int onEnd[2];
  int offEnd[2];
  int firstLabel;              // the label of display position 0
  unsigned long firstBit;      // the bit of display position 0
  std::vector<SlotExpectation> slots;
};

// tmHeight 16 and a 52-letter extent of 364 (average width 7).
const DipSwitchMetrics kMetrics = {16, 7};

// The low five bits of the style are the number of switches, with 2 as the smallest; 0x0020 puts
// labels on top, 0x0040 to the left, 0x0080 makes the control vertical, 0x0100 and 0x0200 reverse
// it and 0x0400 inverts it. Labels on top push the body and both end spans down by 11, so {6, 15}
// becomes {17, 26}. Two-digit labels start further left: with 31 switches, label 9 starts one
// pixel right of its slot's edge and label 10 one pixel left of it.
const LayoutCase kLayouts[] = {
    {"template: eight horizontal, labels below", 0x0008, 204, 60, 8, 3, 2, 6, 9,
     {0, 0, 204, 49}, {6, 15}, {34, 43}, 1, 0x01,
     {{0, {8, 6, 21, 43}, {9, 49}}, {7, {190, 6, 203, 43}, {191, 49}}}},
    {"vertical, four, labels right", 0x0084, 60, 120, 4, 4, 1, 3, 14,
     {0, 0, 50, 120}, {5, 14}, {36, 45}, 1, 0x01,
     {{0, {5, 10, 45, 24}, {51, 10}}, {3, {5, 94, 45, 108}, {51, 94}}}},
    {"count 0 gives two", 0x0000, 204, 60, 2, 3, 2, 31, 9,
     {0, 0, 204, 49}, {6, 15}, {34, 43}, 1, 0x01,
     {{0, {8, 6, 71, 43}, {9, 49}}, {1, {134, 6, 197, 43}, {135, 49}}}},
    {"count 1 gives two", 0x0001, 204, 60, 2, 3, 2, 31, 9,
     {0, 0, 204, 49}, {6, 15}, {34, 43}, 1, 0x01,
     {{0, {8, 6, 71, 43}, {9, 49}}, {1, {134, 6, 197, 43}, {135, 49}}}},
    {"count 31: labels from 10 are two digits", 0x001F, 640, 60, 31, 3, 2, 5, 9,
     {0, 0, 640, 49}, {6, 15}, {34, 43}, 1, 0x01,
     {{8, {168, 6, 178, 43}, {169, 49}},
      {9, {188, 6, 198, 43}, {187, 49}},
      {30, {608, 6, 618, 43}, {607, 49}}}},
    {"labels on top", 0x0028, 204, 60, 8, 3, 2, 6, 9,
     {0, 11, 204, 60}, {17, 26}, {45, 54}, 1, 0x01,
     {{0, {8, 17, 21, 54}, {9, 0}}}},
    {"vertical, twelve, labels left", 0x00CC, 60, 400, 12, 4, 1, 3, 17,
     {10, 0, 60, 400}, {15, 24}, {46, 55}, 1, 0x01,
     {{0, {15, 10, 55, 27}, {3, 10}},
      {8, {15, 282, 55, 299}, {3, 282}},
      {9, {15, 316, 55, 333}, {0, 316}}}},
    {"reverse: leftmost is n and bit n - 1", 0x0108, 204, 60, 8, 3, 2, 6, 9,
     {0, 0, 204, 49}, {6, 15}, {34, 43}, 8, 0x80,
     {{0, {8, 6, 21, 43}, {9, 49}}, {7, {190, 6, 203, 43}, {191, 49}}}},
    // Only the vertical reverse bit on a horizontal control: the label test
    // counts reversed as the drawing does.
    {"reverse bit 0x0200, twelve horizontal", 0x020C, 204, 60, 12, 3, 2, 4, 9,
     {0, 0, 204, 49}, {6, 15}, {34, 43}, 12, 0x800,
     {{0, {8, 6, 16, 43}, {7, 49}}, {11, {184, 6, 192, 43}, {185, 49}}}},
    {"invert changes no geometry", 0x0408, 204, 60, 8, 3, 2, 6, 9,
     {0, 0, 204, 49}, {6, 15}, {34, 43}, 1, 0x01,
     {{0, {8, 6, 21, 43}, {9, 49}}, {7, {190, 6, 203, 43}, {191, 49}}}},
};

TEST(DipSwitchLayout, FollowsStyleSizeAndMetrics) {
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(c.name);
    // The layout depends on its arguments alone, so it is checked without a window and with fixed
    // font metrics.
    const DipSwitchLayout l = LayoutDipSwitch(c.style, c.cx, c.cy, kMetrics);
    EXPECT_EQ(c.count, l.count);
    EXPECT_EQ(c.ellipseWidth, l.ellipseWidth);
    EXPECT_EQ(c.ellipseHeight, l.ellipseHeight);
    EXPECT_EQ(c.fontWidth, l.labelFontWidth);
    EXPECT_EQ(c.fontHeight, l.labelFontHeight);
    EXPECT_EQ(Show(RECT{0, 0, c.cx, c.cy}), Show(l.client));
    EXPECT_EQ(Show(c.body), Show(l.body));
    EXPECT_EQ(Show(c.onEnd), Show(l.onEnd));
    EXPECT_EQ(Show(c.offEnd), Show(l.offEnd));
    EXPECT_EQ(c.firstLabel, DipSwitchLabel(c.style, 0));
    // The bit follows the label, as 1 shifted left by label - 1: label 8 gives 0x80 and label 12
    // gives 0x800.
    EXPECT_EQ(c.firstBit, DipSwitchBit(c.style, 0));
    for (const SlotExpectation& s : c.slots) {
      SCOPED_TRACE("position " + std::to_string(s.position));
      EXPECT_EQ(Show(s.slot), Show(l.slots[s.position]));
      EXPECT_EQ(Show(s.label), Show(l.labels[s.position]));
    }
    // A knob in the layout has its extent across the row of switches only, with the other two
    // coordinates left at 0. Where it sits along its slot depends on the value, which the layout
    // is not given; onEnd and offEnd supply that part.
    const bool vertical = (c.style & DSS_VERTICAL) != 0;
    for (unsigned long i = 0; i < l.count; ++i) {
      const RECT& knob = l.knobs[i];
      const RECT& slot = l.slots[i];
      if (vertical)
        EXPECT_EQ(Show(RECT{0, slot.top, 0, slot.bottom}), Show(knob)) << i;
      else
        EXPECT_EQ(Show(RECT{slot.left, 0, slot.right, 0}), Show(knob)) << i;
    }
  }
}

TEST(DipSwitchLayout, TooSmallForItsMarginsHasNoNegativeSize) {
  // The four styles cover the four label places: below, on top, right and left. The sizes are too
  // small in one direction or in both, and zero extents are allowed while negative ones are not.
  for (DWORD style : {0x0008UL, 0x0028UL, 0x0084UL, 0x00C4UL}) {
    for (SIZE size : {SIZE{0, 0}, SIZE{1, 1}, SIZE{12, 12}, SIZE{204, 3}, SIZE{3, 120}}) {
      SCOPED_TRACE(std::to_string(style) + " at " + std::to_string(size.cx) + " x " +
                   std::to_string(size.cy));
      const DipSwitchLayout l = LayoutDipSwitch(style, size.cx, size.cy, kMetrics);
      EXPECT_GE(l.labelFontWidth, 0);
      EXPECT_GE(l.labelFontHeight, 0);
      EXPECT_GE(l.body.right - l.body.left, 0);
      EXPECT_GE(l.body.bottom - l.body.top, 0);
      EXPECT_GE(l.onEnd[1] - l.onEnd[0], 0);
      EXPECT_GE(l.offEnd[1] - l.offEnd[0], 0);
      for (unsigned long i = 0; i < l.count; ++i) {
        EXPECT_GE(l.slots[i].right - l.slots[i].left, 0) << i;
        EXPECT_GE(l.slots[i].bottom - l.slots[i].top, 0) << i;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// The control

constexpr int kId = 1217;
// A COLORREF holds blue in its high byte, so 0xFF0000 is blue and not red. In the pixel checks
// white is the knob, grey the free part of a slot and blue the body.
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kGrey = 0x7F7F7F;
constexpr COLORREF kBlue = 0xFF0000;

// A parent that records each WM_COMMAND it gets.
class RecordingParent {
public:
  explicit RecordingParent(HWND owner) {
    RegisterTestWindowClass(kClass, Proc);
    // `this` travels as the creation parameter, so that Proc can tie the window to its object
    // during WM_NCCREATE.
    hwnd_ = ::CreateWindowExA(0, kClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 700,
                              500, owner, nullptr, ::GetModuleHandleA(nullptr), this);
  }
  ~RecordingParent() {
    if (::IsWindow(hwnd_)) ::DestroyWindow(hwnd_);
  }
  HWND hwnd() const { return hwnd_; }
  std::vector<std::pair<WPARAM, LPARAM>> commands;

private:
  static constexpr const char* kClass = "VOTestDipParent";
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE)
      ::SetWindowLongPtrA(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(
                              reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams));
    auto* self = reinterpret_cast<RecordingParent*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    // The user data is null until WM_NCCREATE has stored the object, so an earlier message finds
    // no `self` and goes straight to the default procedure.
    if (self && msg == WM_COMMAND) self->commands.emplace_back(wp, lp);
    return ::DefWindowProcA(hwnd, msg, wp, lp);
  }
  HWND hwnd_ = nullptr;
};

int Middle(const int* span) { return (span[0] + span[1]) / 2; }
int CentreX(const RECT& r) { return (r.left + r.right) / 2; }
int CentreY(const RECT& r) { return (r.top + r.bottom) / 2; }

class DipSwitchControl : public ::testing::Test {
protected:
  void SetUp() override {
    // Registering fails if the class is already there, so this also depends on the previous test
    // having unregistered it.
    ASSERT_TRUE(CDipSwitch::RegisterWndClass(::GetModuleHandleA(nullptr)));
  }
  void TearDown() override {
    // The class cannot be unregistered while a window of it exists, so the control goes first.
    // Many tests destroy it themselves, hence the check.
    if (::IsWindow(control_)) ::DestroyWindow(control_);
    parent_.reset();
    EXPECT_TRUE(CDipSwitch::UnregisterWndClass(::GetModuleHandleA(nullptr)));
  }

  // A control of `style` (window style) at cx x cy, painted once.
  void Create(DWORD style = 0x50010008, int cx = 204, int cy = 60) {
    parent_ = std::make_unique<RecordingParent>(host_.hwnd());
    control_ = ::CreateWindowExA(0, "VODipSwitch", "Dip Switch Setting", style, 10, 10, cx, cy,
                                 parent_->hwnd(), reinterpret_cast<HMENU>(kId),
                                 ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, control_);
    // The low 16 bits hold the control's own styles. Font metrics are measured here and not taken
    // from kMetrics, so the points the tests click and read follow the font in use.
    layout_ = LayoutDipSwitch(style & 0xFFFF, cx, cy, MeasureDipSwitchFont(parent_->hwnd()));
    Repaint();
  }
  CDipSwitch* control() {
    // The permanent map holds objects bound to a window for its lifetime, so this is the object
    // the window procedure made and not a temporary wrapper, which the cast would get wrong. It is
    // null once the window is gone.
    return static_cast<CDipSwitch*>(CWnd::FromHandlePermanent(control_));
  }
  void Repaint() {
    ::InvalidateRect(control_, nullptr, TRUE);
    ::UpdateWindow(control_);
  }
  // The middle of the on or off end of a switch, at its centre column (or
  // row in the vertical layout).
  POINT EndOf(unsigned long position, bool onEnd) const {
    const RECT& slot = layout_.slots[position];
    const int* span = onEnd ? layout_.onEnd : layout_.offEnd;
    // The end spans run along the travel of the knob: they are x values in a vertical control and
    // y values in a horizontal one.
    if (layout_.count && (::GetWindowLongA(control_, GWL_STYLE) & DSS_VERTICAL))
      return POINT{Middle(span), CentreY(slot)};
    return POINT{CentreX(slot), Middle(span)};
  }
  // Reads the client area again on each call, so the result reflects what is on the window at that
  // moment.
  COLORREF Pixel(POINT p) const { return ReadClientArea(control_).At(p.x, p.y); }
  // A point of the slot that its knob leaves free, with the value 0 and
  // no inversion (the knob at the off end): between the slot's top and the
  // off-end span.
  POINT FreePart(unsigned long position) const {
    const RECT& slot = layout_.slots[position];
    // For horizontal controls only. With the numbers of the table's template case this is y = (6 +
    // 34) / 2 = 20, between the on end 6..15 and the off end 34..43.
    return POINT{CentreX(slot), (slot.top + layout_.offEnd[0]) / 2};
  }
  void Mouse(UINT message, POINT p) {
    ::SendMessageA(control_, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0,
                   MAKELPARAM(p.x, p.y));
  }
  // Sent straight to the control, whatever window has the focus; this lets a test check that the
  // control itself ignores keys without it.
  void Key(UINT key) { ::SendMessageA(control_, WM_KEYDOWN, key, 0); }
  size_t Notifications() const { return parent_->commands.size(); }

  HostWindow host_;
  std::unique_ptr<RecordingParent> parent_;
  HWND control_ = nullptr;
  DipSwitchLayout layout_ = {};
};

TEST_F(DipSwitchControl, TheWindowProcedureBindsAnObjectThatGoesWithTheWindow) {
  Create();
  CWnd* object = CWnd::FromHandlePermanent(control_);
  ASSERT_NE(nullptr, object);
  EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CDipSwitch)));
  EXPECT_EQ(control_, object->m_hWnd);
  char text[64] = "unchanged";
  ::GetWindowTextA(control_, text, sizeof text);
  EXPECT_STREQ("", text) << "WM_NCCREATE is not passed on";
  // Asking for the arrow keys keeps a dialog from using them to move between controls.
  EXPECT_EQ(DLGC_WANTARROWS, ::SendMessageA(control_, WM_GETDLGCODE, 0, 0));

  const HDC dc = ::GetDC(control_);
  EXPECT_EQ(TRUE, ::SendMessageA(control_, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0));
  ::ReleaseDC(control_, dc);

  ::DestroyWindow(control_);
  // The binding ends with the window: after destruction the handle no longer leads to an object.
  EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(control_));
}

TEST_F(DipSwitchControl, ShowsTheValueOnceInvalidated) {
  struct Case {
    const char* name;
    DWORD style;
  };
  const Case cases[] = {{"template style", 0x50010008}, {"inverted", 0x50010408}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Create(c.style);
    const bool invert = (c.style & DSS_INVERT) != 0;
    // x = 2 lies left of the first slot, so this point shows the body colour whatever the switches
    // are set to.
    const POINT body = {2, CentreY(layout_.body)};
    EXPECT_EQ(kBlue, Pixel(body));
    EXPECT_EQ(invert ? kGrey : kWhite, Pixel(EndOf(0, false)));
    EXPECT_EQ(invert ? kWhite : kGrey, Pixel(EndOf(0, true)));
    const ClientPixels before = ReadClientArea(control_);
    // SetValue returns the previous value, 0 for a new control.
    EXPECT_EQ(0UL, control()->SetValue(0x3F));
    PumpPending();
    EXPECT_EQ(0, DifferingPixels(before, ReadClientArea(control_)))
        << "nothing is redrawn until the owner invalidates";
    Repaint();
    for (unsigned long i = 0; i < 8; ++i) {
      SCOPED_TRACE("switch " + std::to_string(i + 1));
      // 0x3F sets the six lowest bits, so switches 0 to 5 are on. Inversion flips the end at which
      // the knob sits: an inverted switch 0 that is on has its knob at the off end.
      const bool atOnEnd = (i < 6) != invert;
      EXPECT_EQ(atOnEnd ? kWhite : kGrey, Pixel(EndOf(i, true)));
      EXPECT_EQ(atOnEnd ? kGrey : kWhite, Pixel(EndOf(i, false)));
    }
    EXPECT_EQ(kBlue, Pixel(body));
    EXPECT_EQ(0x3FUL, control()->GetValue());
    // Setting the value from code does not notify the parent; notifications are for changes made
    // with the mouse or the keys.
    EXPECT_EQ(0u, Notifications());
    ::DestroyWindow(control_);
  }
}

TEST_F(DipSwitchControl, TheSlotsTurnBlackOnABodyOfTheirColour) {
  struct Case {
    const char* name;
    std::vector<COLORREF> bodies;
    COLORREF slots;
  };
  const Case cases[] = {
      {"slot grey as body", {0x7F7F7F}, 0},
      {"then black", {0x7F7F7F, 0}, 0},
      {"then red", {0x7F7F7F, 0x0000FF}, kGrey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Create();
    COLORREF previous = kBlue;
    for (COLORREF body : c.bodies) {
      // Each call returns the colour it replaces, so the chain starts at the blue of a new
      // control.
      EXPECT_EQ(previous, control()->SetBodyColor(body));
      previous = body;
    }
    Repaint();
    EXPECT_EQ(c.slots, Pixel(FreePart(0)));
    EXPECT_EQ(c.bodies.back(), Pixel(POINT{2, CentreY(layout_.body)}));
    ::DestroyWindow(control_);
  }
}

TEST_F(DipSwitchControl, AReleaseOnTheFreePartOfThePressedSlotToggles) {
  enum Interruption { kNone, kCancelMode, kCaptureTaken };
  struct Case {
    const char* name;
    unsigned long pressOn;  // switch index
    bool pressOnKnob;
    unsigned long releaseOn;
    bool releaseOnKnob;
    Interruption between;
    bool toggles;
  };
  // Where the press lands within the slot does not matter, while the release has to hit the free
  // part of the same slot. Losing the capture or a cancel in between drops the press, so the later
  // release does nothing.
  const Case cases[] = {
      {"click on the free part", 2, false, 2, false, kNone, true},
      {"from the knob to the free part", 2, true, 2, false, kNone, true},
      {"release on the knob", 2, false, 2, true, kNone, false},
      {"release in another slot", 2, false, 3, false, kNone, false},
      {"cancel mode between", 2, false, 2, false, kCancelMode, false},
      {"capture taken between", 2, false, 2, false, kCaptureTaken, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Create();
    // This window takes the focus first, so a move of the focus to the control can be seen, and it
    // also serves to take the capture away.
    HWND other = ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 400, 10, 20, 20,
                                   parent_->hwnd(), nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ::SetFocus(other);
    // At value 0 without inversion the knob rests at the off end, so EndOf with false is a point
    // on the knob.
    Mouse(WM_LBUTTONDOWN, c.pressOnKnob ? EndOf(c.pressOn, false) : FreePart(c.pressOn));
    if (c.between == kCancelMode) ::SendMessageA(control_, WM_CANCELMODE, 0, 0);
    if (c.between == kCaptureTaken) ::SetCapture(other);
    Mouse(WM_LBUTTONUP, c.releaseOnKnob ? EndOf(c.releaseOn, false) : FreePart(c.releaseOn));
    ::ReleaseCapture();
    if (c.toggles) {
      // Switch index 2 is bit 0x04.
      EXPECT_EQ(0x04UL, control()->GetValue());
      ASSERT_EQ(1u, Notifications());
      EXPECT_EQ(MAKEWPARAM(kId, DSN_CHANGED), parent_->commands[0].first);
      EXPECT_EQ(reinterpret_cast<LPARAM>(control_), parent_->commands[0].second);
      EXPECT_EQ(control_, ::GetFocus());
    } else {
      EXPECT_EQ(0UL, control()->GetValue());
      EXPECT_EQ(0u, Notifications());
      // A click that does not toggle must not take the focus either.
      EXPECT_EQ(other, ::GetFocus());
    }
    ::DestroyWindow(other);
    ::DestroyWindow(control_);
  }
}

TEST_F(DipSwitchControl, ArrowKeysMoveTheFocusAndSetOrClearTheFocusedSwitch) {
  struct Case {
    const char* name;
    DWORD style;
    unsigned long start;
    std::vector<UINT> keys;
    unsigned long value;
    size_t notifications;
  };
  // Zero is not a virtual key; in a key list it stands for the focus going to the parent and back.
  const UINT kRefocus = 0;
  // Up and down set the focused switch to a state and do not toggle it, so a key that changes
  // nothing sends no notification. Of the eight right keys, seven reach the last switch and the
  // eighth stays there, which makes the value 0x80. In a vertical control the pairs swap roles: up
  // and down move the focus, left sets.
  const Case cases[] = {
      {"up on a switch that is on", 0x50010008, 0x01, {VK_UP}, 0x01, 0},
      {"down clears it", 0x50010008, 0x01, {VK_DOWN}, 0x00, 1},
      {"left at the first switch", 0x50010008, 0, {VK_LEFT, VK_UP}, 0x01, 1},
      {"right at the last switch",
       0x50010008, 0,
       {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_UP},
       0x80, 1},
      {"right then up", 0x50010008, 0, {VK_RIGHT, VK_RIGHT, VK_UP}, 0x04, 1},
      {"focus lost and regained: back on switch 1", 0x50010008, 0,
       {VK_RIGHT, VK_RIGHT, kRefocus, VK_UP}, 0x01, 1},
      {"inverted: up clears", 0x50010408, 0x01, {VK_UP}, 0x00, 1},
      {"inverted: down sets", 0x50010408, 0x00, {VK_DOWN}, 0x01, 1},
      {"vertical: left acts as up", 0x50010084, 0x00, {VK_LEFT}, 0x01, 1},
      {"vertical: down moves on", 0x50010084, 0x00, {VK_DOWN, VK_LEFT}, 0x02, 1},
      {"vertical: up acts as left", 0x50010084, 0x00, {VK_UP, VK_LEFT}, 0x01, 1},
      {"other keys do nothing", 0x50010084, 0x00, {'A', VK_SPACE}, 0x00, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Create(c.style, c.style & DSS_VERTICAL ? 60 : 204, c.style & DSS_VERTICAL ? 120 : 60);
    control()->SetValue(c.start);
    ::SetFocus(control_);
    // Without the focus the control ignores keys, and each case that expects no change would pass
    // for the wrong reason.
    ASSERT_EQ(control_, ::GetFocus());
    for (UINT key : c.keys) {
      if (key == kRefocus) {
        ::SetFocus(parent_->hwnd());
        ::SetFocus(control_);
      } else {
        Key(key);
      }
    }
    EXPECT_EQ(c.value, control()->GetValue());
    EXPECT_EQ(c.notifications, Notifications());
    ::DestroyWindow(control_);
  }
}

TEST_F(DipSwitchControl, KeysWithoutTheFocusDoNothing) {
  Create();
  Key(VK_UP);
  EXPECT_EQ(0UL, control()->GetValue());
  EXPECT_EQ(0u, Notifications());
}

TEST_F(DipSwitchControl, AOnePixelControlPaints) {
  Create(0x50010008, 1, 1);
  control()->SetValue(0xFF);
  Repaint();
  ::SetFocus(control_);
  // Painted once without and once with the focus, as the focused control has its own state to
  // draw; the test asks only that the window survives both at a size smaller than its margins.
  Repaint();
  EXPECT_TRUE(::IsWindow(control_));
}

TEST_F(DipSwitchControl, TheClassIsRegisteredOnceAsGiven) {
  // SetUp has already registered the class, so a second attempt must report failure.
  EXPECT_FALSE(CDipSwitch::RegisterWndClass(::GetModuleHandleA(nullptr)));
  WNDCLASSA wc = {};
  ASSERT_TRUE(::GetClassInfoA(::GetModuleHandleA(nullptr), "VODipSwitch", &wc));
  // 0x4003 is CS_GLOBALCLASS with CS_HREDRAW and CS_VREDRAW, so a change of size in either
  // direction redraws the whole control. With no background brush, the control has to paint its
  // whole area itself.
  EXPECT_EQ(0x4003u, wc.style);
  EXPECT_EQ(nullptr, wc.hbrBackground);
  EXPECT_EQ(0, wc.cbClsExtra);
  EXPECT_EQ(0, wc.cbWndExtra);
  EXPECT_EQ(nullptr, wc.hIcon);
  EXPECT_EQ(::LoadCursorA(nullptr, IDC_ARROW), wc.hCursor);
}

}  // namespace
