/*
 * Implements a window class that shows a row of switches, one bit of m_nValue each. OnSize has
 * LayoutDipSwitch work out the rectangles from style, size and font measures and stores them;
 * painting and mouse handling both use the stored ones. The window procedure creates the C++
 * object during WM_NCCREATE and OnNcDestroy deletes it, so the object lives as long as its window.
 * A click or an arrow key changes the value and then sends DSN_CHANGED to the parent, while
 * SetValue neither repaints nor notifies. RegisterWndClass has to run before a window of the class
 * is created.
 */
#include "DipSwitch.h"

#include <algorithm>
#include <cstdio>
#include <new>

namespace {

const char kClassName[] = "VODipSwitch";
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

constexpr COLORREF kSlotGrey = 0x7F7F7F;
constexpr COLORREF kSlotFrame = RGB(3, 0, 0);
constexpr COLORREF kKnobFrame = 0;

int NotBelowZero(int size) { return size < 0 ? 0 : size; }

// The pitch of n switches with gaps between them across `length`: the
// remainder, when it is at least n, widens each switch by one.
int Pitch(int length, unsigned long n) {
  // There are n switches and n - 1 gaps of the same width. For 8 switches that is 15 parts: a
  // length of 150 gives 10, and 159 leaves a remainder of 9, which is at least 8, so 11.
  const int parts = static_cast<int>(2 * n - 1);
  int pitch = length / parts;
  if (length - parts * pitch >= static_cast<int>(n)) ++pitch;
  return NotBelowZero(pitch);
}

// The knob's two places in a slot that runs from `start` to `end` along the
// switch.
void SetKnobEnds(DipSwitchLayout& l, int start, int end, int knob) {
  // On is at the start, which is the top of a slot in a horizontal row and the left in a vertical
  // one.
  l.onEnd[0] = start;
  l.onEnd[1] = start + knob;
  l.offEnd[0] = end - knob;
  l.offEnd[1] = end;
}

bool Reversed(DWORD style) { return (style & DSS_REVERSE) != 0; }

void FillWith(HDC dc, const RECT& rect, COLORREF color) {
  const HBRUSH brush = ::CreateSolidBrush(color);
  ::FillRect(dc, &rect, brush);
  ::DeleteObject(brush);
}

void FrameWith(HDC dc, const RECT& rect, COLORREF color) {
  const HBRUSH brush = ::CreateSolidBrush(color);
  ::FrameRect(dc, &rect, brush);
  ::DeleteObject(brush);
}

}  // namespace

DipSwitchMetrics MeasureDipSwitchFont(HWND window) {
  DipSwitchMetrics m = {};
  const HDC dc = ::GetDC(window);
  if (!dc) return m;
  TEXTMETRICA tm = {};
  ::GetTextMetricsA(dc, &tm);
  SIZE extent = {};
  ::GetTextExtentPointA(dc, kAlphabet, static_cast<int>(sizeof kAlphabet - 1), &extent);
  ::ReleaseDC(window, dc);
  m.tmHeight = tm.tmHeight;
  // Rounded average over the 52 letters: a width of 364 gives 364 / 26 = 14, and (14 + 1) / 2 = 7.
  m.averageWidth = (extent.cx / 26 + 1) / 2;
  return m;
}

unsigned long DipSwitchCount(DWORD style) {
  const unsigned long n = style & DSS_COUNTMASK;
  return n < 2 ? 2 : n;
}

int DipSwitchLabel(DWORD style, unsigned long position, int firstLabel) {
  const unsigned long n = DipSwitchCount(style);
  // With 8 switches and first label 1, position 0 is labelled 1, or 8 when reversed. The position
  // has to be below the count, or the reversed subtraction wraps around.
  return firstLabel + static_cast<int>(Reversed(style) ? n - 1 - position : position);
}

unsigned long DipSwitchBit(DWORD style, unsigned long position) {
  const unsigned long n = DipSwitchCount(style);
  // Mirrored just like the label, so both stay together: with first label 1, label 8 is bit 7 in
  // either direction.
  return 1UL << (Reversed(style) ? n - 1 - position : position);
}

