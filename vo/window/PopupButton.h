// A flat, toolbar-style child button: an icon or image-list images (normal,
// hot, pressed, overlay) and an optional caption. It raises its edge while
// the pointer is over it, sinks it while pressed or checked, shows a tool tip
// once the pointer rests on it, can animate its icon, and reports what
// happens through WM_NOTIFY (the PUBN_ codes) to its notify target, or to
// its parent when it has none.
//
//   CvoPopupButton m_delete(this, nullptr);      // a member of the dialog
//   m_delete.SetImageList(&m_images, 0);
//   m_delete.SetToolTipText(text);
//   m_delete.Create(1, TRUE, rect);              // once the parent exists
//   ON_NOTIFY(PUBN_CLICKED, 1, OnDelete)         // in the parent's map
//
// It never captures the mouse: a tracking timer notices that the pointer has
// left and that the left button was released elsewhere. It paints through
// the thread's paint cache. Images and the image list are not owned and must
// outlive the button.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>

#include "afxwin.h"
#include "vo/window/Geometry.h"

class CImageList;
class CToolTipCtrl;
class CvoPaintCacheProbe;

// State bits (GetState, NMPOPUPBUTTONPAINT::uState).
constexpr UINT PUBS_ENABLED = 0x1;
constexpr UINT PUBS_HOT = 0x2;      // the pointer is over the button
constexpr UINT PUBS_PRESSED = 0x4;  // the left button holds it down

// Animation flags.
constexpr UINT PUBA_UNTILCLICK = 0x1;  // runs from the start until a click
constexpr UINT PUBA_ONHOVER = 0x2;     // runs while the pointer rests on it
constexpr UINT PUBA_ALWAYS = 0x4;      // runs from the start
constexpr UINT PUBA_BOUNCE = 0x100;    // frames back and forth, not wrapped

// Notification codes (NMHDR::code; wParam and idFrom are the button's id).
constexpr UINT PUBN_TIPHIDE = 1;      // the tip's visit ended
constexpr UINT PUBN_HOVER = 2;        // the pointer rested: the tip is shown
constexpr UINT PUBN_CLICKED = 3;      // a release inside after a press inside; Space, Enter
constexpr UINT PUBN_DRAG = 4;         // a move with the left button held, past the drag distance
constexpr UINT PUBN_RCLICK = 5;       // a right release inside
constexpr UINT PUBN_PREPAINT = 6;     // before every paint; NMPOPUPBUTTONPAINT
constexpr UINT PUBN_HIGHLIGHT = 7;    // the button became hot
constexpr UINT PUBN_UNHIGHLIGHT = 8;  // the hot or pressed look went
constexpr UINT PUBN_PRESSED = 9;      // a left press inside
constexpr UINT PUBN_MOUSEMOVE = 10;   // a mouse move inside

// The payload of PUBN_PREPAINT. A receiver that answers non-zero has
// painted the background itself; the button then draws in rcPaint, with the
// image at ptImage and the caption's left bottom at ptText, as returned.
struct NMPOPUPBUTTONPAINT {
  NMHDR hdr;
  HDC hdc;       // the memory DC being painted
  RECT rcClient;
  RECT rcPaint;  // in and out
  UINT uEdge;    // the DrawEdge type of this paint
  POINT ptImage; // in and out
  POINT ptText;  // in and out
  UINT uState;   // PUBS_ bits
};
static_assert(sizeof(NMPOPUPBUTTONPAINT) == 72, "NMPOPUPBUTTONPAINT is 72 bytes");
static_assert(offsetof(NMPOPUPBUTTONPAINT, hdr) == 0 && offsetof(NMPOPUPBUTTONPAINT, hdc) == 12 &&
                  offsetof(NMPOPUPBUTTONPAINT, rcClient) == 16 &&
                  offsetof(NMPOPUPBUTTONPAINT, rcPaint) == 32 &&
                  offsetof(NMPOPUPBUTTONPAINT, uEdge) == 48 &&
                  offsetof(NMPOPUPBUTTONPAINT, ptImage) == 52 &&
                  offsetof(NMPOPUPBUTTONPAINT, ptText) == 60 &&
                  offsetof(NMPOPUPBUTTONPAINT, uState) == 68,
              "NMPOPUPBUTTONPAINT has its fields at their fixed offsets");

class CvoPopupButton : public CWnd {
public:
  // The window is made a child of `parent`; notifications go to
  // `notifyTarget`, or to the parent when it is null.
  CvoPopupButton(CWnd* parent, CWnd* notifyTarget);
  ~CvoPopupButton() override;

  // --- construction
  // A WS_CHILD | WS_TABSTOP window of the class library's default class,
  // with the tool tip of a text set before.
  BOOL Create(UINT id, BOOL visible, const RECT& rect);
  void MoveTo(const RECT* rect);
  // At the point, with the size of CalcSize.
  void MoveToPoint(const POINT* point);
  // Invalidates the button and the area under it in the parent.
  void Redraw();

