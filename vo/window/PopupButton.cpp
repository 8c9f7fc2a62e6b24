/*
 * Runs a push button with icons or image-list pictures, a caption, a tool tip and optional
 * animation. Mouse messages and two polling timers feed state_; changes to its hot and pressed
 * flags invalidate the window and are reported to the notification target, or else the parent, by
 * WM_NOTIFY. No mouse capture is taken here, so the tracking timer also drives TrackMouseMove and
 * TrackLButtonUp, to notice a pointer that left or a release outside. OnPaint derives edge and
 * positions from the state, lets the target adjust them and draws through the thread's paint
 * cache. Setters also work before the window exists; Create starts what had to wait.
 */
#include "vo/window/PopupButton.h"

#include <cstdlib>

#include "afxcmn.h"
#include "vo/window/DeviceContext.h"
#include "vo/window/DoubleBuffer.h"
#include "vo/window/GdiObjects.h"

namespace {
constexpr UINT_PTR kHoverTimer = 100;
constexpr UINT_PTR kAnimationTimer = 101;
constexpr UINT_PTR kTrackingTimer = 102;
// In milliseconds: a pointer that left, or a release outside, is noticed about a tenth of a second
// later.
constexpr UINT kTrackingPeriod = 100;
constexpr UINT kButtonToggle = 1;
// The pattern-and-source raster operation that paints the selected brush
// where the source is black and keeps the destination where it is white.
constexpr DWORD kBrushWhereBlack = 0xE20746;

// A failed query or a setting of 0 gives 500 ms, so the hover delay is never zero.
DWORD ReadHoverTime() {
  UINT time = 0;
  if (!SystemParametersInfoA(SPI_GETMOUSEHOVERTIME, 0, &time, 0) || time == 0) return 500;
  return time;
}

// Read once per process; buttons may be made on several threads at once.
DWORD HoverTime() {
  static const DWORD time = ReadHoverTime();
  return time;
}

// The icon-title font at `height`, made for each use.
HFONT CreateCaptionFont(int height) {
  LOGFONTA font = {};
  SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof font, &font, 0);
  // A positive height is matched against the font's cell height, which is how CalcSize and OnPaint
  // count fontHeight_ too. The caller owns the font returned.
  font.lfHeight = height;
  return CreateFontIndirectA(&font);
}
}  // namespace

BEGIN_MESSAGE_MAP(CvoPopupButton, CWnd)
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_LBUTTONUP()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_WM_CAPTURECHANGED()
  ON_WM_KEYDOWN()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_GETDLGCODE()
  ON_WM_ERASEBKGND()
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_WM_PAINT()
END_MESSAGE_MAP()

CvoPopupButton::CvoPopupButton(CWnd* parent, CWnd* notifyTarget)
    : parent_(parent),
      notifyTarget_(notifyTarget),
      textColour_(GetSysColor(COLOR_HIGHLIGHTTEXT)),
      bkColour_(GetSysColor(COLOR_BTNFACE)) {
  HoverTime();
}

// DestroyWindow works only on the thread that created the window, hence the thread test.
CvoPopupButton::~CvoPopupButton() {
  // The class library's destructor detaches the object before it destroys
  // the window, which would skip this button's WM_DESTROY (and leave its
  // paint-cache record behind).
  if (m_hWnd != nullptr && ::IsWindow(m_hWnd) &&
      GetWindowThreadProcessId(m_hWnd, nullptr) == GetCurrentThreadId())
    DestroyWindow();
  toolTip_.reset();
}

// ---------------------------------------------------------------------------
// Construction

BOOL CvoPopupButton::Create(UINT id, BOOL visible, const RECT& rect) {
  const DWORD style = WS_CHILD | WS_TABSTOP | (visible ? WS_VISIBLE : 0);
  if (!CreateEx(0, nullptr, nullptr, style, rect, parent_, id)) return FALSE;
  // Takes up settings made before the window existed: SetToolTipText could only make the control
  // object, and StartAnimation returned early without a window.
  if (toolTip_) CreateToolTipWindow();
  if (animationFlags_ & (PUBA_UNTILCLICK | PUBA_ALWAYS)) StartAnimation();
  return TRUE;
}

