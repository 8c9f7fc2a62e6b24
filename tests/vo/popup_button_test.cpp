// The popup button, driven as its parent dialog and a user drive it: a 40 x
// 30 button in a parent window, notifications to a separate target window,
// mouse messages with client coordinates, and the real cursor and left
// button where a behaviour reads them (the tracking and hover timers).
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ClientPixels.h"
#include "NotifyTarget.h"
#include "PaintCacheProbe.h"
#include "PaintTestSupport.h"
#include "Pump.h"
#include "RealInput.h"
#include "SolidImages.h"
#include "afxcmn.h"
#include "vo/window/PopupButton.h"

namespace {
using Probe = CvoPaintCacheProbe;

// Drives one popup button at a time with sent messages or the real cursor, and compares the
// notifications a NotifyTarget recorded, the pixels on screen and the timers and tip window seen
// through the probe. A test calls Make for the object, sets options, and calls Create for the
// window. Create also paints and clears the records, so expected codes count from that point. Sent
// messages are handled before Send returns, while behaviour that reads the cursor or waits for a
// timer needs PumpUntil or PumpFor.
constexpr UINT kId = 1;
constexpr UINT kToggle = 1;
const RECT kButtonRect = {10, 10, 50, 40};  // in the parent
// Real input reaches whatever lies under the cursor, in any process of the
// desktop: the stage is topmost, in a corner no other test uses, and holds
// the parent with room to its left for the cursor to leave the button.
const RECT kStage = {1000, 824, 1280, 1024};
// The button sits 10 further in, so a cursor 60 to the left of it is at about 80 + 10 - 60 = 30
// from the stage's edge, still over the stage and not over a foreign window.
const RECT kParentPlace = {80, 20, 260, 160};
const POINT kParked = {1270, 1014};  // on the stage, off the parent

const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kMagenta = RGB(255, 0, 255);
const COLORREF kCyan = RGB(0, 255, 255);
const COLORREF kOrange = RGB(255, 128, 0);
const COLORREF kYellow = RGB(255, 255, 0);
const COLORREF kGreen = RGB(0, 255, 0);

// A class-library object over a test window, detached before it goes.
class WrappedWindow : public CWnd {
public:
  explicit WrappedWindow(HWND window) { Attach(window); }
  // A CWnd that still has its window when it is destroyed would destroy that window too, but here
  // the window belongs to the NotifyTarget.
  ~WrappedWindow() override { Detach(); }
};

struct Message {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// MAKELPARAM keeps 16 bits of each coordinate, so x = -50 travels as 0xFFCE. The button has to
// read it as a signed value to see a point outside on the left.
Message Move(int x, int y, WPARAM flags = 0) { return {WM_MOUSEMOVE, flags, MAKELPARAM(x, y)}; }
Message Down(int x, int y) { return {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)}; }
Message DoubleClick(int x, int y) { return {WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y)}; }
Message Up(int x, int y) { return {WM_LBUTTONUP, 0, MAKELPARAM(x, y)}; }
Message RightUp(int x, int y) { return {WM_RBUTTONUP, 0, MAKELPARAM(x, y)}; }
Message Key(UINT key) { return {WM_KEYDOWN, key, 1}; }

// Makes a mismatch readable as a whole sequence: {7, 10} becomes "[7 10]" and an empty list "[]".
std::string Join(const std::vector<UINT>& codes) {
  std::string text;
  for (UINT code : codes) text += (text.empty() ? "" : " ") + std::to_string(code);
  return "[" + text + "]";
}

// Works on its own copy and keeps the order of the rest. It serves to drop the mouse moves, whose
// number varies with a real cursor.
std::vector<UINT> Without(std::vector<UINT> codes, UINT code) {
  codes.erase(std::remove(codes.begin(), codes.end(), code), codes.end());
  return codes;
}

// A thread without a cache counts as having no record, so this can also be asked after the last
// window has gone.
bool HasRecord(HWND window) {
  CvoDoubleBufferCache* cache = Probe::ThreadCache();
  if (cache == nullptr) return false;
  for (const auto& record : Probe::Records(cache))
    if (record.window == window) return true;
  return false;
}

// The colours inside a 16 x 16 square of the client area.
std::set<COLORREF> SquareColours(const ClientPixels& pixels, POINT corner) {
  // Being a set, it equals a set of one colour only when all 256 pixels have that colour.
  std::set<COLORREF> colours;
  for (int y = corner.y; y < corner.y + 16; ++y)
    for (int x = corner.x; x < corner.x + 16; ++x) colours.insert(pixels.At(x, y));
  return colours;
}

int CountColour(const ClientPixels& pixels, const RECT& area, COLORREF colour) {
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) count += pixels.At(x, y) == colour;
  return count;
}

