// A row (or column) of DIP switches, each showing one bit of a value, that
// the user flips with the mouse or the arrow keys. Registered as the global
// window class "VODipSwitch", so a dialog template places it like any other
// control; the window style says how it looks (the DSS_* bits below). Each
// change by the user is sent to the parent at once as WM_COMMAND with
// MAKEWPARAM(id, DSN_CHANGED) and the control's window.
#pragma once

#include <afxwin.h>

// Window style bits (the low word).
constexpr DWORD DSS_COUNTMASK = 0x001F;   // number of switches; below 2 counts as 2
constexpr DWORD DSS_LABELSTOP = 0x0020;   // horizontal: labels above the body
constexpr DWORD DSS_LABELSLEFT = 0x0040;  // vertical: labels left of the body
constexpr DWORD DSS_VERTICAL = 0x0080;    // switches stacked, knobs move sideways
constexpr DWORD DSS_REVERSE = 0x0300;     // either bit: numbering from the far end
constexpr DWORD DSS_INVERT = 0x0400;      // a set bit's knob at the off end

// Notification code of a change by the user.
constexpr UINT DSN_CHANGED = 1;

constexpr int kDipSwitchSlots = 32;
constexpr int kDipSwitchFirstLabel = 1;

// What the layout measures on the parent's device context.
struct DipSwitchMetrics {
  int tmHeight;      // tmHeight of the default font
  int averageWidth;  // (extent of the 52 letters / 26 + 1) / 2
};

// The metrics of `window`'s device context with no font selected (the
// control measures its parent's).
DipSwitchMetrics MeasureDipSwitchFont(HWND window);

// The geometry of one layout. Knob rectangles get their position across the
// switch here; their position along it comes from the value when painting.
struct DipSwitchLayout {
  unsigned long count;
  int offEnd[2];  // start, end: y (horizontal) or x (vertical)
  int onEnd[2];
  int labelFontWidth;
  int labelFontHeight;
  int ellipseWidth;
  int ellipseHeight;
  RECT client;
  RECT body;
  RECT slots[kDipSwitchSlots];
  RECT knobs[kDipSwitchSlots];
  POINT labels[kDipSwitchSlots];
};

// The layout of a control of `style` (the low word of its window style) with
// a client area of cx x cy. A size that comes out below 0 counts as 0.
DipSwitchLayout LayoutDipSwitch(DWORD style, int cx, int cy, const DipSwitchMetrics& metrics,
                                int firstLabel = kDipSwitchFirstLabel);

// The number of switches a style shows (2 to 31).
unsigned long DipSwitchCount(DWORD style);
// The label number of display position `position`, and the bit (a mask) it
// stands for: both run from the far end when either DSS_REVERSE bit is set.
int DipSwitchLabel(DWORD style, unsigned long position, int firstLabel = kDipSwitchFirstLabel);
unsigned long DipSwitchBit(DWORD style, unsigned long position);

class CDipSwitch : public CWnd {
  DECLARE_DYNCREATE(CDipSwitch)

public:
  CDipSwitch();
  ~CDipSwitch() override;

  static bool RegisterWndClass(HINSTANCE instance);
  static bool UnregisterWndClass(HINSTANCE instance);
  // The class's procedure: binds a new object at WM_NCCREATE; afterwards the
  // object's message map has the window.
  static LRESULT CALLBACK DipSwitchWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  // Neither redraws nor notifies; the caller invalidates the control.
  unsigned long SetValue(unsigned long value);
  unsigned long GetValue() const { return m_nValue; }
  // The slots turn black when the new body colour equals the slot colour,
  // else grey. No redraw.
  COLORREF SetBodyColor(COLORREF color);

protected:
  afx_msg void OnNcDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  // A press whose capture is lost is forgotten: its release toggles nothing.
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  afx_msg void OnCancelMode();

  DECLARE_MESSAGE_MAP()

private:
  void DrawBody(CDC& dc);
  void DrawKnobs(CDC& dc);
  void PlaceKnobs();
  unsigned long BitForSwitch(unsigned long position) const;
  void FocusOn(unsigned long position);
  void NotifyParent();
  void ForgetPress();

  unsigned long m_nCount;
  unsigned long m_nValue;
  unsigned long m_nStyle;
  int m_OffEnd[2];
  int m_OnEnd[2];
  int m_nLabelFontWidth;
  int m_nLabelFontHeight;
  int m_nEllipseWidth;
  int m_nEllipseHeight;
  RECT m_rcClient;
  RECT m_rcBody;
  RECT m_rcSlots[kDipSwitchSlots];
  RECT m_rcKnobs[kDipSwitchSlots];
  POINT m_ptLabels[kDipSwitchSlots];
  RECT m_rcFocus;
  BOOL m_bHasFocus;
  unsigned long m_nFocused;
  BOOL m_bButtonDown;
  int m_nPressed;
  COLORREF m_crBody;
  COLORREF m_crText;
  COLORREF m_crKnob;
  COLORREF m_crSlot;
  int m_nFirstLabel;
};