void CvoPopupButton::MoveTo(const RECT* rect) {
  if (::IsWindow(m_hWnd)) MoveWindow(rect, TRUE);
}

void CvoPopupButton::MoveToPoint(const POINT* point) {
  const CvoSize size = CalcSize();
  const CvoRect rect(point->x, point->y, point->x + size.cx, point->y + size.cy);
  MoveTo(&rect);
}

void CvoPopupButton::Redraw() {
  if (!::IsWindow(m_hWnd)) return;
  CvoRect rect;
  // Screen coordinates, converted below to the parent's by mapping the rectangle as two points.
  // The parent's area under the button is invalidated as well as the button itself.
  GetWindowRect(&rect);
  Invalidate(TRUE);
  const HWND parent = ::GetParent(m_hWnd);
  ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  ::InvalidateRect(parent, &rect, TRUE);
}

void CvoPopupButton::CreateToolTipWindow() {
  toolTip_->Create(this, 0);
  toolTip_->Activate(TRUE);
  toolTip_->AddTool(this, tipText_, nullptr, 0);
}

// ---------------------------------------------------------------------------
// Images

void CvoPopupButton::SetIcon(HICON icon) {
  StopAnimation();
  icon_ = icon;
  image_ = -1;
  imageList_ = nullptr;
  frame_ = 0;
  Redraw();
}

void CvoPopupButton::SetHotIcon(HICON icon) {
  hotIcon_ = icon;
  hotImage_ = -1;
  Redraw();
}

void CvoPopupButton::SetPressedIcon(HICON icon) {
  pressedIcon_ = icon;
  pressedImage_ = -1;
  Redraw();
}

void CvoPopupButton::SetOverlayIcon(HICON icon) {
  overlayIcon_ = icon;
  overlayImage_ = -1;
  Redraw();
}

// The list is kept by pointer and drawn from at each paint, so it must live as long as the button
// may paint with it.
void CvoPopupButton::SetImageList(CImageList* imageList, int image) {
  StopAnimation();
  icon_ = nullptr;
  imageList_ = imageList;
  image_ = image;
  Redraw();
}

void CvoPopupButton::SetHotImage(int image) {
  hotIcon_ = nullptr;
  hotImage_ = image;
  Redraw();
}

void CvoPopupButton::SetPressedImage(int image) {
  pressedIcon_ = nullptr;
  pressedImage_ = image;
  Redraw();
}

void CvoPopupButton::SetOverlayImage(int image) {
  overlayIcon_ = nullptr;
  overlayImage_ = image;
  Redraw();
}

void CvoPopupButton::SetAnimation(HICON icon, UINT frames, UINT flags, UINT period) {
  StopAnimation();
  SetIcon(icon);
  // Set after SetIcon and before StartAnimation, which refuses fewer than two frames and passes
  // the period to the timer. A period changed later would not reach a running timer.
  frameCount_ = frames;
  frame_ = 0;
  frameStep_ = 1;
  animationFlags_ = flags;
  animationPeriod_ = period;
  if (animationFlags_ & (PUBA_UNTILCLICK | PUBA_ALWAYS)) StartAnimation();
}

void CvoPopupButton::SetAnimationFlags(UINT flags) {
  StopAnimation();
  animationFlags_ = flags;
  // With PUBA_ONHOVER alone nothing starts here; PollHover starts the animation once the pointer
  // rests.
  if (animationFlags_ & (PUBA_UNTILCLICK | PUBA_ALWAYS)) StartAnimation();
}

// ---------------------------------------------------------------------------
// Other attributes

void CvoPopupButton::SetToolTipText(const char* text) {
  tipText_ = text;
  // An existing tool tip needs no update now, because PollHover hands it the current text just
  // before showing it.
  if (toolTip_) return;
  toolTip_ = std::make_unique<CToolTipCtrl>();
  if (::IsWindow(m_hWnd)) CreateToolTipWindow();
}

void CvoPopupButton::SetToolTipText(const CString& text) {
  SetToolTipText(static_cast<const char*>(text));
}

void CvoPopupButton::SetText(const char* caption) {
  caption_ = caption;
  Redraw();
}