DipSwitchLayout LayoutDipSwitch(DWORD style, int cx, int cy, const DipSwitchMetrics& metrics,
                                int firstLabel) {
  DipSwitchLayout l = {};
  style &= 0xFFFF;
  const unsigned long n = DipSwitchCount(style);
  const int tmH = metrics.tmHeight;
  const int aveW = metrics.averageWidth;
  l.count = n;
  l.client = RECT{0, 0, cx, cy};

  if (!(style & DSS_VERTICAL)) {
    l.ellipseWidth = (2 * aveW) / 4;
    l.ellipseHeight = tmH / 8;
    const int mx = (5 * aveW) / 4;
    const int my = (3 * tmH) / 8;
    const int pitch = Pitch(cx - 2 * mx, n);
    // A height of 60 and tmH 16 give my = 6 and (48 * 8 - 16) * 0.025 = 9.2, so kh is 9. With an
    // ellipse height of 2 the label strip takes 11 and the body 49. With labels below, the slot
    // runs from 6 to 43, the on end from 6 to 15 and the off end from 34 to 43.
    double knob = ((cy - 2 * my) * 8) - tmH;
    knob *= 0.25;
    knob *= 0.1;
    const int kh = NotBelowZero(static_cast<int>(knob));
    l.labelFontWidth = pitch / 2;
    l.labelFontHeight = kh;
    const int lh = l.ellipseHeight + kh;
    const int bodyHeight = NotBelowZero(cy - lh);
    int labelY;
    if (style & DSS_LABELSTOP) {
      l.body = RECT{0, lh, cx, lh + bodyHeight};
      labelY = 0;
    } else {
      l.body = RECT{0, 0, cx, bodyHeight};
      labelY = bodyHeight;
    }
    const int slotTop = l.body.top + my;
    const int slotBottom = slotTop + NotBelowZero(bodyHeight - 2 * my);
    SetKnobEnds(l, slotTop, slotBottom, kh);
    for (unsigned long i = 0; i < n; ++i) {
      const int x1 = mx + 2 * pitch * static_cast<int>(i);
      l.slots[i] = RECT{x1, slotTop, x1 + pitch, slotBottom};
      // Only the sides are known yet; PlaceKnobs sets top and bottom from the value before each
      // drawing.
      l.knobs[i] = RECT{x1, 0, x1 + pitch, 0};
      const bool oneDigit = DipSwitchLabel(style, i, firstLabel) < 10;
      l.labels[i] = POINT{oneDigit ? x1 + 1 : x1 - aveW / 4, labelY};
    }
    return l;
  }

  l.ellipseWidth = (2 * tmH) / 8;
  l.ellipseHeight = aveW / 4;
  const int mx = (3 * aveW) / 4;
  const int my = (5 * tmH) / 8;
  const int pitch = Pitch(cy - 2 * my, n);
  // For a width of 80 and aveW 7, mx is 5 and (70 * 4 - 7) times the factor is 13.1, so kw is 13.
  // The label width is then 5, the strip 1 + 15 = 16 and the body 64.
  const int kw =
      NotBelowZero(static_cast<int>((((cx - 2 * mx) * 4) - aveW) * 0.04807692307692307));
  l.labelFontHeight = pitch;
  l.labelFontWidth = static_cast<int>(kw * 0.4);
  const int lw = l.ellipseHeight + 3 * l.labelFontWidth;
  const int bodyWidth = NotBelowZero(cx - lw);
  const bool labelsLeft = (style & DSS_LABELSLEFT) != 0;
  if (labelsLeft)
    l.body = RECT{lw, 0, lw + bodyWidth, cy};
  else
    l.body = RECT{0, 0, bodyWidth, cy};
  const int slotLeft = l.body.left + mx;
  const int slotRight = slotLeft + NotBelowZero(bodyWidth - 2 * mx);
  SetKnobEnds(l, slotLeft, slotRight, kw);
  for (unsigned long i = 0; i < n; ++i) {
    const int y1 = l.body.top + my + 2 * pitch * static_cast<int>(i);
    l.slots[i] = RECT{slotLeft, y1, slotRight, y1 + pitch};
    l.knobs[i] = RECT{0, y1, 0, y1 + pitch};
    int x;
    // One-digit labels move right by a character, so their digit lines up with the second digit of
    // longer ones.
    if (labelsLeft)
      x = DipSwitchLabel(style, i, firstLabel) < 10 ? l.labelFontWidth : 0;
    else
      x = bodyWidth + l.ellipseHeight;
    l.labels[i] = POINT{x, y1};
  }
  return l;
}

