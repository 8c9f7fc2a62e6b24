// The per-thread paint cache through the probe: slot and bitmap sizes, the
// records' flags, reallocations, nesting, the target's state, release, and
// many threads at once. Each test runs on a thread of its own, so its cache
// is its own.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DialogGeometry.h"
#include "PaintCacheProbe.h"
#include "PaintTestSupport.h"
#include "Pump.h"
#include "vo/window/FlickerFreeWnd.h"

namespace {

using Probe = CvoPaintCacheProbe;

// Paints small windows through the flicker-free layer, or calls BeginPaint and EndPaint directly,
// and then looks at the calling thread's cache through the probe. Slots hold the bitmaps, records
// hold a window's last painted size with its widest and tallest flags, and the reallocation count
// tells whether a bitmap was made anew. The cache is reached through ThreadCache again after
// windows go, because the release of the last recorded window deletes it. Pixels are compared as
// well, so a right-sized bitmap with wrong contents still fails.
const COLORREF kBackground = RGB(0, 0, 255);

// A fixture behind a flicker-free layer. The layer is made first, so that it
// outlives the window: the window's destruction releases its record.
struct Painted {
  // ValidateRect drops the update region left from creation. The next paint then covers just what
  // a test invalidates, and a window that no test paints stays without a record.
  Painted(HWND parent, int x, int y, int cx, int cy) : fixture(parent, x, y, cx, cy) {
    painter.SetBkColor(kBackground);
    painter.SubclassWindow(fixture.hwnd());
    ValidateRect(fixture.hwnd(), nullptr);
  }
  HWND hwnd() const { return fixture.hwnd(); }
  testing::AssertionResult ShowsItsPattern() const {
    return PixelsAre(ReadClientArea(hwnd()), PatternOn(fixture, kBackground));
  }
  CvoFlickerFreeWnd painter;
  FixtureControl fixture;
};

// The result points into the vector that was passed in, so that vector has to outlive it. It is
// null when the window has no record.
const Probe::Record* RecordOf(const std::vector<Probe::Record>& records, HWND window) {
  for (const auto& r : records)
    if (r.window == window) return &r;
  return nullptr;
}

// Turns a record into text so that a missing record ("no record") and a record without flags ("-
// -") fail differently. A window that is widest but not tallest gives "widest -".
std::string Flags(const std::vector<Probe::Record>& records, HWND window) {
  const Probe::Record* r = RecordOf(records, window);
  if (!r) return "no record";
  return std::string(r->widest ? "widest" : "-") + " " + (r->tallest ? "tallest" : "-");
}

std::string SizeText(const CvoSize& s) { return std::to_string(s.cx) + "x" + std::to_string(s.cy); }

TEST(PaintCache, FirstPaintMakesOneSlotSizedToTheClipBox) {
  RunOnOwnThread([](HWND parent) {
    Painted p(parent, 0, 0, 200, 100);
    // The part is 50 - 10 = 40 wide and 30 - 10 = 20 high, well below the 200 x 100 client area,
    // so a bitmap sized to the whole window would fail the checks below.
    const RECT part = {10, 10, 50, 30};
    InvalidateRect(p.hwnd(), &part, TRUE);
    UpdateWindow(p.hwnd());

    const CvoDoubleBufferCache* cache = Probe::ThreadCache();
    ASSERT_NE(nullptr, cache);
    const auto slots = Probe::Slots(cache);
    ASSERT_EQ(1u, slots.size());
    EXPECT_EQ("40x20", SizeText(slots[0].bitmapSize));
    // GDI is asked about the handle itself, so the size noted in the slot is checked against the
    // real bitmap.
    BITMAP info = {};
    ASSERT_TRUE(GetObjectA(slots[0].bitmap, sizeof info, &info));
    EXPECT_EQ(40, info.bmWidth);
    EXPECT_EQ(20, info.bmHeight);
    EXPECT_FALSE(slots[0].inUse);
    // The first bitmap already counts as a reallocation, so later tests start from 1 and not from
    // 0.
    EXPECT_EQ(1u, Probe::Reallocations(cache));
    const auto records = Probe::Records(cache);
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ(p.hwnd(), records[0].window);
    EXPECT_EQ(40, records[0].cx);
    EXPECT_EQ(20, records[0].cy);
    EXPECT_EQ("widest tallest", Flags(records, p.hwnd()));
  });
}

// Two windows on one thread, whole paints: the bitmap follows the largest
// record; a shrunk window that held a flag causes a reallocation.
TEST(PaintCache, BitmapFollowsTheLargestWindowOfTheThread) {
  RunOnOwnThread([](HWND parent) {
    Painted a(parent, 0, 0, 300, 200);
    Painted b(parent, 310, 0, 100, 50);
    auto resize = [](HWND h, int cx, int cy) {
      SetWindowPos(h, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    // The last row leaves both windows 300 wide. When the cache looks for the widest record again,
    // the tie goes to the lower window handle, and which of the two that is varies from run to
    // run, so the expected flags are worked out here.
    const bool aIsLower = a.hwnd() < b.hwnd();
    const std::string lowerWidest = aIsLower ? "widest tallest" : "- tallest";

    // The rows run in order on the same two windows, so each one starts from the state the row
    // before left behind.
    struct Row {
      const char* step;
      std::function<void()> act;
      const char* bitmap;  // size, or "same" for the handle of the row before
      // The running total since the cache was made, not the number for this row.
      unsigned reallocations;
      std::string aFlags;
      std::string bFlags;
    };
    const Row rows[] = {
        {"paint A", [&] { PaintWhole(a.hwnd()); }, "300x200", 1, "widest tallest", "no record"},
        {"paint B", [&] { PaintWhole(b.hwnd()); }, "same", 1, "widest tallest", "- -"},
        {"B to 400 x 100, paint B",
         [&] {
           // Width and height are taken from different windows: 400 from B and 200 from A make a
           // 400x200 bitmap, though neither window has that size.
           resize(b.hwnd(), 400, 100);
           PaintWhole(b.hwnd());
         },
         "400x200", 2, "- tallest", "widest -"},
        {"B to 100 x 50, paint B",
         [&] {
           // B held the widest flag, so its shrinking makes the cache look for the largest sizes
           // again. A supplies both, and the bitmap goes back to 300x200.
           resize(b.hwnd(), 100, 50);
           PaintWhole(b.hwnd());
         },
         "300x200", 3, "widest tallest", "- -"},
        {"B to 300 x 50, paint B",
         [&] {
           // B now equals A's width of 300 without passing it. A keeps its flag and the bitmap
           // stays, so a tie alone moves nothing.
           resize(b.hwnd(), 300, 50);
           PaintWhole(b.hwnd());
         },
         "same", 3, "widest tallest", "- -"},
        {"A to 300 x 150, paint A",
         [&] {
           // A held the tallest flag and shrinks, which forces a new search. The height becomes
           // A's 150, and the width of 300 is shared with B, so the handle order decides the
           // widest flag.
           resize(a.hwnd(), 300, 150);
           PaintWhole(a.hwnd());
         },
         "300x150", 4, lowerWidest, aIsLower ? "- -" : "widest -"},
    };
    // Nothing has been painted yet, so the first row has to name a size and cannot use "same".
    HBITMAP before = nullptr;
    for (const Row& row : rows) {
      SCOPED_TRACE(row.step);
      row.act();
      const CvoDoubleBufferCache* cache = Probe::ThreadCache();
      ASSERT_NE(nullptr, cache);
      const auto slots = Probe::Slots(cache);
      ASSERT_EQ(1u, slots.size());
      // Comparing handles shows that the bitmap was kept. A size check would also pass for a new
      // bitmap of equal size.
      if (std::string(row.bitmap) == "same")
        EXPECT_EQ(before, slots[0].bitmap);
      else
        EXPECT_EQ(row.bitmap, SizeText(slots[0].bitmapSize));
      before = slots[0].bitmap;
      EXPECT_EQ(row.reallocations, Probe::Reallocations(cache));
      const auto records = Probe::Records(cache);
      EXPECT_EQ(row.aFlags, Flags(records, a.hwnd()));
      EXPECT_EQ(row.bFlags, Flags(records, b.hwnd()));
      // The record must follow the window down to its new size. If it kept the old 400 x 100, the
      // bitmap could not have shrunk either.
      if (std::string(row.step) == "B to 100 x 50, paint B") {
        const Probe::Record* rb = RecordOf(records, b.hwnd());
        ASSERT_NE(nullptr, rb);
        EXPECT_EQ(100, rb->cx);
        EXPECT_EQ(50, rb->cy);
      }
    }

    // The sizes no longer change, so 2000 alternating paints must leave the count at the 4 reached
    // by the last row.
    for (int i = 0; i < 1000; ++i) {
      PaintWhole(a.hwnd());
      PaintWhole(b.hwnd());
    }
    EXPECT_EQ(4u, Probe::Reallocations(Probe::ThreadCache()));
    EXPECT_TRUE(a.ShowsItsPattern());
    EXPECT_TRUE(b.ShowsItsPattern());
  });
}

TEST(PaintCache, FormatChangeReallocatesOnce) {
  RunOnOwnThread([](HWND parent) {
    Painted p(parent, 0, 0, 100, 50);
    PaintWhole(p.hwnd());
    CvoDoubleBufferCache* cache = Probe::ThreadCache();
    ASSERT_NE(nullptr, cache);
    const unsigned count = Probe::Reallocations(cache);
    // Only the depth noted for slot 0 is changed. It now differs from the screen's 32 bits, so the
    // next paint sees another format without a display mode change.
    Probe::SetBitsPerPixel(cache, 0, 16);
    PaintWhole(p.hwnd());
    EXPECT_EQ(count + 1, Probe::Reallocations(cache));
    const HDC screen = GetDC(nullptr);
    const DWORD bits = static_cast<DWORD>(GetDeviceCaps(screen, BITSPIXEL));
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(32u, bits);  // Xvfb at depth 24
    const auto slot = Probe::Slots(cache)[0];
    EXPECT_EQ(bits, slot.bitsPerPixel);
    EXPECT_EQ(1u, slot.planes);
    // The slot has the screen's depth again, so this paint must reuse the bitmap. If the new depth
    // were not noted, the count would grow with each paint.
    PaintWhole(p.hwnd());
    EXPECT_EQ(count + 1, Probe::Reallocations(cache));
    EXPECT_TRUE(p.ShowsItsPattern());
  });
}

// A control that, printing itself, makes a second double-buffered window
// paint: a second slot, each paint ended in turn.
TEST(PaintCache, NestedPaintTakesASecondSlot) {
  RunOnOwnThread([](HWND parent) {
    Painted outer(parent, 0, 0, 120, 60);
    Painted inner(parent, 0, 100, 90, 40);
    inner.fixture.SetPattern({20, 10, 60, 30}, RGB(255, 255, 0));
    // The hook runs while the outer window prints itself, when the first slot is still in use, so
    // the inner paint needs a bitmap of its own.
    outer.fixture.onPrintClient = [&](HDC) { UpdateWindow(inner.hwnd()); };
    // UpdateWindow sends a paint only to a window with an update region. Without this line the
    // hook would do nothing and there would be one slot.
    InvalidateRect(inner.hwnd(), nullptr, TRUE);
    PaintWhole(outer.hwnd());

    const CvoDoubleBufferCache* cache = Probe::ThreadCache();
    ASSERT_NE(nullptr, cache);
    const auto slots = Probe::Slots(cache);
    ASSERT_EQ(2u, slots.size());
    EXPECT_FALSE(slots[0].inUse);
    EXPECT_FALSE(slots[1].inUse);
    EXPECT_EQ(2u, Probe::Reallocations(cache));
    EXPECT_EQ(1, inner.fixture.Count(WM_PRINTCLIENT));
    // The hook refers to inner, which is destroyed before outer at the end of this scope, so it is
    // taken away once it has served.
    outer.fixture.onPrintClient = nullptr;
    EXPECT_TRUE(outer.ShowsItsPattern());
    EXPECT_TRUE(inner.ShowsItsPattern());
  });
}

struct TargetState {
  int mapMode;
  SIZE windowExt, viewportExt;
  POINT windowOrg, viewportOrg;
  RECT clipBox;
};

// GetClipBox answers in logical units, so the clip box depends on the mapping values read before
// it. Comparing both keeps a changed mapping from hiding behind an equal box.
TargetState StateOf(HDC dc) {
  TargetState s;
  s.mapMode = GetMapMode(dc);
  GetWindowExtEx(dc, &s.windowExt);
  GetViewportExtEx(dc, &s.viewportExt);
  GetWindowOrgEx(dc, &s.windowOrg);
  GetViewportOrgEx(dc, &s.viewportOrg);
  GetClipBox(dc, &s.clipBox);
  return s;
}

// BeginPaint and EndPaint called directly on a target with a coordinate
// system of its own: the drawing lands at the target's device position and
// the target keeps its state.
TEST(PaintCache, TargetGetsItsStateBack) {
  RunOnOwnThread([](HWND parent) {
    FixtureControl window(parent, 0, 0, 200, 200);
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 200);
    ReleaseDC(nullptr, screen);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all = {0, 0, 200, 200};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // The mode comes first because GDI ignores extents set under a fixed mapping mode. The extents
    // give 200 / 100 = 2 device units per logical unit, so logical (20, 20) lands at (20 - 5) * 2
    // + 3 = 33 and (20 - 7) * 2 + 4 = 30.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 100, 100, nullptr);
    SetViewportExtEx(dc, 200, 200, nullptr);
    SetWindowOrgEx(dc, 5, 7, nullptr);
    SetViewportOrgEx(dc, 3, 4, nullptr);
    // Device (33, 30)-(73, 70) is logical (20, 20)-(40, 40).
    const RECT red = {33, 30, 73, 70};
    HRGN clip = CreateRectRgnIndirect(&red);
    // The region is in device units, whatever the mapping. GDI copies it into the DC, so the
    // handle can be deleted at once.
    SelectClipRgn(dc, clip);
    DeleteObject(clip);
    const TargetState before = StateOf(dc);

    {
      // The DC is read again and deleted further down, so this wrapper must leave it alive when
      // the scope ends.
      CvoDC target(dc, false);
      CvoDoubleBufferCache* cache = GetPaintCache();
      CvoMemoryDC* memory = cache->BeginPaint(window.hwnd(), &target);
      // These are the target's logical coordinates, used on the memory DC. The red square reaches
      // the right device pixels only if BeginPaint gave the memory DC a matching mapping.
      const RECT logical = {20, 20, 40, 40};
      HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
      FillRect(memory->GetHandle(), &logical, brush);
      DeleteObject(brush);
      // The paint is closed before the window is released, so the release finds no slot in use and
      // can delete the cache at once.
      cache->EndPaint();
      cache->ReleaseWindow(window.hwnd());
    }
    EXPECT_EQ(nullptr, Probe::ThreadCache());

    const TargetState after = StateOf(dc);
    EXPECT_EQ(before.mapMode, after.mapMode);
    EXPECT_EQ(before.windowExt.cx, after.windowExt.cx);
    EXPECT_EQ(before.windowExt.cy, after.windowExt.cy);
    EXPECT_EQ(before.viewportExt.cx, after.viewportExt.cx);
    EXPECT_EQ(before.viewportExt.cy, after.viewportExt.cy);
    EXPECT_EQ(before.windowOrg.x, after.windowOrg.x);
    EXPECT_EQ(before.windowOrg.y, after.windowOrg.y);
    EXPECT_EQ(before.viewportOrg.x, after.viewportOrg.x);
    EXPECT_EQ(before.viewportOrg.y, after.viewportOrg.y);
    EXPECT_EQ(RectText(before.clipBox), RectText(after.clipBox));

    // The bitmap leaves the DC before it is read and deleted, since GDI does not delete a bitmap
    // that is still selected.
    SelectObject(dc, old);
    const ClientPixels pixels = ReadBitmapPixels(bitmap);
    EXPECT_TRUE(PixelsAre(pixels, [&](int x, int y) {
      const POINT p = {x, y};
      return PtInRect(&red, p) ? RGB(255, 0, 0) : RGB(255, 255, 255);
    }));
    DeleteDC(dc);
    DeleteObject(bitmap);
  });
}

TEST(PaintCache, DestroyingTheLastWindowRemovesTheThreadsCache) {
  RunOnOwnThread([](HWND parent) {
    auto painted = std::make_unique<Painted>(parent, 0, 0, 100, 50);
    auto unpainted = std::make_unique<Painted>(parent, 0, 60, 150, 80);
    PaintWhole(painted->hwnd());
    const auto records = Probe::Records(Probe::ThreadCache());

    // This window has no record, so its destruction must leave the other window's record and the
    // cache as they were.
    unpainted.reset();
    ASSERT_NE(nullptr, Probe::ThreadCache());
    const auto after = Probe::Records(Probe::ThreadCache());
    ASSERT_EQ(records.size(), after.size());
    EXPECT_EQ(records[0].window, after[0].window);
    EXPECT_EQ(records[0].cx, after[0].cx);

    // The only record goes with this window, and the cache goes with it.
    painted.reset();
    EXPECT_EQ(nullptr, Probe::ThreadCache());

    // Without a cache, destroying a window that never painted makes none.
    const size_t caches = Probe::CacheCount();
    Painted never(parent, 0, 0, 50, 50);
    DestroyWindow(never.hwnd());
    EXPECT_EQ(nullptr, Probe::ThreadCache());
    EXPECT_EQ(caches, Probe::CacheCount());
  });
}

// A window released while a paint of its thread is open: the slots in use
// keep their bitmaps, and the cache outlives the paint.
TEST(PaintCache, ReleaseDuringAPaintWaitsForItsEnd) {
  RunOnOwnThread([](HWND parent) {
    FixtureControl a(parent, 0, 0, 100, 50);
    CvoDoubleBufferCache* cache = GetPaintCache();
    CvoWindowDC target(a.hwnd());
    cache->BeginPaint(a.hwnd(), &target);
    const HBITMAP bitmap = Probe::Slots(cache)[0].bitmap;
    cache->ReleaseWindow(a.hwnd());
    // The last record is gone, but a slot is in use, so the cache has to stay until EndPaint.
    ASSERT_EQ(cache, Probe::ThreadCache());
    const auto slots = Probe::Slots(cache);
    EXPECT_EQ(bitmap, slots[0].bitmap);
    // GetObjectType gives 0 for a deleted handle, so this shows the bitmap still exists and not
    // merely that its value was kept.
    EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), GetObjectType(bitmap));
    EXPECT_TRUE(slots[0].inUse);
    cache->EndPaint();
    // EndPaint deleted the cache because no record was left, so the pointer held above must not be
    // used from here on.
    EXPECT_EQ(nullptr, Probe::ThreadCache());
  });