// Measures the caption in the icon title font at height 14, so that expected widths hold on
// machines with other fonts. The caption case of the size test passes only while the button
// measures with a font of the same widths.
CSize CaptionExtent(const char* caption) {
  LOGFONTA font = {};
  SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof font, &font, 0);
  font.lfHeight = 14;
  HFONT handle = CreateFontIndirectA(&font);
  HDC screen = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(screen, handle);
  SIZE extent = {};
  GetTextExtentPoint32A(screen, caption, lstrlenA(caption), &extent);
  // The font has to leave the DC before it is deleted.
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  DeleteObject(handle);
  return extent;
}

// Read from the system because the user can change it; the waits in the hover test are built on
// it.
DWORD SystemHoverTime() {
  UINT time = 0;
  SystemParametersInfoA(SPI_GETMOUSEHOVERTIME, 0, &time, 0);
  return time;
}

class PopupButtonTest : public testing::Test {
protected:
  // One stage serves the whole suite, while the parent, the target and the button are made anew
  // for each test.
  static void SetUpTestSuite() { stage_ = new TopLevelWindow(kStage, WS_EX_TOPMOST); }
  static void TearDownTestSuite() {
    delete stage_;
    stage_ = nullptr;
  }

  void SetUp() override {
    // The cursor is moved away first, so that no real mouse message reaches a button created under
    // it.
    MoveCursorTo(kParked);
    parent_ = std::make_unique<NotifyTarget>(stage_->hwnd(), kParentPlace);
    // A message-only window: it receives notifications but is never shown and cannot get in the
    // way of the cursor.
    target_ = std::make_unique<NotifyTarget>(HWND_MESSAGE, RECT{0, 0, 0, 0});
    parentWnd_ = std::make_unique<WrappedWindow>(parent_->hwnd());
    targetWnd_ = std::make_unique<WrappedWindow>(target_->hwnd());
    images_.Attach(MakeSolidImageList({kBlue, kMagenta, kCyan, kOrange}));
    redIcon_ = MakeSolidIcon(kRed);
    PumpPending();
  }

  void TearDown() override {
    // The button goes first because it was given pointers to both wrappers, and the icon is
    // destroyed only after it. The wrappers detach before their windows are destroyed.
    button_.reset();
    targetWnd_.reset();
    parentWnd_.reset();
    target_.reset();
    parent_.reset();
    DestroyIcon(redIcon_);
    MoveCursorTo(kParked);
    PumpPending();
  }

  // The button, with the notify target or with none.
  CvoPopupButton& Make(bool withTarget = true) {
    // The new object is built before the assignment deletes the old one. For a moment both exist,
    // but only the old one can have a window, since the new one gets its own in Create.
    button_ = std::make_unique<CvoPopupButton>(parentWnd_.get(),
                                               withTarget ? targetWnd_.get() : nullptr);
    return *button_;
  }
  // Creates it at kButtonRect, paints what is pending and forgets what was
  // received so far.
  void Create() {
    // A failed assertion leaves this helper but not the calling test, which then goes on without a
    // window.
    ASSERT_TRUE(button_->Create(kId, TRUE, kButtonRect));
    // The first paint sends notifications of its own. Painting before the two Clear calls keeps
    // them out of what the tests compare.
    PaintNow();
    target_->Clear();
    parent_->Clear();
  }
  HWND button() const { return button_->m_hWnd; }
  // The message goes straight to the window procedure, so its notifications have been recorded
  // when this returns.
  LRESULT Send(const Message& m) { return SendMessageA(button(), m.message, m.wParam, m.lParam); }
  void SendAll(const std::vector<Message>& messages) {
    for (const Message& m : messages) Send(m);
  }
  // The parent (whose paint covers the button's area) and then the button.
  void PaintNow() {
    UpdateWindow(parent_->hwnd());
    UpdateWindow(button());
  }
  ClientPixels Repaint() {
    // Invalidates the whole button, so the pixels read back come from a complete paint in the
    // current state.
    InvalidateRect(button(), nullptr, TRUE);
    PaintNow();
    return ReadClientArea(button());
  }
  // The payload of the last PUBN_PREPAINT the target received.
  const NotifyTarget::Received* LastPrepaint() const {
    const auto& all = target_->received();
    // Searches from the end so that the newest paint wins. Null means that none was received since
    // the last Clear.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
      if (it->code == PUBN_PREPAINT) return &*it;
    return nullptr;
  }
  bool Received(UINT code) const {
    const auto codes = target_->Codes();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
  }

