// Geometry values, DC and GDI-object wrappers: results, ownership (seen
// through the handles' validity: GDI counts are not available under Wine)
// and release order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DialogGeometry.h"
#include "HostWindow.h"
#include "Pump.h"
#include "vo/window/DeviceContext.h"
#include "vo/window/GdiObjects.h"
#include "vo/window/Geometry.h"

namespace {

// Geometry values, device contexts and GDI object wrappers are exercised mostly through tables of
// named cases, each run under a trace that names it on failure. Rectangles are compared as text,
// so a mismatch prints all four sides. The ownership cases put the wrapper in an inner block and
// question the raw handle once the block has ended. Where the wrapper does not own the handle, the
// case itself frees it afterwards.
std::string Text(const RECT& r) { return RectText(r); }

TEST(Geometry, RectangleOperations) {
  struct Case {
    const char* name;
    std::function<CvoRect()> result;
    CvoRect expected;
  };
  const Case cases[] = {
      {"Normalize of a reversed rectangle",
       [] {
         CvoRect r(10, 20, 4, 8);
         // Each reversed pair is swapped: left 10 and right 4, top 20 and bottom 8.
         r.Normalize();
         return r;
       },
       CvoRect(4, 8, 10, 20)},
      {"Normalize of a normal rectangle",
       [] {
         CvoRect r(1, 2, 3, 4);
         r.Normalize();
         return r;
       },
       CvoRect(1, 2, 3, 4)},
      {"Inflate(-2, -3)",
       [] {
         CvoRect r(0, 0, 10, 10);
         // Negative amounts shrink the rectangle on every side: 0+2, 0+3, 10-2, 10-3.
         r.Inflate(-2, -3);
         return r;
       },
       CvoRect(2, 3, 8, 7)},
      {"Intersect of disjoint rectangles",
       [] {
         CvoRect r(0, 0, 10, 10);
         const CvoRect other(20, 20, 30, 30);
         // Without common ground the result is all zeros, not a reversed rectangle.
         r.Intersect(&other);
         return r;
       },
       CvoRect(0, 0, 0, 0)},
      {"Intersect of overlapping rectangles",
       [] {
         CvoRect r(0, 0, 10, 10);
         const CvoRect other(5, -5, 30, 7);
         // Takes the larger left and top (5 and 0) and the smaller right and bottom (10 and 7).
         r.Intersect(&other);
         return r;
       },
       CvoRect(5, 0, 10, 7)},
      {"Offset(3, -4)",
       [] {
         CvoRect r(1, 2, 3, 4);
         r.Offset(3, -4);
         return r;
       },
       CvoRect(4, -2, 6, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Text(c.expected), Text(c.result()));
  }

  const CvoRect reversed(10, 20, 4, 8);
  // Width and height carry no sign: 4-10 is reported as 6, and 8-20 as 12.
  EXPECT_EQ(6, reversed.Width());
  EXPECT_EQ(12, reversed.Height());
  const CvoSize size = CvoRect(1, 2, 11, 7).Size();
  EXPECT_EQ(10, size.cx);
  EXPECT_EQ(5, size.cy);
  const CvoPoint corner = CvoRect(1, 2, 11, 7).BottomLeft();
  EXPECT_EQ(1, corner.x);
  EXPECT_EQ(7, corner.y);
  CvoPoint p(1, 2);
  p.Offset(-3, 5);
  EXPECT_EQ(-2, p.x);
  EXPECT_EQ(7, p.y);
}

TEST(DeviceContext, MappingOperationsReturnPreviousValuesAndConvertUnnormalised) {
  CvoMemoryDC dc(nullptr);
  // This has to come first: in the default MM_TEXT mode the extents cannot be changed.
  SetMapMode(dc.GetHandle(), MM_ANISOTROPIC);
  // Each setter returns the value it replaces. Extents start out at 1 and origins at 0.
  CvoSize ext = dc.SetWindowExt(CvoSize(10, 10));
  EXPECT_EQ(1, ext.cx);
  ext = dc.SetViewportExt(CvoSize(20, -20));
  EXPECT_EQ(1, ext.cy);
  CvoPoint org = dc.SetWindowOrg(3, 4);
  EXPECT_EQ(0, org.x);
  org = dc.SetViewportOrg(CvoPoint(100, 200));
  EXPECT_EQ(0, org.y);
  org = dc.OffsetViewportOrg(5, 6);
  // The offset call returns the origin from before the move, 100 and 200. Only the getter shows
  // 105.
  EXPECT_EQ(100, org.x);
  EXPECT_EQ(200, org.y);
  EXPECT_EQ(105, dc.GetViewportOrg().x);
  EXPECT_EQ(3, dc.GetWindowOrg().x);
  EXPECT_EQ(-20, dc.GetViewportExt().cy);
  EXPECT_EQ(10, dc.GetWindowExt().cy);

  // y grows upwards in device units: the converted rectangle is reversed.
  CvoRect r(3, 4, 13, 14);
  // Device = (logical - window origin) * viewport extent / window extent + viewport origin. For x:
  // (13-3)*20/10+105 = 125. For y: (14-4)*-20/10+206 = 186, which is above the 206 that the top
  // edge maps to.
  dc.LPtoDP(&r);
  EXPECT_EQ(Text(CvoRect(105, 206, 125, 186)), Text(r));
  dc.DPtoLP(&r);
  EXPECT_EQ(Text(CvoRect(3, 4, 13, 14)), Text(r));
}

// Validity of a handle after its wrapper is gone.
bool Alive(HGDIOBJ h) { return GetObjectType(h) != 0; }

// One bit per pixel makes 4 bytes a row, so each 32-row mask takes 128 bytes. The icon has to be
// destroyed by its owner.
HICON MakeIcon() {
  static const BYTE andMask[32 * 4] = {};
  static BYTE xorMask[32 * 4];
  return CreateIcon(GetModuleHandleA(nullptr), 32, 32, 1, 1, andMask, xorMask);
}

TEST(Ownership, WrappersDeleteExactlyWhatTheyOwn) {
  HostWindow host;
  // All cases share this DC, and it is released only after the last has run.
  const HDC screen = GetDC(nullptr);
  auto bitmap = [&] { return CreateCompatibleBitmap(screen, 8, 8); };
  struct Case {
    const char* name;
    // The cases return void because ASSERT macros need it. A failing one leaves only its own
    // lambda, so the later cases still run.
    std::function<void()> run;
  };
  const Case cases[] = {
      {"CvoBitmap(h, false)",
       [&] {
         HBITMAP h = bitmap();
         { CvoBitmap b(h, false); }
         EXPECT_TRUE(Alive(h));
         DeleteObject(h);
       }},
      {"CvoBitmap(h, true)",
       [&] {
         HBITMAP h = bitmap();
         { CvoBitmap b(h, true); }
         EXPECT_FALSE(Alive(h));
       }},
      {"CvoBitmap(h, false), then CreateCompatible",
       [&] {
         HBITMAP h = bitmap();
         HGDIOBJ made = nullptr;
         {
           CvoBitmap b(h, false);
           // A borrowing wrapper becomes an owner here: the caller's bitmap is left alone, while
           // the new one goes with the wrapper.
           b.CreateCompatible(screen, 4, 4);
           made = b.GetHandle();
           EXPECT_TRUE(Alive(made));
         }
         EXPECT_TRUE(Alive(h));
         EXPECT_FALSE(Alive(made));
         DeleteObject(h);
       }},
      {"owning CvoBitmap, CreateCompatible twice",
       [&] {
         HGDIOBJ first = nullptr, second = nullptr;
         {
           CvoBitmap b;
           const CvoSize size(4, 4);
           b.CreateCompatible(screen, &size);
           first = b.GetHandle();
           b.CreateCompatible(screen, 5, 5);
           second = b.GetHandle();
           // The first bitmap is deleted on replacement, while the wrapper still lives, and not
           // only by the destructor.
           EXPECT_FALSE(Alive(first));
           EXPECT_TRUE(Alive(second));
         }
         EXPECT_FALSE(Alive(second));
       }},
      {"CvoRgn(&r), then Create",
       [&] {
         HGDIOBJ first = nullptr, second = nullptr;
         {
           const RECT r = {0, 0, 5, 5};
           CvoRgn region(&r);
           first = region.GetHandle();
           EXPECT_TRUE(Alive(first));
           // Creating again on a region that already holds one deletes the old handle at once.
           region.Create(&r);
           second = region.GetHandle();
           EXPECT_FALSE(Alive(first));
           EXPECT_TRUE(Alive(second));
         }
         EXPECT_FALSE(Alive(second));
       }},
      {"CvoDC::CreateCompatible twice",
       [&] {
         HDC first = nullptr, second = nullptr;
         {
           // Starts without a handle but as an owner, so both DCs created below are the wrapper's
           // to delete.
           CvoDC dc(nullptr, true);
           dc.CreateCompatible(screen);
           first = dc.GetHandle();
           dc.CreateCompatible(screen);
           second = dc.GetHandle();
           EXPECT_NE(first, second);
           EXPECT_FALSE(Alive(first));
           EXPECT_TRUE(Alive(second));
         }
         EXPECT_FALSE(Alive(second));
       }},
      {"CvoDC(hdc, false) on a window DC",
       [&] {
         HDC hdc = GetWindowDC(host.hwnd());
         { CvoDC dc(hdc, false); }
         // A window DC is given back with ReleaseDC, so the borrowing wrapper must leave it valid
         // for the call below.
         EXPECT_EQ(static_cast<DWORD>(OBJ_DC), GetObjectType(hdc));
         ReleaseDC(host.hwnd(), hdc);
       }},
      {"CvoIcon(hicon, true)",
       [&] {
         HICON icon = MakeIcon();
         ASSERT_NE(nullptr, icon);
         { CvoIcon wrapper(icon, true); }
         ICONINFO info = {};
         // Icons are not GDI objects, so Alive cannot judge them. GetIconInfo failing shows that
         // the icon is gone.
         EXPECT_FALSE(GetIconInfo(icon, &info));
       }},
      {"CvoIcon(hicon, false)",
       [&] {
         HICON icon = MakeIcon();
         ASSERT_NE(nullptr, icon);
         { CvoIcon wrapper(icon, false); }
         ICONINFO info = {};
         EXPECT_TRUE(GetIconInfo(icon, &info));
         // A successful GetIconInfo creates bitmaps that the caller must delete. For a
         // black-and-white icon hbmColor is null, and DeleteObject then merely reports failure.
         DeleteObject(info.hbmColor);
         DeleteObject(info.hbmMask);
         DestroyIcon(icon);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.run();
  }
  ReleaseDC(nullptr, screen);
}

// A window whose WM_PAINT handler paints through a CvoPaintDC and then asks
// for its update rectangle.
LRESULT CALLBACK PaintDCProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    { CvoPaintDC dc(hwnd); }
    // Stores 1 when nothing is left to paint and 2 when something is. Zero is avoided because
    // GetPropA returns null for a missing property, which would mean the handler never ran.
    SetPropA(hwnd, "VOTestUpdateLeft",
             reinterpret_cast<HANDLE>(static_cast<INT_PTR>(GetUpdateRect(hwnd, nullptr, FALSE) ? 2 : 1)));
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

TEST(DeviceContext, PaintDCValidatesTheUpdateRegion) {
  HostWindow host;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = PaintDCProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "VOTestPaintDC";
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowExA(0, "VOTestPaintDC", "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 40,
                              host.hwnd(), nullptr, GetModuleHandleA(nullptr), nullptr);
  InvalidateRect(hwnd, nullptr, TRUE);
  // Sends WM_PAINT straight to the procedure, so the property is set by the time this returns.
  UpdateWindow(hwnd);
  EXPECT_EQ(1, reinterpret_cast<INT_PTR>(GetPropA(hwnd, "VOTestUpdateLeft")));
  // A window's properties have to be removed before it is destroyed.
  RemovePropA(hwnd, "VOTestUpdateLeft");
  DestroyWindow(hwnd);
}

// Records its release (with the DC's state at that moment) and its deletion.
class Attached : public IvoDCAttachment {
public:
  Attached(char name, std::string& log) : name_(name), log_(log) {}
  ~Attached() override { log_ += std::string("~") + name_ + ' '; }
  void Release(CvoDC* dc) override {
    // The handle is questioned during the release itself, which shows whether the DC still exists
    // at that point.
    log_ += name_;
    log_ += GetObjectType(dc->GetHandle()) != 0 ? "(valid) " : "(gone) ";
  }

private:
  char name_;
  // Held by reference and written to even by the destructor, so the string must outlive the
  // attachment.
  std::string& log_;
};

TEST(DeviceContext, AttachedObjectsAreReleasedInOrderWhileTheDCIsValid) {
  HostWindow host;
  struct Case {
    const char* name;
    // Returns a bare pointer, so that the test picks the moment of deletion and can read the log
    // afterwards.
    std::function<CvoDC*()> make;
  };
  const Case cases[] = {
      {"window DC", [&] { return new CvoWindowDC(host.hwnd()); }},
      {"memory DC", [] { return new CvoMemoryDC(nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string log;
    CvoDC* dc = c.make();
    // The DC takes over the attachment: the test never deletes it, yet the log expects its
    // destructor to run.
    dc->Attach(new Attached('A', log));
    dc->Attach(new Attached('B', log));
    delete dc;
    // Attachments go in the order they were attached, and A is released and deleted before B is
    // touched. Both must find the handle valid, so the DC itself goes last.
    EXPECT_EQ("A(valid) ~A B(valid) ~B ", log);
  }
}

}  // namespace