// Only the flag in state_ changes, not the window's own enabled state. The window therefore still
// receives input, and the handlers test IsEnabled themselves.
void CvoPopupButton::Enable(bool enable) {
  if (enable == IsEnabled()) return;
  if (enable)
    state_ |= PUBS_ENABLED;
  else
    state_ &= ~PUBS_ENABLED;
  Redraw();
}

void CvoPopupButton::SetButtonKind(UINT kind) { buttonKind_ = kind; }

void CvoPopupButton::SetImageSize(const CvoSize* size) {
  imageSize_ = *size;
  Redraw();
}

void CvoPopupButton::SetFontHeight(int height) {
  fontHeight_ = height;
  Redraw();
}

void CvoPopupButton::SetTextColor(COLORREF colour) {
  textColour_ = colour;
  Redraw();
}

void CvoPopupButton::SetBkColor(COLORREF colour) {
  bkColour_ = colour;
  Redraw();
}

void CvoPopupButton::SetHotEdge(UINT edge) {
  hotEdge_ = edge;
  Redraw();
}

void CvoPopupButton::SetPressedEdge(UINT edge) {
  pressedEdge_ = edge;
  Redraw();
}

void CvoPopupButton::SetNormalEdge(UINT edge) {
  normalEdge_ = edge;
  Redraw();
}

void CvoPopupButton::SetCenterImage(bool center) {
  centerImage_ = center;
  Redraw();
}

// Read when TrackMouseMove starts the hover timer; one already running keeps its old period.
void CvoPopupButton::SetHoverPollPeriod(UINT milliseconds) { hoverPollPeriod_ = milliseconds; }

// ---------------------------------------------------------------------------
// Queries

bool CvoPopupButton::HasImage() const {
  return icon_ != nullptr || hotIcon_ != nullptr || pressedIcon_ != nullptr ||
         overlayIcon_ != nullptr || image_ != -1 || hotImage_ != -1 || pressedImage_ != -1 ||
         overlayImage_ != -1;
}

// An image adds 3 pixels on each side and a caption 3 before and 3 after its text. A 16 x 16 image
// with a caption 40 wide gives 22 + 3 + 40 + 3 = 68 by 22. The same caption alone at font height
// 13 gives 46 by 19. With an image, the height comes from the image only.
CvoSize CvoPopupButton::CalcSize() {
  CvoSize size;
  if (HasImage()) size = CvoSize(imageSize_.cx + 6, imageSize_.cy + 6);
  if (caption_.IsEmpty()) return size;
  size.cx += 3;
  // Before the window exists, GetDC(null) gives the screen's DC.
  const HWND window = m_hWnd;
  const HDC dc = ::GetDC(window);
  CvoGDIObj font(CreateCaptionFont(fontHeight_), true);
  const HGDIOBJ previous = SelectObject(dc, font.GetHandle());
  SIZE extent = {};
  GetTextExtentPoint32A(dc, caption_, caption_.GetLength(), &extent);
  // The font must leave the DC before its wrapper deletes it at the end of the function.
  SelectObject(dc, previous);
  ::ReleaseDC(window, dc);
  size.cx += extent.cx + 3;
  if (!HasImage()) size.cy = fontHeight_ + 6;
  return size;
}

// ---------------------------------------------------------------------------
// Animation

void CvoPopupButton::StartAnimation() {
  // Repeated calls are harmless to a running animation: its timer and frame are left as they are.
  if (!::IsWindow(m_hWnd) || animating_ || frameCount_ < 2) return;
  animating_ = true;
  animationTimer_ = SetTimer(kAnimationTimer, animationPeriod_);
}

void CvoPopupButton::StopAnimation() {
  if (!::IsWindow(m_hWnd) || animationTimer_ == 0 || !animating_) return;
  KillTimer(animationTimer_);
  animationTimer_ = 0;
  animating_ = false;
  frame_ = 0;
  Redraw();
}