  // The tool of the button as TTM_GETTOOLINFO finds it by (parent, button).
  bool FindTool(TTTOOLINFOA* info, std::string* text) const {
    char buffer[80] = {};
    *info = {};
    // The text pointer in the zeroed structure stays null, so this query brings back the tool's
    // data without its text.
    info->cbSize = TTTOOLINFOA_V2_SIZE;
    info->hwnd = parent_->hwnd();
    info->uId = reinterpret_cast<UINT_PTR>(button());
    const HWND tip = Probe::ToolTipWindow(*button_);
    const bool found = SendMessageA(tip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(info)) != 0;
    // The text is asked for with a copy, so the caller's structure does not end up pointing at the
    // local buffer.
    TTTOOLINFOA query = *info;
    query.lpszText = buffer;
    SendMessageA(tip, TTM_GETTEXTA, sizeof buffer, reinterpret_cast<LPARAM>(&query));
    *text = buffer;
    return found;
  }
  std::string ToolText() const {
    // The result of the search is not looked at. Without a tool the zeroed buffer gives an empty
    // string.
    TTTOOLINFOA info;
    std::string text;
    FindTool(&info, &text);
    return text;
  }

  static TopLevelWindow* stage_;
  std::unique_ptr<NotifyTarget> parent_;
  std::unique_ptr<NotifyTarget> target_;
  std::unique_ptr<WrappedWindow> parentWnd_;
  std::unique_ptr<WrappedWindow> targetWnd_;
  std::unique_ptr<CvoPopupButton> button_;
  CImageList images_;  // 0 blue, 1 magenta, 2 cyan, 3 orange
  HICON redIcon_ = nullptr;
};
TopLevelWindow* PopupButtonTest::stage_ = nullptr;

// --- notifications -------------------------------------------------------

struct NotificationCase {
  const char* name;
  UINT kind;     // 0 push, 1 toggle
  bool enabled;  // false: Enable(false) before the messages
  std::vector<Message> messages;
  // The expected notification codes in the order of their arrival, with none left out.
  std::vector<UINT> codes;
  int stateAfter;    // -1: not checked
  int checkedAfter;  // -1: not checked
};

// The two drag cases fix the limit: from 10 to 18 is a distance of 8 and adds no code 4, from 19
// on it is 9 and does. The outside cases use a negative x, which lies beyond the button's left
// edge.
const NotificationCase kNotificationCases[] = {
    {"click", 0, true, {Move(10, 10), Down(10, 10), Up(10, 10)}, {7, 10, 9, 8, 3}, 3, -1},
    {"released outside",
     kToggle,
     true,
     {Move(10, 10), Down(10, 10), Move(-50, 10, MK_LBUTTON), Up(-50, 10)},
     {7, 10, 9, 8, 4},
     1,
     1},
    {"out and back in",
     0,
     true,
     {Move(10, 10), Down(10, 10), Move(-50, 10, MK_LBUTTON), Move(10, 10, MK_LBUTTON),
      Up(10, 10)},
     {7, 10, 9, 8, 4, 7, 10},
     3,
     -1},
    {"double click",
     0,
     true,
     {Move(10, 10), Down(10, 10), Up(10, 10), DoubleClick(10, 10), Up(10, 10)},
     {7, 10, 9, 8, 3, 9, 8, 3},
     3,
     -1},
    {"past the drag distance",
     0,
     true,
     {Move(10, 10), Down(10, 10), Move(19, 10, MK_LBUTTON)},
     {7, 10, 9, 10, 4},
     7,
     -1},
    {"at the drag distance",
     0,
     true,
     {Move(10, 10), Down(10, 10), Move(18, 10, MK_LBUTTON)},
     {7, 10, 9, 10},
     7,
     -1},
    {"right release inside", 0, true, {RightUp(10, 10)}, {5}, -1, -1},
    {"right release outside", 0, true, {RightUp(-5, 10)}, {}, -1, -1},
    {"capture taken by another window",
     0,
     true,
     {Move(10, 10), {WM_CAPTURECHANGED, 0, 0}},  // lParam: the parent, set below
     {7, 10, 8},
     1,
     -1},
    {"disabled mouse", 0, false, {Move(10, 10), Down(10, 10), Up(10, 10)}, {}, 0, -1},
    {"keys", 0, true, {Key(VK_SPACE), Key(VK_RETURN), Key('A')}, {3, 3}, -1, -1},
    {"keys on a toggle", kToggle, true, {Key(VK_SPACE), Key(VK_RETURN), Key('A')}, {3, 3}, -1, 0},
    {"disabled keys", 0, false, {Key(VK_SPACE), Key(VK_RETURN), Key('A')}, {}, -1, -1},
};

