/*
 * Tests image lists from creation to destruction: loaded from a bitmap resource or built by adding
 * images, drawn onto a canvas whose pixels are then read back, and handed from one object to
 * another. A CImageList holds at most one list at a time, so creating or attaching while one is
 * held fails. The drawing tests depend on the white background of Canvas, since an unchanged white
 * pixel is what shows transparency.
 */
#include <gtest/gtest.h>

#include "AfxTestSupport.h"
#include "TestResources.h"
#include "afxcmn.h"

namespace {
const COLORREF kWhite = RGB(255, 255, 255);

// A white 40 x 40 memory DC to draw into.
class Canvas {
 public:
  // The bitmap is made compatible with the screen, not with the memory DC. A new memory DC holds a
  // monochrome bitmap, and one compatible with it would lose the colours that the tests read back.
  Canvas() {
    HDC screen = ::GetDC(nullptr);
    dc_.CreateCompatibleDC(nullptr);
    bitmap_ = ::CreateCompatibleBitmap(screen, 40, 40);
    ::ReleaseDC(nullptr, screen);
    old_ = ::SelectObject(dc_.m_hDC, bitmap_);
    dc_.FillSolidRect(0, 0, 40, 40, kWhite);
  }
  // The old bitmap is selected back first because GDI does not delete a bitmap that is still
  // selected into a DC. The DC itself goes afterwards, as a member.
  ~Canvas() {
    ::SelectObject(dc_.m_hDC, old_);
    ::DeleteObject(bitmap_);
  }
  CDC* dc() { return &dc_; }

 private:
  CDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};
}  // namespace

TEST(ImageListTest, CreatedFromABitmapOfTheResourceChainDrawsEachImageMasked) {
  CImageList images;
  // The bitmap lives in the linked extension DLL only.
  ASSERT_TRUE(images.Create(IDB_EXT_STRIP, 16, 0, STRIP_MASK));
  EXPECT_EQ(4, images.GetImageCount());
  EXPECT_FALSE(images.Create(IDB_EXT_STRIP, 16, 0, STRIP_MASK)) << "a list is held already";

  Canvas canvas;
  // Image 1 drawn at (2, 2) covers pixels 2 to 17 each way. So (10, 10) lies inside the shape, (2,
  // 2) is its masked corner, and (19, 19) is outside.
  ASSERT_TRUE(images.Draw(canvas.dc(), 1, CPoint(2, 2), ILD_NORMAL));
  EXPECT_EQ(RGB(0, 255, 0), canvas.dc()->GetPixel(10, 10));
  EXPECT_EQ(kWhite, canvas.dc()->GetPixel(2, 2)) << "the mask colour stays transparent";
  EXPECT_EQ(kWhite, canvas.dc()->GetPixel(19, 19)) << "nothing beyond 16 x 16";

  // Here the image covers 20 to 35, so (30, 30) is inside and (20, 20) is the masked corner.
  ASSERT_TRUE(images.DrawIndirect(canvas.dc(), 2, CPoint(20, 20), CSize(16, 16), CPoint(0, 0)));
  EXPECT_EQ(RGB(0, 0, 255), canvas.dc()->GetPixel(30, 30));
  EXPECT_EQ(kWhite, canvas.dc()->GetPixel(20, 20));

  EXPECT_TRUE(images.DeleteImageList());
  EXPECT_EQ(nullptr, images.GetSafeHandle());
  EXPECT_FALSE(images.DeleteImageList());

  CImageList missing;
  EXPECT_FALSE(missing.Create(4242, 16, 0, STRIP_MASK));
  EXPECT_EQ(nullptr, missing.m_hImageList);
}

TEST(ImageListTest, AddIconAndBitmapThenHandOverTheHandle) {
  CImageList images;
  ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 2));
  EXPECT_EQ(0, images.Add(LoadIconA(nullptr, IDI_QUESTION)));
  CBitmap bitmap;
  Canvas canvas;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(canvas.dc(), 32, 16));
  // Add returns the index of the first new image. The icon took 0, so the strip takes 1 and 2 and
  // the count becomes 3.
  EXPECT_EQ(1, images.Add(&bitmap, RGB(1, 2, 3))) << "two images from one 32-pixel strip";
  EXPECT_EQ(3, images.GetImageCount());

  // Temporary wrappers name the same list and never destroy it.
  HIMAGELIST handle = images;
  CImageList* temp = CImageList::FromHandle(handle);
  EXPECT_EQ(temp, CImageList::FromHandle(handle));
  EXPECT_NE(&images, temp);
  CWnd::DeleteTempMap();
  EXPECT_EQ(3, images.GetImageCount());

  // After Detach the first object no longer owns the list, so only the object it is attached to
  // below will destroy it.
  EXPECT_EQ(handle, images.Detach());
  EXPECT_EQ(0, images.GetImageCount());
  CImageList other;
  ASSERT_TRUE(other.Attach(handle));
  EXPECT_FALSE(other.Attach(handle));
  EXPECT_EQ(3, other.GetImageCount());
}

TEST(ImageListTest, WithoutAListOperationsFail) {
  CImageList images;
  Canvas canvas;
  EXPECT_EQ(0, images.GetImageCount());
  EXPECT_EQ(-1, images.Add(LoadIconA(nullptr, IDI_QUESTION)));
  EXPECT_FALSE(images.Draw(canvas.dc(), 0, CPoint(0, 0), ILD_NORMAL));
  EXPECT_EQ(nullptr, CImageList::FromHandle(nullptr));
  CImageList* none = nullptr;
  EXPECT_EQ(nullptr, none->GetSafeHandle());
}
