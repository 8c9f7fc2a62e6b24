// For the painters' tests: a subclass put on top of a window's procedures
// records the WM_PRINTCLIENT messages that arrive while the window handles a
// WM_PAINT (the DC's object type and the flags).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <vector>

class PrintClientRecorder {
public:
  struct Seen {
    DWORD dcType;
    LPARAM flags;
  };

  explicit PrintClientRecorder(HWND window) : window_(window) {
    SetWindowSubclass(window_, Proc, kId, reinterpret_cast<DWORD_PTR>(this));
  }
  ~PrintClientRecorder() { RemoveWindowSubclass(window_, Proc, kId); }
  PrintClientRecorder(const PrintClientRecorder&) = delete;
  PrintClientRecorder& operator=(const PrintClientRecorder&) = delete;

  const std::vector<Seen>& seen() const { return seen_; }

private:
  static constexpr UINT_PTR kId = 0x7E57;
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                               DWORD_PTR data) {
    auto* self = reinterpret_cast<PrintClientRecorder*>(data);
    if (msg == WM_PRINTCLIENT && self->painting_)
      self->seen_.push_back({GetObjectType(reinterpret_cast<HGDIOBJ>(wp)), lp});
    if (msg != WM_PAINT) return DefSubclassProc(hwnd, msg, wp, lp);
    self->painting_ = true;
    const LRESULT result = DefSubclassProc(hwnd, msg, wp, lp);
    self->painting_ = false;
    return result;
  }

  HWND window_;
  bool painting_ = false;
  std::vector<Seen> seen_;
};