TEST_F(PopupButtonTest, NotificationsFollowTheMouseAndTheKeys) {
  // Every case runs twice, since a button without a notify target reports to its parent. The
  // window that is not meant to hear anything is checked as well.
  for (bool withTarget : {true, false}) {
    for (const NotificationCase& c : kNotificationCases) {
      SCOPED_TRACE(std::string(c.name) + (withTarget ? ", to the target" : ", to the parent"));
      Make(withTarget).SetButtonKind(c.kind);
      Create();
      if (!c.enabled) button_->Enable(false);
      // Each message is copied because the capture case needs the handle of this test's parent,
      // which the constant table cannot hold.
      for (Message m : c.messages) {
        if (m.message == WM_CAPTURECHANGED) m.lParam = reinterpret_cast<LPARAM>(parent_->hwnd());
        Send(m);
      }
      NotifyTarget& receiver = withTarget ? *target_ : *parent_;
      NotifyTarget& bystander = withTarget ? *parent_ : *target_;
      EXPECT_EQ(Join(c.codes), Join(receiver.Codes()));
      // The id must arrive both as the message's wParam and in the header, together with the
      // button's own handle.
      for (const NotifyTarget::Received& r : receiver.received()) {
        EXPECT_EQ(kId, r.wParam) << "code " << r.code;
        EXPECT_EQ(kId, r.idFrom) << "code " << r.code;
        EXPECT_EQ(button(), r.hwndFrom) << "code " << r.code;
      }
      EXPECT_EQ(0u, bystander.received().size());
      if (c.stateAfter >= 0) {
        EXPECT_EQ(static_cast<UINT>(c.stateAfter), button_->GetState());
      }
      if (c.checkedAfter >= 0) {
        EXPECT_EQ(c.checkedAfter == 1, button_->IsChecked());
      }
      // Destroyed here so that the next round's button does not share the parent with this one.
      button_.reset();
    }
  }
}

// --- real input ----------------------------------------------------------

TEST_F(PopupButtonTest, TracksAPressThatLeavesWithoutCapturingTheMouse) {
  Make().SetButtonKind(kToggle);
  Create();
  MoveCursorTo(ScreenPoint(button(), 10, 10));
  // Waiting for the highlight makes sure the button has seen the cursor before the real press is
  // sent.
  ASSERT_TRUE(PumpUntil([&] { return Received(PUBN_HIGHLIGHT); }));
  PressLeftButton();
  ASSERT_TRUE(PumpUntil([&] { return Received(PUBN_PRESSED); }));
  MoveCursorTo(ScreenPoint(button(), -60, 10));
  // The button gets no more mouse messages out here, so whatever arrives now comes from its
  // tracking timer.
  PumpFor(300);
  // Mouse moves are counted too, so any notification after the release would change the number.
  const size_t beforeRelease = target_->Codes().size();
  ReleaseLeftButton();
  PumpFor(300);

  const std::vector<UINT> codes = Without(target_->Codes(), PUBN_MOUSEMOVE);
  SCOPED_TRACE(Join(codes));
  // Three fixed codes and at least two drags, which shows that the timer keeps ticking and did not
  // fire just once.
  ASSERT_GE(codes.size(), 5u);
  EXPECT_EQ(Join({7, 9, 8}), Join({codes[0], codes[1], codes[2]}));
  EXPECT_TRUE(std::all_of(codes.begin() + 3, codes.end(), [](UINT c) { return c == PUBN_DRAG; }))
      << "one drag per tracking tick while held, and no click";
  EXPECT_EQ(beforeRelease, target_->Codes().size()) << "nothing after the release";
  EXPECT_EQ(0u, Probe::TrackingTimer(*button_));
  EXPECT_EQ(0, Probe::TrackingCount(*button_));
  // KillTimer fails when the window has no such timer, so this asks Windows itself and not just
  // the id that the button keeps.
  EXPECT_FALSE(KillTimer(button(), 102)) << "the tracking timer is gone";
  EXPECT_EQ(nullptr, GetCapture());
  // The toggle changes even though the release happened outside and no click was sent.
  EXPECT_TRUE(button_->IsChecked());
}