IMPLEMENT_DYNCREATE(CDipSwitch, CWnd)

BEGIN_MESSAGE_MAP(CDipSwitch, CWnd)
  ON_WM_NCDESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_GETDLGCODE()
  ON_WM_KILLFOCUS()
  ON_WM_SETFOCUS()
  ON_WM_KEYDOWN()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_CAPTURECHANGED()
  ON_WM_CANCELMODE()
END_MESSAGE_MAP()

CDipSwitch::CDipSwitch()
    : m_nCount(0),
      m_nValue(0),
      m_nStyle(0),
      m_OffEnd{0, 0},
      m_OnEnd{0, 0},
      m_nLabelFontWidth(0),
      m_nLabelFontHeight(0),
      m_nEllipseWidth(0),
      m_nEllipseHeight(0),
      m_rcClient{},
      m_rcBody{},
      m_rcSlots{},
      m_rcKnobs{},
      m_ptLabels{},
      m_rcFocus{},
      m_bHasFocus(FALSE),
      m_nFocused(0),
      m_bButtonDown(FALSE),
      m_nPressed(-1),
      m_crBody(0xFF0000),
      m_crText(0),
      m_crKnob(0xFFFFFF),
      m_crSlot(kSlotGrey),
      m_nFirstLabel(kDipSwitchFirstLabel) {}

CDipSwitch::~CDipSwitch() = default;

bool CDipSwitch::RegisterWndClass(HINSTANCE instance) {
  WNDCLASSA wc = {};
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_GLOBALCLASS;
  wc.lpfnWndProc = DipSwitchWndProc;
  wc.hInstance = instance;
  wc.hCursor = ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32512) /* IDC_ARROW */);
  wc.lpszClassName = kClassName;
  return ::RegisterClassA(&wc) != 0;
}

bool CDipSwitch::UnregisterWndClass(HINSTANCE instance) {
  return ::UnregisterClassA(kClassName, instance) != FALSE;
}

LRESULT CALLBACK CDipSwitch::DipSwitchWndProc(HWND hwnd, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  if (message != WM_NCCREATE) return ::DefWindowProcA(hwnd, message, wParam, lParam);
  // Not passed on: the control keeps no window text.
  CDipSwitch* control = new (std::nothrow) CDipSwitch;
  // FALSE from WM_NCCREATE stops the creation, so no window is left without its object.
  if (!control) return FALSE;
  if (!control->SubclassWindow(hwnd)) {
    delete control;
    return FALSE;
  }
  return TRUE;
}

unsigned long CDipSwitch::SetValue(unsigned long value) {
  const unsigned long old = m_nValue;
  m_nValue = value;
  return old;
}

COLORREF CDipSwitch::SetBodyColor(COLORREF color) {
  const COLORREF old = m_crBody;
  m_crBody = color;
  m_crSlot = color == m_crSlot ? 0 : kSlotGrey;
  return old;
}

void CDipSwitch::OnNcDestroy() {
  CWnd::OnNcDestroy();
  // The window owns the object.
  delete this;
}

void CDipSwitch::OnSize(UINT, int cx, int cy) {
  // Read at each size message, so changed style bits take effect with the next one. Before the
  // first, m_nCount is 0 and there is no switch to draw or hit.
  m_nStyle = static_cast<unsigned long>(::GetWindowLongA(m_hWnd, GWL_STYLE)) & 0xFFFF;
  const DipSwitchLayout l =
      LayoutDipSwitch(m_nStyle, cx, cy, MeasureDipSwitchFont(::GetParent(m_hWnd)), m_nFirstLabel);
  m_nCount = l.count;
  std::copy(l.offEnd, l.offEnd + 2, m_OffEnd);
  std::copy(l.onEnd, l.onEnd + 2, m_OnEnd);
  m_nLabelFontWidth = l.labelFontWidth;
  m_nLabelFontHeight = l.labelFontHeight;
  m_nEllipseWidth = l.ellipseWidth;
  m_nEllipseHeight = l.ellipseHeight;
  m_rcClient = l.client;
  m_rcBody = l.body;
  std::copy(l.slots, l.slots + kDipSwitchSlots, m_rcSlots);
  std::copy(l.knobs, l.knobs + kDipSwitchSlots, m_rcKnobs);
  std::copy(l.labels, l.labels + kDipSwitchSlots, m_ptLabels);
  Invalidate(TRUE);
}