// Three frames run 0, 1, 2, 0 without PUBA_BOUNCE. With it they run 0, 1, 2, 1, 0, 1: reaching 3
// steps back to 1 and turns the direction, and reaching -1 turns it again and goes to 1, so the
// end frames are not shown twice in a row.
void CvoPopupButton::NextFrame() {
  frame_ += frameStep_;
  if (frame_ == static_cast<int>(frameCount_)) {
    if (animationFlags_ & PUBA_BOUNCE) {
      frame_ -= 2;
      if (frame_ < 0) frame_ = 0;
      frameStep_ = -1;
    } else {
      frame_ = 0;
    }
  }
  if (frame_ < 0) {
    frameStep_ = 1;
    frame_ = 1 < static_cast<int>(frameCount_) ? 1 : 0;
  }
  Redraw();
}

// ---------------------------------------------------------------------------
// Tracking and notifications

void CvoPopupButton::StartTracking() {
  // The count has two kinds of holder, the hot state and a held left button; the first starts the
  // timer and the last stops it. Hovering, pressing, releasing and leaving count 1, 2, 1, 0. A
  // timer still running from before is replaced, not doubled, because the ID is the same.
  if (trackingCount_++ == 0) trackingTimer_ = SetTimer(kTrackingTimer, kTrackingPeriod);
}

void CvoPopupButton::StopTracking() {
  if (--trackingCount_ > 0) return;
  // A stop without a matching start, possible after OnCaptureChanged zeroed the count, would
  // otherwise leave -1 and upset the next start.
  trackingCount_ = 0;
  if (trackingTimer_ != 0) KillTimer(trackingTimer_);
  trackingTimer_ = 0;
}

void CvoPopupButton::HideTip() {
  // Sends PUBN_TIPHIDE once for each announced hover, however often it is called.
  if (!tipShown_) return;
  tipShown_ = false;
  Notify(PUBN_TIPHIDE);
}

// Takes client coordinates. The right and bottom edges are outside: in a client area 22 wide, x =
// 21 is inside and x = 22 is not.
bool CvoPopupButton::IsInside(POINT point) const {
  CvoRect client;
  GetClientRect(&client);
  return PtInRect(&client, point) != FALSE;
}

// The header may be the first member of a larger structure, as in OnPaint. The message is sent,
// not posted, so a local structure is enough and the target's changes and answer are there on
// return.
LRESULT CvoPopupButton::Notify(UINT code, NMHDR* header) {
  NMHDR plain = {};
  if (header == nullptr) header = &plain;
  const int id = GetDlgCtrlID();
  header->hwndFrom = m_hWnd;
  header->idFrom = static_cast<UINT_PTR>(id);
  header->code = code;
  const CWnd* target = notifyTarget_ != nullptr ? notifyTarget_ : parent_;
  const HWND to = target != nullptr ? target->m_hWnd : nullptr;
  return ::SendMessageA(to, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(header));
}

// Called for real mouse moves and, once the pointer is outside, by the tracking timer. State
// changes come before their notification, so a handler that asks the button sees the new state.
// PUBN_DRAG can repeat with every move beyond the threshold.
void CvoPopupButton::TrackMouseMove(UINT flags, POINT point) {
  if (!IsEnabled()) return;
  if (hoverTimer_ == 0) hoverTimer_ = SetTimer(kHoverTimer, hoverPollPeriod_);
  lastMousePoint_.x = point.x;
  lastMousePoint_.y = point.y;
  lastMouseMoveTime_ = GetTickCount();
  if (IsInside(point)) {
    if (!(state_ & PUBS_HOT)) {
      state_ |= PUBS_HOT;
      // A fresh entry allows a hover again after a press had suppressed it.
      pressedSinceHot_ = false;
      tipShown_ = false;
      Redraw();
      Notify(PUBN_HIGHLIGHT);
      if (!trackingForHot_) {
        trackingForHot_ = true;
        StartTracking();
      }
    }
    Notify(PUBN_MOUSEMOVE);
  } else {
    HideTip();
    if (state_ & PUBS_HOT) {
      // Leaving drops the pressed flag too, so a later release is no click, even if the pointer
      // has come back inside. leftButtonDown_ stays set for drag detection and for the release.
      state_ &= ~(PUBS_HOT | PUBS_PRESSED);
      Redraw();
      Notify(PUBN_UNHIGHLIGHT);
    }
    if (trackingForHot_) {
      trackingForHot_ = false;
      StopTracking();
    }
  }
  // Indexes 36 and 37 are the double-click area's size, which the system
  // keeps equal to the drag distance.
  if ((flags & MK_LBUTTON) && leftButtonDown_ &&
      (std::abs(point.x - pressPoint_.x) > 2 * GetSystemMetrics(36) ||
       std::abs(point.y - pressPoint_.y) > 2 * GetSystemMetrics(37)))
    Notify(PUBN_DRAG);
}