TEST_F(PopupButtonTest, ShowsTheTipOncePerVisitAfterTheHoverTime) {
  const DWORD hoverTime = SystemHoverTime();
  Make().SetToolTipText("A");
  Create();
  // The tip exists since Create with the text "A", so this changes the text of an existing tip.
  button_->SetToolTipText("B");
  // The cursor's own move may make the button hot before the message does.
  MoveCursorTo(ScreenPoint(button(), 10, 10));
  PumpPending();

  // Taken before the message is sent, so the time measured up to the hover cannot come out too
  // short because of the test itself.
  const DWORD moved = GetTickCount();
  Send(Move(10, 10));
  EXPECT_EQ("A", ToolText()) << "an existing tip takes the new text at the next rest";
  ASSERT_TRUE(PumpUntil([&] { return Received(PUBN_HOVER); }));
  const auto& all = target_->received();
  const auto hover = std::find_if(all.begin(), all.end(),
                                  [](const NotifyTarget::Received& r) { return r.code == PUBN_HOVER; });
  EXPECT_GE(hover->time - moved, hoverTime);
  EXPECT_EQ("B", ToolText());

  TTTOOLINFOA info;
  std::string text;
  ASSERT_TRUE(FindTool(&info, &text));
  EXPECT_TRUE(info.uFlags & TTF_IDISHWND) << info.uFlags;
  const HWND tip = Probe::ToolTipWindow(*button_);
  // Changing the text must update the one tool and not add a second.
  EXPECT_EQ(1, SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0));
  EXPECT_EQ(GetAncestor(button(), GA_ROOT), GetWindow(tip, GW_OWNER));

  // The cursor still rests on the button. Waiting longer than another hover time shows that the
  // tip does not come back during the same visit.
  PumpFor(hoverTime + 300);
  EXPECT_EQ(Join({7, 2}), Join(Without(target_->Codes(), PUBN_MOUSEMOVE))) << "one tip per visit";
  target_->Clear();
  // The cursor stays in place after the press and release, so only the press can be what keeps the
  // tip away.
  SendAll({Down(10, 10), Up(10, 10)});
  EXPECT_EQ(Join({1, 9, 8, 3}), Join(target_->Codes()));
  PumpFor(hoverTime + 300);
  EXPECT_FALSE(Received(PUBN_HOVER)) << "a press keeps the tip away";

  // Leaving by message is enough to end the visit. The real cursor is still on the button, where
  // the hover timer looks for it.
  SendAll({Move(-50, 10), Move(10, 10)});
  EXPECT_TRUE(PumpUntil([&] { return Received(PUBN_HOVER); })) << "a new visit";
}

// --- painting ------------------------------------------------------------

struct LookCase {
  const char* name;
  std::function<void(CvoPopupButton&)> setup;  // before Create
  std::vector<Message> messages;
  UINT state;
  UINT edge;
  POINT imagePoint;
  POINT textPoint;
};

TEST_F(PopupButtonTest, EveryPaintOffersTheLookToTheTarget) {
  const auto push = [](CvoPopupButton&) {};
  const auto toggle = [](CvoPopupButton& b) { b.SetButtonKind(kToggle); };
  const auto centred = [](CvoPopupButton& b) { b.SetCenterImage(true); };
  // Images are 16 x 16 in a 40 x 30 client area, so a centred one starts at (40 - 16) / 2 = 12 and
  // (30 - 16) / 2 = 7. Pressing moves image and text by one pixel each way, from (3, 7) to (4, 8).
  // A checked toggle keeps the sunken edge even when its state is that of a button at rest.
  const LookCase cases[] = {
      {"at rest", push, {}, 1, 0, {3, 7}, {21, 22}},
      {"hot", push, {Move(10, 10)}, 3, EDGE_RAISED, {3, 7}, {21, 22}},
      {"pressed", push, {Move(10, 10), Down(10, 10)}, 7, EDGE_SUNKEN, {4, 8}, {22, 23}},
      {"checked at rest",
       toggle,
       {Move(10, 10), Down(10, 10), Up(10, 10), Move(-50, 10)},
       1,
       EDGE_SUNKEN,
       {3, 7},
       {21, 22}},
      {"centred", centred, {}, 1, 0, {12, 7}, {21, 22}},
  };
  for (const LookCase& c : cases) {
    SCOPED_TRACE(c.name);
    Make();
    button_->SetImageList(&images_, 0);
    c.setup(*button_);
    Create();
    SendAll(c.messages);
    // Forgets the paints that the messages may have caused, so the payload below belongs to the
    // full paint that follows.
    target_->Clear();
    InvalidateRect(button(), nullptr, TRUE);
    PaintNow();
    const NotifyTarget::Received* paint = LastPrepaint();
    ASSERT_NE(nullptr, paint) << "a paint sends PUBN_PREPAINT";
    // A memory DC means that the target draws into the cache's bitmap and not directly on the
    // window.
    EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), paint->hdcType);
    EXPECT_TRUE(HasRecord(button())) << "painted through the paint cache";
    EXPECT_EQ(kId, paint->idFrom);
    EXPECT_EQ(CRect(0, 0, 40, 30), CRect(paint->prepaint.rcClient));
    EXPECT_EQ(CRect(0, 0, 40, 30), CRect(paint->prepaint.rcPaint));
    EXPECT_EQ(c.state, paint->prepaint.uState);
    EXPECT_EQ(c.edge, paint->prepaint.uEdge);
    EXPECT_EQ(CPoint(c.imagePoint), CPoint(paint->prepaint.ptImage));
    EXPECT_EQ(CPoint(c.textPoint), CPoint(paint->prepaint.ptText));
    button_.reset();
  }
}