void CDipSwitch::OnPaint() {
  CPaintDC dc(this);
  DrawBody(dc);
  DrawKnobs(dc);
}

void CDipSwitch::DrawBody(CDC& dc) {
  const HDC hdc = dc.GetSafeHdc();
  const HBRUSH body = ::CreateSolidBrush(m_crBody);
  const HGDIOBJ oldBrush = ::SelectObject(hdc, body);
  ::RoundRect(hdc, m_rcBody.left, m_rcBody.top, m_rcBody.right, m_rcBody.bottom, m_nEllipseWidth,
              m_nEllipseHeight);
  ::SelectObject(hdc, oldBrush);
  ::DeleteObject(body);

  const int oldMode = ::SetBkMode(hdc, TRANSPARENT);
  const COLORREF oldColor = ::SetTextColor(hdc, m_crText);
  const HFONT font =
      ::CreateFontA(m_nLabelFontHeight, m_nLabelFontWidth, 0, 0, FW_THIN, 0, 0, 0, DEFAULT_CHARSET,
                    OUT_RASTER_PRECIS, 0, 0, 0, nullptr);
  // The old font is selected back below, since a font must not be deleted while a device context
  // holds it. If no font could be made, the labels use the current one.
  const HGDIOBJ oldFont = font ? ::SelectObject(hdc, font) : nullptr;
  for (unsigned long i = 0; i < m_nCount; ++i) {
    FillWith(hdc, m_rcSlots[i], m_crSlot);
    char label[16];
    const int length = std::snprintf(label, sizeof label, "%ld",
                                     static_cast<long>(DipSwitchLabel(m_nStyle, i, m_nFirstLabel)));
    ::TextOutA(hdc, m_ptLabels[i].x, m_ptLabels[i].y, label, length);
    FrameWith(hdc, m_rcSlots[i], kSlotFrame);
  }
  if (font) {
    ::SelectObject(hdc, oldFont);
    ::DeleteObject(font);
  }
  ::SetTextColor(hdc, oldColor);
  ::SetBkMode(hdc, oldMode);
}

void CDipSwitch::PlaceKnobs() {
  const bool vertical = (m_nStyle & DSS_VERTICAL) != 0;
  const bool invert = (m_nStyle & DSS_INVERT) != 0;
  for (unsigned long i = 0; i < m_nCount; ++i) {
    const bool set = (m_nValue & BitForSwitch(i)) != 0;
    const int* span = set != invert ? m_OnEnd : m_OffEnd;
    RECT& knob = m_rcKnobs[i];
    if (vertical) {
      knob.left = span[0];
      knob.right = span[1];
    } else {
      knob.top = span[0];
      knob.bottom = span[1];
    }
  }
}

void CDipSwitch::DrawKnobs(CDC& dc) {
  const HDC hdc = dc.GetSafeHdc();
  PlaceKnobs();
  for (unsigned long i = 0; i < m_nCount; ++i) {
    FillWith(hdc, m_rcKnobs[i], m_crKnob);
    FrameWith(hdc, m_rcKnobs[i], kKnobFrame);
  }
  if (m_bHasFocus) ::DrawFocusRect(hdc, &m_rcFocus);
}

unsigned long CDipSwitch::BitForSwitch(unsigned long position) const {
  return DipSwitchBit(m_nStyle, position);
}

BOOL CDipSwitch::OnEraseBkgnd(CDC*) { return TRUE; }

// Without this the dialog would use the arrow keys to move between its controls.
UINT CDipSwitch::OnGetDlgCode() { return DLGC_WANTARROWS; }

void CDipSwitch::FocusOn(unsigned long position) {
  m_nFocused = position;
  m_rcFocus = m_rcSlots[position];
  ::InflateRect(&m_rcFocus, 3, 3);
  m_bHasFocus = TRUE;
  Invalidate(TRUE);
}

