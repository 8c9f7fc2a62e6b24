// A child window that records every WM_NOTIFY it gets: a popup button's
// notify target, or its parent. It can answer PUBN_PREPAINT as a receiver
// that paints the background itself. Its class fills the background with
// COLOR_BTNFACE.
#pragma once

#include <windows.h>

#include <vector>

#include "vo/window/PopupButton.h"

class NotifyTarget {
public:
  struct Received {
    WPARAM wParam;
    UINT code;
    UINT_PTR idFrom;
    HWND hwndFrom;
    DWORD time;                  // GetTickCount at arrival
    NMPOPUPBUTTONPAINT prepaint; // PUBN_PREPAINT only: the payload as it came
    DWORD hdcType;               // PUBN_PREPAINT only: GetObjectType of its hdc
  };
  // How PUBN_PREPAINT is answered: the result, and before it a fill of the
  // payload's paint rectangle and moved points.
  struct PrepaintAnswer {
    LRESULT result = 0;
    COLORREF fill = CLR_NONE;  // CLR_NONE: no fill
    bool moveImage = false;
    POINT imagePoint = {0, 0};
    bool moveText = false;
    POINT textPoint = {0, 0};
  };

  // parent HWND_MESSAGE makes a message-only window.
  NotifyTarget(HWND parent, const RECT& place);
  ~NotifyTarget();
  NotifyTarget(const NotifyTarget&) = delete;
  NotifyTarget& operator=(const NotifyTarget&) = delete;

  HWND hwnd() const { return hwnd_; }
  const std::vector<Received>& received() const { return received_; }
  // The codes in the order received, without PUBN_PREPAINT.
  std::vector<UINT> Codes() const;
  void Clear() { received_.clear(); }
  void AnswerPrepaint(const PrepaintAnswer& answer) { answer_ = answer; }

private:
  static LRESULT CALLBACK Proc(HWND, UINT, WPARAM, LPARAM);
  LRESULT OnNotify(WPARAM wParam, NMHDR* header);

  HWND hwnd_ = nullptr;
  std::vector<Received> received_;
  PrepaintAnswer answer_;
};