TEST_F(PopupButtonTest, AToggleReleasedOutsideRepaintsChecked) {
  Make().SetButtonKind(kToggle);
  Create();
  SendAll({Move(10, 10), Down(10, 10), Move(-50, 10, MK_LBUTTON)});
  // Finishes the paints caused by the press and by leaving. What is painted after the release is
  // then due to the release alone, as nothing here invalidates the button.
  PaintNow();
  target_->Clear();
  Send(Up(-50, 10));
  PaintNow();
  const NotifyTarget::Received* paint = LastPrepaint();
  ASSERT_NE(nullptr, paint) << "the release repaints";
  EXPECT_EQ(static_cast<UINT>(EDGE_SUNKEN), paint->prepaint.uEdge);
}

TEST_F(PopupButtonTest, TheTargetMayPaintTheBackgroundAndMoveTheImage) {
  Make();
  button_->SetImageList(&images_, 0);
  button_->SetBkColor(kYellow);
  Create();
  // The image's 16 x 16 square at its usual place: 3 + 16 = 19 and 7 + 16 = 23.
  const RECT image = {3, 7, 19, 23};
  EXPECT_TRUE(PixelsAre(Repaint(), [&](int x, int y) {
    return PtInRect(&image, POINT{x, y}) ? kBlue : kYellow;
  })) << "answered 0: the button fills its background";

  NotifyTarget::PrepaintAnswer answer;
  // A result of 1 tells the button that the background is done. Yellow anywhere would show that it
  // filled all the same.
  answer.result = 1;
  answer.fill = kGreen;
  answer.moveImage = true;
  answer.imagePoint = {20, 5};
  target_->AnswerPrepaint(answer);
  // The image starts at the point the target wrote back: 20 + 16 = 36 and 5 + 16 = 21.
  const RECT moved = {20, 5, 36, 21};
  EXPECT_TRUE(PixelsAre(Repaint(), [&](int x, int y) {
    return PtInRect(&moved, POINT{x, y}) ? kBlue : kGreen;
  })) << "answered 1: no fill, the image at the target's point";
}

TEST_F(PopupButtonTest, DrawsTheImageOfItsStateAndMode) {
  const POINT square = {3, 7};
  const std::set<COLORREF> blue = {kBlue};
  // One button goes through all the steps, so each check builds on the images and the state set
  // before it.
  Make();
  button_->SetImageList(&images_, 0);
  Create();
  EXPECT_EQ(blue, SquareColours(Repaint(), square));
  button_->SetIcon(redIcon_);
  EXPECT_EQ(std::set<COLORREF>{kRed}, SquareColours(Repaint(), square)) << "icon mode";
  EXPECT_TRUE(button_->HasImage());
  button_->SetImageList(&images_, 0);
  EXPECT_EQ(blue, SquareColours(Repaint(), square)) << "image-list mode again";

  button_->SetHotImage(1);
  Send(Move(10, 10));
  EXPECT_EQ(std::set<COLORREF>{kMagenta}, SquareColours(Repaint(), square)) << "hot";
  button_->SetButtonKind(kToggle);
  button_->SetPressedImage(2);
  // The last move takes the pointer off the button. While it is hot, the hot image could hide
  // which image the checked state uses.
  SendAll({Down(10, 10), Up(10, 10), Move(-50, 10)});
  ASSERT_TRUE(button_->IsChecked());
  EXPECT_EQ(std::set<COLORREF>{kCyan}, SquareColours(Repaint(), square)) << "checked, not hot";
  // The overlay image is solid and covers the whole square, so nothing of the cyan image may be
  // left.
  button_->SetOverlayImage(3);
  EXPECT_EQ(std::set<COLORREF>{kOrange}, SquareColours(Repaint(), square)) << "overlay";
}

