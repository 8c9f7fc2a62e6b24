// Two report-view list views side by side in one visible window, 600 x 400
// pixels each, three columns and 500 rows of the same texts. The first paints
// through a CvoFlickerFreeWnd on the list (COLOR_WINDOW) and one on its
// header, as the pages attach them; the second paints directly. Shared by
// the paint benchmark and its test, so both run the same frame check.
//
// The frame check: a probe layer next to each list's own procedure reads the
// rows area (the client area below the header) from the list's window DC
// before and after the list handles each message of a paint. Between the
// frame before the paint and the frame after it the row texts change; a
// reading that equals neither is an intermediate frame, one a person could
// see flicker.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "ClientPixels.h"

struct FrameCheckResult {
  int readings = 0;      // taken during the paint
  int intermediate = 0;  // readings equal to neither the frame before nor after
  bool changed = false;  // the frame after differs from the frame before
  ClientPixels finalFrame;
};

// What is wrong with a pair of results: the flicker-free list showed an
// intermediate frame, the direct list showed none (the probe would then
// prove nothing), a paint changed nothing, or the two final frames differ.
// Empty when the check passes.
std::string FrameCheckProblems(const FrameCheckResult& flickerFree,
                               const FrameCheckResult& direct);

class ListPaintPair {
public:
  enum Which { kFlickerFree = 0, kDirect = 1 };

  ListPaintPair();
  ~ListPaintPair();
  ListPaintPair(const ListPaintPair&) = delete;
  ListPaintPair& operator=(const ListPaintPair&) = delete;

  // False when a window could not be made.
  bool ok() const;
  HWND list(Which which) const;

  // Invalidates the whole list, with erase, and updates it.
  void Repaint(Which which);
  // Changes the row texts and repaints the list under the probe.
  FrameCheckResult CheckFrames(Which which);

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