void CvoPopupButton::TrackLButtonUp(UINT, POINT point) {
  // A release can arrive from WM_LBUTTONUP and from the tracking timer. The first to come clears
  // the flag, and the other returns here.
  if (!leftButtonDown_ || !IsEnabled()) return;
  leftButtonDown_ = false;
  // Evaluated before the pressed flag is cleared below.
  const bool click = IsInside(point) && (state_ & PUBS_PRESSED);
  const bool unpressed = (state_ & PUBS_PRESSED) != 0;
  if (unpressed) {
    state_ &= ~PUBS_PRESSED;
    Redraw();
  }
  if (buttonKind_ == kButtonToggle) {
    checked_ = !checked_;
    // A release outside changes no other state, yet the edge follows checked.
    Redraw();
  }
  // Matches the StartTracking of OnLButtonDown; the hot state may still hold the timer.
  StopTracking();
  if (unpressed) Notify(PUBN_UNHIGHLIGHT);
  // The click goes out last, when flags, tracking and animation are already settled for a handler
  // that changes the button.
  if (click) {
    if (animationFlags_ & PUBA_UNTILCLICK) StopAnimation();
    Notify(PUBN_CLICKED);
  }
}

void CvoPopupButton::PollHover() {
  CPoint point;
  ::GetCursorPos(&point);
  ScreenToClient(&point);
  // The timer is not needed after a press or once the pointer is outside; the next TrackMouseMove
  // sets it again.
  if (pressedSinceHot_ || !IsInside(point)) {
    if (hoverTimer_ != 0) {
      KillTimer(hoverTimer_);
      hoverTimer_ = 0;
      if (animationFlags_ & PUBA_ONHOVER) StopAnimation();
    }
  }
  // A hover needs the pointer to rest at the last tracked point for longer than the hover time.
  // The unsigned subtraction survives the wrap of the tick count: from 100 ticks before the wrap
  // to 100 after it gives 200.
  if (pressedSinceHot_ || tipShown_ || GetTickCount() - lastMouseMoveTime_ <= HoverTime() ||
      point != lastMousePoint_)
    return;
  tipShown_ = true;
  if (toolTip_) {
    toolTip_->SendMessage(TTM_POP);
    toolTip_->UpdateTipText(tipText_, this, 0);
    // The tool tip works from relayed mouse messages, and a timer tick has none to relay, so a
    // move at the current position is made up.
    MSG move = {m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y),
                static_cast<DWORD>(::GetMessageTime()), {0, 0}};
    ::GetCursorPos(&move.pt);
    toolTip_->RelayEvent(&move);
  }
  if (animationFlags_ & PUBA_ONHOVER) StartAnimation();
  Notify(PUBN_HOVER);
}

// ---------------------------------------------------------------------------
// Messages

void CvoPopupButton::OnMouseMove(UINT nFlags, CPoint point) { TrackMouseMove(nFlags, point); }

void CvoPopupButton::OnLButtonDown(UINT, CPoint point) {
  leftButtonDown_ = true;
  if (!IsEnabled()) return;
  pressPoint_.x = point.x;
  pressPoint_.y = point.y;
  HideTip();
  // Suppresses the hover until the pointer leaves and enters again.
  pressedSinceHot_ = true;
  if (!IsInside(point)) return;
  const bool pressedNow = !(state_ & PUBS_PRESSED);
  if (pressedNow) {
    state_ |= PUBS_PRESSED;
    Redraw();
  }
  // Needed because, without capture, a release outside this window sends it no WM_LBUTTONUP; the
  // timer finds it instead.
  StartTracking();
  if (pressedNow) Notify(PUBN_PRESSED);
}

// The second press of a quick pair arrives as a double click in place of a button-down message,
// and would be lost without this.
void CvoPopupButton::OnLButtonDblClk(UINT nFlags, CPoint point) { OnLButtonDown(nFlags, point); }