TEST_F(PopupButtonTest, DisabledImagesAreEmbossedAndCaptionsEtched) {
  Make();
  button_->SetImageList(&images_, 0);
  Create();
  button_->Enable(false);
  const std::set<COLORREF> colours = SquareColours(Repaint(), {3, 7});
  // An embossed image is drawn in system colours, so its own blue must be gone.
  const std::set<COLORREF> embossed = {GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNHIGHLIGHT),
                                       GetSysColor(COLOR_BTNSHADOW)};
  for (COLORREF c : colours) EXPECT_EQ(1u, embossed.count(c)) << std::hex << c;
  // The loop above would also accept a square where nothing was drawn. The shadow colour proves
  // that the image is there.
  EXPECT_EQ(1u, colours.count(GetSysColor(COLOR_BTNSHADOW)));
  EXPECT_EQ(0u, colours.count(kBlue));

  Make().SetText("Delete");
  Create();
  const RECT text = {3, 0, 40, 22};
  const COLORREF gray = GetSysColor(COLOR_GRAYTEXT);
  // The enabled caption has to be free of this gray, or finding it after Enable(false) would prove
  // nothing.
  EXPECT_EQ(0, CountColour(Repaint(), text, gray)) << "enabled";
  button_->Enable(false);
  EXPECT_LT(0, CountColour(Repaint(), text, gray)) << "disabled";
}

// --- size, animation, window ---------------------------------------------