  RunOnOwnThread([](HWND parent) {
    Painted a(parent, 0, 0, 100, 50);
    Painted b(parent, 0, 60, 200, 80);  // the widest
    // Painting a from inside b's paint leaves two slots, one for the open paint below and one that
    // is free to be reallocated.
    b.fixture.onPrintClient = [&](HDC) { PaintWhole(a.hwnd()); };
    PaintWhole(b.hwnd());
    b.fixture.onPrintClient = nullptr;
    CvoDoubleBufferCache* cache = Probe::ThreadCache();
    ASSERT_NE(nullptr, cache);
    ASSERT_EQ(2u, Probe::Slots(cache).size());

    CvoWindowDC target(a.hwnd());
    cache->BeginPaint(a.hwnd(), &target);
    const auto before = Probe::Slots(cache);
    const unsigned count = Probe::Reallocations(cache);
    // With b gone the largest record is a's 100 x 50. The slot of the open paint keeps its bitmap
    // while the free one is reallocated to 100x50, so the count grows by one and not by two.
    ReleasePaintCacheWindow(b.hwnd());
    const auto after = Probe::Slots(cache);
    ASSERT_EQ(2u, after.size());
    EXPECT_EQ(before[0].bitmap, after[0].bitmap);
    EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), GetObjectType(after[0].bitmap));
    EXPECT_EQ(count + 1, Probe::Reallocations(cache));
    EXPECT_EQ("100x50", SizeText(after[1].bitmapSize));
    cache->EndPaint();
    // The window a still has its record, so ending the paint does not delete the cache.
    EXPECT_EQ(cache, Probe::ThreadCache());
  });
}