  // --- images. Each setter redraws when the window exists.
  // Icon mode: the image list is dropped and the animation stopped.
  void SetIcon(HICON icon);
  void SetHotIcon(HICON icon);
  void SetPressedIcon(HICON icon);
  void SetOverlayIcon(HICON icon);
  // Image-list mode: the normal icon is dropped and the animation stopped.
  void SetImageList(CImageList* imageList, int image);
  void SetHotImage(int image);
  void SetPressedImage(int image);
  void SetOverlayImage(int image);
  // `icon` is an animated cursor of `frames` steps, shown one step per
  // `period` milliseconds; PUBA_ flags.
  void SetAnimation(HICON icon, UINT frames, UINT flags, UINT period);
  void SetAnimationFlags(UINT flags);

  // --- other attributes
  // The tip is shown once the pointer rests on the button; a tool tip that
  // exists takes a new text at the next rest. Null means empty.
  void SetToolTipText(const char* text);
  void SetToolTipText(const CString& text);
  void SetText(const char* caption);
  // A disabled button ignores the mouse and the keyboard and is drawn
  // embossed; its window stays enabled.
  void Enable(bool enable);
  // 0 push, 1 toggle (checked flips at every release of a press). No redraw.
  void SetButtonKind(UINT kind);
  void SetImageSize(const CvoSize* size);
  void SetFontHeight(int height);
  void SetTextColor(COLORREF colour);
  void SetBkColor(COLORREF colour);
  // DrawEdge types (EDGE_*; 0 draws none).
  void SetHotEdge(UINT edge);
  void SetPressedEdge(UINT edge);
  void SetNormalEdge(UINT edge);
  void SetCenterImage(bool center);
  // Takes effect when the hover poll next starts. No redraw.
  void SetHoverPollPeriod(UINT milliseconds);

  // --- queries
  UINT GetState() const { return state_; }
  bool IsEnabled() const { return (state_ & PUBS_ENABLED) != 0; }
  bool IsChecked() const { return checked_; }
  bool HasImage() const;
  // The image's size plus a margin of 3 around it, and the caption's width
  // plus 3 on either side.
  CvoSize CalcSize();

  // --- animation (a window and at least two frames are needed)
  void StartAnimation();
  void StopAnimation();

protected:
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg UINT OnGetDlgCode();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnDestroy();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnPaint();

  DECLARE_MESSAGE_MAP()

private:
  friend class CvoPaintCacheProbe;

  // The mouse-move and button-up handling, shared with the tracking timer.
  void TrackMouseMove(UINT flags, POINT point);
  void TrackLButtonUp(UINT flags, POINT point);
  void PollHover();
  void NextFrame();
  void StartTracking();
  void StopTracking();
  void HideTip();
  void DrawImage(CDC* dc, POINT point);
  void DrawDisabledImage(CDC* dc, POINT point, int image);
  void DrawCaption(CDC* dc, CvoRect textRect);
  void CreateToolTipWindow();
  bool IsInside(POINT point) const;
  LRESULT Notify(UINT code, NMHDR* header = nullptr);

  CWnd* parent_;
  CWnd* notifyTarget_;
  HICON icon_ = nullptr;
  HICON hotIcon_ = nullptr;
  HICON pressedIcon_ = nullptr;
  HICON overlayIcon_ = nullptr;
  CImageList* imageList_ = nullptr;
  int image_ = -1;
  int hotImage_ = -1;
  int pressedImage_ = -1;
  int overlayImage_ = -1;
  UINT frameCount_ = 0;
  int frame_ = 0;
  int frameStep_ = 1;
  UINT animationFlags_ = 0;
  UINT buttonKind_ = 0;
  UINT animationPeriod_ = 0;
  UINT_PTR animationTimer_ = 0;
  bool animating_ = false;
  UINT state_ = PUBS_ENABLED;
  int trackingCount_ = 0;  // one per reason (hot, pressed) for the tracking timer
  bool trackingForHot_ = false;
  bool tipShown_ = false;
  bool centerImage_ = false;
  bool pressedSinceHot_ = false;  // keeps the tip away until the pointer enters again
  bool leftButtonDown_ = false;   // a left press waits for its release
  bool checked_ = false;
  UINT_PTR hoverTimer_ = 0;
  UINT_PTR trackingTimer_ = 0;
  CvoPoint lastMousePoint_;
  CvoPoint pressPoint_;
  DWORD lastMouseMoveTime_ = 0;
  CString tipText_;
  CString caption_;
  std::unique_ptr<CToolTipCtrl> toolTip_;  // made when a tip text is set
  CvoSize imageSize_{16, 16};
  int fontHeight_ = 14;
  COLORREF textColour_;
  COLORREF bkColour_;
  UINT hotEdge_ = EDGE_RAISED;
  UINT pressedEdge_ = EDGE_SUNKEN;
  UINT normalEdge_ = 0;
  UINT hoverPollPeriod_ = 100;
};