void CDipSwitch::OnSetFocus(CWnd*) { FocusOn(m_nFocused); }

void CDipSwitch::OnKillFocus(CWnd*) {
  m_bHasFocus = FALSE;
  // The next Tab into the control starts at the first switch again.
  m_nFocused = 0;
  Invalidate(TRUE);
}

void CDipSwitch::OnKeyDown(UINT nChar, UINT, UINT) {
  if (!m_bHasFocus) return;
  UINT key = nChar;
  // Turned so that below LEFT and RIGHT move along the row and UP and DOWN set and clear: in a
  // vertical row the Left key sets, because on is at the left.
  if (m_nStyle & DSS_VERTICAL) {
    switch (key) {
      case VK_LEFT: key = VK_UP; break;
      case VK_UP: key = VK_LEFT; break;
      case VK_RIGHT: key = VK_DOWN; break;
      case VK_DOWN: key = VK_RIGHT; break;
      default: return;
    }
  }
  // Keeps the knob moving the way the arrow points: in an inverted horizontal row the Up key
  // clears the bit, and a cleared bit then sits at the top.
  if (m_nStyle & DSS_INVERT) {
    if (key == VK_UP)
      key = VK_DOWN;
    else if (key == VK_DOWN)
      key = VK_UP;
  }
  const unsigned long bit = BitForSwitch(m_nFocused);
  switch (key) {
    case VK_LEFT:
      if (m_nFocused > 0) FocusOn(m_nFocused - 1);
      break;
    case VK_RIGHT:
      if (m_nFocused + 1 < m_nCount) FocusOn(m_nFocused + 1);
      break;
    case VK_UP:
      if (!(m_nValue & bit)) {
        m_nValue |= bit;
        NotifyParent();
        Invalidate(TRUE);
      }
      break;
    case VK_DOWN:
      if (m_nValue & bit) {
        m_nValue &= ~bit;
        NotifyParent();
        Invalidate(TRUE);
      }
      break;
    default:
      break;
  }
}

void CDipSwitch::OnLButtonDown(UINT, CPoint point) {
  SetCapture();
  m_bButtonDown = TRUE;
  m_nPressed = -1;
  for (unsigned long i = 0; i < m_nCount; ++i) {
    if (::PtInRect(&m_rcSlots[i], point)) {
      m_nPressed = static_cast<int>(i);
      break;
    }
  }
}

void CDipSwitch::OnLButtonUp(UINT, CPoint point) {
  if (!m_bButtonDown) return;
  const int pressed = m_nPressed;
  // Cleared before the release, whose WM_CAPTURECHANGED clears them too.
  ForgetPress();
  ::ReleaseCapture();
  if (pressed < 0) return;
  // The knob lies at one end of the slot over its full width, so the rest is one rectangle: slot 6
  // to 43 with the knob at 6 to 15 leaves 15 to 43. A release on the knob or outside the slot
  // changes nothing.
  RECT free = {};
  ::SubtractRect(&free, &m_rcSlots[pressed], &m_rcKnobs[pressed]);
  if (!::PtInRect(&free, point)) return;
  const unsigned long position = static_cast<unsigned long>(pressed);
  m_nValue ^= BitForSwitch(position);
  // Set before SetFocus, because OnSetFocus takes the switch to mark from it.
  m_nFocused = position;
  if (m_bHasFocus)
    FocusOn(position);
  else
    SetFocus();
  NotifyParent();
}

// Until the next press a release then does nothing, so losing the capture in mid-click cannot flip
// a switch.
void CDipSwitch::ForgetPress() {
  m_bButtonDown = FALSE;
  m_nPressed = -1;
}

void CDipSwitch::OnCaptureChanged(CWnd*) {
  ForgetPress();
  Default();
}

void CDipSwitch::OnCancelMode() {
  ForgetPress();
  Default();
}

// Sent, not posted: the parent's handler runs before this returns and may read the value, so
// callers change m_nValue first.
void CDipSwitch::NotifyParent() {
  ::SendMessageA(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), DSN_CHANGED),
                 reinterpret_cast<LPARAM>(m_hWnd));
}