void CvoPopupButton::OnLButtonUp(UINT nFlags, CPoint point) { TrackLButtonUp(nFlags, point); }

void CvoPopupButton::OnRButtonDown(UINT, CPoint) {
  if (!IsEnabled()) return;
  HideTip();
  pressedSinceHot_ = true;
}

void CvoPopupButton::OnRButtonUp(UINT, CPoint point) {
  if (IsEnabled() && IsInside(point)) Notify(PUBN_RCLICK);
}

void CvoPopupButton::OnCaptureChanged(CWnd* pWnd) {
  if (state_ & PUBS_HOT) {
    state_ &= ~(PUBS_HOT | PUBS_PRESSED);
    Notify(PUBN_UNHIGHLIGHT);
    Redraw();
  }
  // The tracking timer keeps running until the next start and stop.
  if (pWnd == nullptr || pWnd->m_hWnd != m_hWnd) {
    // Drops both holders at once; a later StopTracking copes with the zero count.
    trackingCount_ = 0;
    trackingForHot_ = false;
  }
}

void CvoPopupButton::OnKeyDown(UINT nChar, UINT, UINT) {
  if ((nChar != VK_SPACE && nChar != VK_RETURN) || !IsEnabled()) return;
  if (animationFlags_ & PUBA_UNTILCLICK) StopAnimation();
  Notify(PUBN_CLICKED);
}

void CvoPopupButton::OnSetFocus(CWnd*) { Redraw(); }

void CvoPopupButton::OnKillFocus(CWnd*) { Redraw(); }

UINT CvoPopupButton::OnGetDlgCode() { return DLGC_BUTTON; }

// TRUE reports the background as erased, which avoids a flash before OnPaint covers it.
BOOL CvoPopupButton::OnEraseBkgnd(CDC*) { return TRUE; }

void CvoPopupButton::OnDestroy() {
  if (hoverTimer_ != 0) {
    KillTimer(hoverTimer_);
    MSG message;
    // KillTimer does not withdraw timer messages already in the queue, so they are removed here.
    // The filter takes those of all the window's timers.
    while (::PeekMessageA(&message, m_hWnd, WM_TIMER, WM_TIMER, PM_REMOVE)) {
    }
    hoverTimer_ = 0;
  }
  Default();
  // The record is keyed by the window handle, which the system may later give to another window.
  ReleasePaintCacheWindow(m_hWnd);
}