TEST_F(PopupButtonTest, CalcSizeFitsTheImageAndTheCaption) {
  const LONG w = CaptionExtent("Delete").cx;
  struct Case {
    const char* name;
    bool image;
    const char* caption;
    CSize size;
  };
  // The sizes are the contents plus 6: 16 + 6 = 22 for the image, and w + 6 by 14 + 6 = 20 for the
  // caption. With both, the width is 16 + w + 12 and the taller image sets the height.
  const Case cases[] = {
      {"image", true, "", CSize(22, 22)},
      {"caption", false, "Delete", CSize(w + 6, 20)},
      {"both", true, "Delete", CSize(w + 28, 22)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make();
    if (c.image) button_->SetImageList(&images_, 0);
    button_->SetText(c.caption);
    // The size must not depend on the window, as it is asked for here before Create and must come
    // out the same afterwards.
    EXPECT_EQ(c.size, CSize(button_->CalcSize())) << "before the window exists";
    Create();
    EXPECT_EQ(c.size, CSize(button_->CalcSize()));
  }

  Make().SetImageList(&images_, 0);
  Create();
  const POINT at = {5, 5};
  // The move also gives the button its calculated size. With an image alone that is 22 x 22, so it
  // ends at 5 + 22 = 27 and no longer has the 40 x 30 it was created with.
  button_->MoveToPoint(&at);
  CRect placed;
  GetWindowRect(button(), &placed);
  // Two points are mapped, which turns both corners of the screen rectangle into the parent's
  // coordinates.
  MapWindowPoints(nullptr, parent_->hwnd(), reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(CRect(5, 5, 27, 27), placed);
}

TEST_F(PopupButtonTest, AnimationStepsThroughTheFrames) {
  struct Case {
    UINT flags;
    std::vector<int> frames;
  };
  // With four frames, bouncing turns round at 3 and at 0 without showing either twice, while plain
  // running goes from 3 back to 0. The first tick already moves from frame 0 to 1.
  const Case cases[] = {
      {PUBA_ALWAYS | PUBA_BOUNCE, {1, 2, 3, 2, 1, 0, 1, 2}},
      {PUBA_ALWAYS, {1, 2, 3, 0, 1, 2, 3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    Make();
    Create();
    button_->SetAnimation(redIcon_, 4, c.flags, 50);
    EXPECT_EQ(101u, Probe::AnimationTimer(*button_)) << "started at once";
    std::vector<int> frames;
    for (size_t i = 0; i < c.frames.size(); ++i) {
      // The ticks are sent by hand. The real 50 ms timer adds none, because its messages arrive
      // only when the queue is pumped, and this loop does not pump.
      SendMessageA(button(), WM_TIMER, 101, 0);
      frames.push_back(Probe::Frame(*button_));
    }
    EXPECT_EQ(c.frames, frames);
    button_->StopAnimation();
    // Stopping also goes back to the first frame; the last tick had left the bouncing run at frame
    // 2.
    EXPECT_EQ(0, Probe::Frame(*button_));
    EXPECT_EQ(0u, Probe::AnimationTimer(*button_));
    EXPECT_FALSE(KillTimer(button(), 101)) << "the timer is gone";
  }

  // There is no window yet to own a timer, so the settings have to be kept until Create.
  Make().SetAnimation(redIcon_, 4, PUBA_ALWAYS, 50);
  Create();
  EXPECT_EQ(101u, Probe::AnimationTimer(*button_)) << "Create starts it";
  // Giving a single frame has to end the animation that is running, and the explicit start after
  // it must not bring the timer back.
  button_->SetAnimation(redIcon_, 1, PUBA_ALWAYS, 50);
  button_->StartAnimation();
  EXPECT_EQ(0u, Probe::AnimationTimer(*button_)) << "one frame never animates";
}

TEST_F(PopupButtonTest, AnimationUntilClickStopsAtAClickOrSpace) {
  // A full mouse click and the space key are two separate ways to stop, so each gets a fresh
  // button with a running animation.
  const std::vector<std::vector<Message>> clicks = {{Move(10, 10), Down(10, 10), Up(10, 10)},
                                                    {Key(VK_SPACE)}};
  for (const auto& click : clicks) {
    Make();
    Create();
    button_->SetAnimation(redIcon_, 4, PUBA_UNTILCLICK, 50);
    ASSERT_NE(0u, Probe::AnimationTimer(*button_));
    SendAll(click);
    EXPECT_EQ(0u, Probe::AnimationTimer(*button_)) << click.size() << " messages";
  }
}

TEST_F(PopupButtonTest, AnimationOnHoverRunsWhileThePointerRests) {
  Make();
  Create();
  button_->SetAnimation(redIcon_, 4, PUBA_ONHOVER, 50);
  EXPECT_EQ(0u, Probe::AnimationTimer(*button_));
  // The real cursor has to be over the button because the hover and the later poll read its
  // position. The sent move below then starts the visit at a known moment.
  MoveCursorTo(ScreenPoint(button(), 10, 10));
  PumpPending();
  Send(Move(10, 10));
  UINT_PTR timerAtHover = 0;
  ASSERT_TRUE(PumpUntil([&] {
    // The timer is read in the same step that looks for the hover, so the value belongs to that
    // moment and not to a later poll.
    timerAtHover = Probe::AnimationTimer(*button_);
    return Received(PUBN_HOVER);
  }));
  EXPECT_EQ(101u, timerAtHover) << "started with the tip";
  MoveCursorTo(kParked);
  EXPECT_TRUE(PumpUntil([&] { return Probe::AnimationTimer(*button_) == 0; }))
      << "stopped by a poll that finds the pointer outside";
}

TEST_F(PopupButtonTest, WindowAndLifetime) {
  Make();
  Create();
  char className[64] = {};
  GetClassNameA(button(), className, sizeof className);
  EXPECT_STREQ(CWnd::GetDefaultClassName(), className);
  EXPECT_EQ(static_cast<LONG>(WS_CHILD | WS_VISIBLE | WS_TABSTOP), GetWindowLongA(button(), GWL_STYLE));
  EXPECT_EQ(0, GetWindowLongA(button(), GWL_EXSTYLE));
  EXPECT_EQ(static_cast<int>(kId), GetDlgCtrlID(button()));
  EXPECT_EQ(DLGC_BUTTON, Send({WM_GETDLGCODE, 0, 0}));
  HDC dc = GetDC(button());
  // Answering TRUE tells Windows that the background is dealt with, so it is not erased before the
  // buffered paint.
  EXPECT_EQ(TRUE, Send({WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0}));
  ReleaseDC(button(), dc);

  // Both windows start without an update region, so the rectangles read below come from Redraw
  // alone.
  ValidateRect(parent_->hwnd(), nullptr);
  ValidateRect(button(), nullptr);
  button_->Redraw();
  CRect update;
  GetUpdateRect(parent_->hwnd(), &update, FALSE);
  EXPECT_EQ(CRect(kButtonRect), update) << "the area under the button";
  GetUpdateRect(button(), &update, FALSE);
  EXPECT_EQ(CRect(0, 0, 40, 30), update);
  PaintNow();

  EXPECT_EQ(nullptr, Probe::ToolTipWindow(*button_)) << "no tip window without a text";
  // Even a null text makes the tip window, which the lifetime checks below need.
  button_->SetToolTipText(nullptr);
  const HWND tip = Probe::ToolTipWindow(*button_);
  EXPECT_TRUE(IsWindow(tip));
  // The handle is kept because the button object no longer gives it once the window is destroyed.
  const HWND window = button();
  ASSERT_TRUE(HasRecord(window));
  DestroyWindow(window);
  EXPECT_FALSE(HasRecord(window));
  EXPECT_TRUE(IsWindow(tip)) << "owned by the top-level window";
  // The tip outlived the button's window and goes only with the button object.
  button_.reset();
  EXPECT_FALSE(IsWindow(tip));

  Make().SetToolTipText("t");
  Create();
  const HWND live = button();
  const HWND liveTip = Probe::ToolTipWindow(*button_);
  ASSERT_TRUE(HasRecord(live));
  // This time the object is deleted while its window lives, so its destructor has to take down the
  // window, the tip and the cache record together.
  button_.reset();
  EXPECT_FALSE(IsWindow(live));
  EXPECT_FALSE(IsWindow(liveTip));
  EXPECT_FALSE(HasRecord(live)) << "deleting a live button releases its paint-cache record";
}

}  // namespace