TEST(PaintCache, EveryThreadHasACacheOfItsOwn) {
  const int kThreads = 8;
  const int kWindows = 5;
  // Each thread writes its own element before it reports its arrival, and the main thread reads
  // them after the event, so no lock is needed.
  std::array<const CvoDoubleBufferCache*, kThreads> caches{};
  std::atomic<int> arrived{0};
  std::atomic<int> finished{0};
  // Both events are manual-reset, so one SetEvent on proceed lets all the waiting threads go.
  HANDLE allArrived = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE proceed = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      {
        // The parents form a grid of four columns and two rows without overlap. Thread 5 gets
        // column 1 and row 1, which is (320, 500) to (630, 690).
        const RECT place = {(t % 4) * 320, 300 + (t / 4) * 200, (t % 4) * 320 + 310,
                            300 + (t / 4) * 200 + 190};
        TopLevelWindow parent(place);
        std::vector<std::unique_ptr<Painted>> windows;
        for (int w = 0; w < kWindows; ++w) {
          windows.push_back(std::make_unique<Painted>(parent.hwnd(), (w % 3) * 100,
                                                      (w / 3) * 90, 90, 80));
          // Place and colour depend on both thread and window, so pixels from another cache would
          // show. Thread 2, window 3 gets {20, 15, 45, 40} in RGB(60, 120, 0).
          windows.back()->fixture.SetPattern({5 + w * 5, 5 + t * 5, 30 + w * 5, 30 + t * 5},
                                             RGB(30 * t, 40 * w, 0));
        }
        for (int round = 0; round < 200; ++round)
          for (auto& w : windows) PaintWhole(w->hwnd());
        caches[t] = Probe::ThreadCache();
        EXPECT_NE(nullptr, caches[t]);
        if (caches[t]) {
          // The five windows are all 90 x 80, so the first bitmap fits every one of the thread's
          // 1000 paints.
          EXPECT_EQ(1u, Probe::Reallocations(caches[t])) << "thread " << t;
        }
        for (auto& w : windows) EXPECT_TRUE(w->ShowsItsPattern()) << "thread " << t;

        if (++arrived == kThreads) SetEvent(allArrived);
        // The caches have to live until the main thread has counted and compared them. If a thread
        // finished early, its cache's address could be used again and two threads could seem to
        // share one.
        WaitForSingleObject(proceed, 60000);
        windows.clear();
        EXPECT_EQ(nullptr, Probe::ThreadCache()) << "thread " << t;
      }
      // Counted after the inner scope, so the thread's windows and their parent are already
      // destroyed.
      ++finished;
    });
  }
  EXPECT_TRUE(PumpUntil([&] { return WaitForSingleObject(allArrived, 0) == WAIT_OBJECT_0; },
                        120000));
  EXPECT_EQ(static_cast<size_t>(kThreads), Probe::CacheCount());
  for (int i = 0; i < kThreads; ++i)
    for (int j = i + 1; j < kThreads; ++j) EXPECT_NE(caches[i], caches[j]);
  SetEvent(proceed);
  // The main thread keeps pumping while the others destroy their windows. The joins follow once
  // there is little left to wait for.
  PumpUntil([&] { return finished == kThreads; }, 120000);
  for (auto& t : threads) t.join();
  EXPECT_EQ(0u, Probe::CacheCount());
  CloseHandle(allArrived);
  CloseHandle(proceed);
}

}  // namespace