void CvoPopupButton::OnTimer(UINT_PTR nIDEvent) {
  Default();
  switch (nIDEvent) {
    case kHoverTimer:
      PollHover();
      break;
    case kAnimationTimer:
      NextFrame();
      break;
    case kTrackingTimer: {
      CPoint point;
      ::GetCursorPos(&point);
      ScreenToClient(&point);
      // The high bit marks a key that is down, which makes the returned value negative.
      const UINT flags = GetKeyState(VK_LBUTTON) < 0 ? MK_LBUTTON : 0;
      // Moves inside arrive as WM_MOUSEMOVE, so only the outside case is supplied here.
      if (!IsInside(point)) TrackMouseMove(flags, point);
      if (!(flags & MK_LBUTTON) && leftButtonDown_) TrackLButtonUp(flags, point);
      break;
    }
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// Painting

void CvoPopupButton::OnPaint() {
  const HWND window = m_hWnd;
  CvoDoubleBufferCache* cache = GetPaintCache();
  CvoPaintDC paintDC(window);
  CvoMemoryDC* memoryDC = cache->BeginPaint(window, &paintDC);
  const HDC hdc = memoryDC->GetHandle();
  CDC* dc = CDC::FromHandle(hdc);
  // Undone before EndPaint, so that nothing the drawing or a PUBN_PREPAINT handler selects or sets
  // stays in the cache's DC.
  const int saved = SaveDC(hdc);

  CvoRect rect;
  GetClientRect(&rect);
  // An exact comparison: the button must be enabled, hot and pressed together. A checked button
  // gets the pressed edge as well, but not the one-pixel shift of the pressed look.
  const bool pressedLook = state_ == (PUBS_ENABLED | PUBS_HOT | PUBS_PRESSED);
  UINT edge = normalEdge_;
  if (state_ == (PUBS_ENABLED | PUBS_HOT)) edge = hotEdge_;
  if (pressedLook || checked_) edge = pressedEdge_;

  POINT imagePoint;
  if (centerImage_) {
    // A 16 x 16 image in a 22 x 22 client area lands at (3, 3). A centred image does not move when
    // pressed, while one at the left moves to (4, 4).
    imagePoint = {rect.left + (rect.Width() - imageSize_.cx) / 2,
                  rect.top + (rect.Height() - imageSize_.cy) / 2};
  } else {
    imagePoint = {rect.left + 3, rect.top + (rect.Height() - imageSize_.cy) / 2};
    if (pressedLook) imagePoint = {imagePoint.x + 1, imagePoint.y + 1};
  }
  // This is the bottom left of the text, not its top. With a height of 22 and a font height of 12,
  // y is 22 - 5 = 17, so the text takes rows 5 to 16.
  POINT textPoint = {HasImage() ? rect.left + imageSize_.cx + 5 : rect.left + 3,
                     rect.bottom - (rect.Height() - fontHeight_) / 2};
  if (pressedLook) textPoint = {textPoint.x + 1, textPoint.y + 1};

  NMPOPUPBUTTONPAINT paint = {};
  paint.hdc = hdc;
  paint.rcClient = rect;
  paint.rcPaint = rect;
  paint.uEdge = edge;
  paint.ptImage = imagePoint;
  paint.ptText = textPoint;
  paint.uState = state_;
  // A nonzero answer means the target has dealt with the background; its rectangle and two points
  // are then taken over. The edge and state are not read back. After 0, its changes are ignored
  // and the background is filled here.
  if (Notify(PUBN_PREPAINT, &paint.hdr) != 0) {
    rect = CvoRect(paint.rcPaint);
    imagePoint = paint.ptImage;
    textPoint = paint.ptText;
  } else {
    CvoBrush background(bkColour_);
    FillRect(hdc, &rect, background.GetBrush());
  }

  DrawImage(dc, imagePoint);
  DrawEdge(hdc, &rect, edge, BF_RECT);
  if (::GetFocus() == window) {
    CvoRect focus = rect;
    focus.Inflate(-4, -4);
    DrawFocusRect(hdc, &focus);
  }
  DrawCaption(dc, CvoRect(textPoint.x, rect.top, rect.right, textPoint.y));

  RestoreDC(hdc, saved);
  // The cache may be gone after this.
  cache->EndPaint();
}

void CvoPopupButton::DrawImage(CDC* dc, POINT point) {
  const bool hot = (state_ & PUBS_HOT) != 0;
  const bool pressed = (state_ & PUBS_PRESSED) != 0 || checked_;
  if (imageList_ != nullptr) {
    int image = image_;
    // While both hot and pressed, a hot picture wins; the pressed one is used only when there is
    // no hot one. Checked counts as pressed.
    if (hot && hotImage_ != -1)
      image = hotImage_;
    else if (pressed && pressedImage_ != -1)
      image = pressedImage_;
    if (image != -1) {
      if (IsEnabled())
        imageList_->Draw(dc, image, point, ILD_TRANSPARENT);
      else
        DrawDisabledImage(dc, point, image);
    }
    if (overlayImage_ != -1) {
      imageList_->Draw(dc, overlayImage_, point, ILD_TRANSPARENT);
      // An overlay from the list replaces the overlay icon, which is otherwise drawn last over
      // either kind of image.
      return;
    }
  } else {
    HICON icon = icon_;
    if (hot && hotIcon_ != nullptr)
      icon = hotIcon_;
    else if (pressed && pressedIcon_ != nullptr)
      icon = pressedIcon_;
    // The frame is the step of an animated cursor.
    if (icon != nullptr)
      DrawIconEx(dc->m_hDC, point.x, point.y, icon, imageSize_.cx, imageSize_.cy,
                 static_cast<UINT>(frame_), nullptr, DI_NORMAL);
  }
  if (overlayIcon_ != nullptr)
    DrawIconEx(dc->m_hDC, point.x, point.y, overlayIcon_, imageSize_.cx, imageSize_.cy, 0,
               nullptr, DI_NORMAL);
}

void CvoPopupButton::DrawCaption(CDC* dc, CvoRect textRect) {
  if (caption_.IsEmpty()) return;
  const HDC hdc = dc->m_hDC;
  ::SetTextColor(hdc, textColour_);
  SetBkMode(hdc, TRANSPARENT);
  // DrawText expects this alignment, and a PUBN_PREPAINT handler may have set another on the same
  // DC.
  SetTextAlign(hdc, TA_LEFT | TA_TOP);
  CvoGDIObj font(CreateCaptionFont(fontHeight_), true);
  const HGDIOBJ previous = SelectObject(hdc, font.GetHandle());
  // DT_BOTTOM takes effect only together with DT_SINGLELINE. An ampersand is shown as it is, and
  // text too long for the rectangle ends in an ellipsis.
  const UINT format = DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX | DT_WORD_ELLIPSIS;
  if (IsEnabled()) {
    dc->DrawText(caption_, &textRect, format);
  } else {
    CvoRect etched = textRect;
    // The light copy lies one pixel down and right and is drawn first, so the grey text covers it
    // except for a rim that looks engraved.
    etched.Offset(1, 1);
    ::SetTextColor(hdc, GetSysColor(COLOR_BTNHIGHLIGHT));
    dc->DrawText(caption_, &etched, format);
    ::SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    dc->DrawText(caption_, &textRect, format);
  }
  SelectObject(hdc, previous);
}

void CvoPopupButton::DrawDisabledImage(CDC* dc, POINT point, int image) {
  const int cx = imageSize_.cx;
  const int cy = imageSize_.cy;
  // A monochrome mask: black where the image is not white.
  CvoMemoryDC mask(nullptr);
  CvoBitmap maskBits(&mask, &imageSize_);
  const HDC maskDC = mask.GetHandle();
  const HGDIOBJ previousBits = SelectObject(maskDC, maskBits.GetHandle());
  // White is the value the two blits below leave alone, so the mask starts with nothing to paint.
  PatBlt(maskDC, 0, 0, cx, cy, WHITENESS);
  CDC* maskCDC = CDC::FromHandle(maskDC);
  const POINT origin = {0, 0};
  imageList_->DrawIndirect(maskCDC, image, origin, imageSize_, origin, ILD_TRANSPARENT, SRCCOPY,
                           GetSysColor(COLOR_BTNFACE), CLR_DEFAULT);
  imageList_->DrawIndirect(maskCDC, image, origin, imageSize_, origin, ILD_TRANSPARENT, SRCPAINT,
                           GetSysColor(COLOR_BTNHIGHLIGHT), CLR_DEFAULT);

  const HDC hdc = dc->m_hDC;
  // Filled first, because the blits write only where the mask is black and keep this colour
  // elsewhere.
  dc->FillSolidRect(point.x, point.y, cx, cy, GetSysColor(COLOR_BTNFACE));
  // A monochrome source is black in the text colour and white in the
  // background colour on a colour target.
  ::SetBkColor(hdc, RGB(0, 0, 0));
  ::SetTextColor(hdc, RGB(255, 255, 255));
  CvoBrush highlight(GetSysColor(COLOR_BTNHIGHLIGHT));
  CvoBrush shadow(GetSysColor(COLOR_BTNSHADOW));
  const HGDIOBJ previousBrush = SelectObject(hdc, highlight.GetBrush());
  // With these colours the mask's black becomes all ones and its white zeros; the operation takes
  // the brush for ones and keeps the target for zeros. The highlight goes one pixel down and
  // right, and the shadow then covers all but its rim.
  BitBlt(hdc, point.x + 1, point.y + 1, cx, cy, maskDC, 0, 0, kBrushWhereBlack);
  SelectObject(hdc, shadow.GetBrush());
  BitBlt(hdc, point.x, point.y, cx, cy, maskDC, 0, 0, kBrushWhereBlack);
  SelectObject(hdc, previousBrush);
  // maskBits is destroyed before mask, being declared after it, so its bitmap must be out of the
  // DC by then or it could not be deleted.
  SelectObject(maskDC, previousBits);
}
