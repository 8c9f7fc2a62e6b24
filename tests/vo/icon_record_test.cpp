// The icon record: a cursor and a monochrome icon through Save and Load, the
// record of no icon, who owns what afterwards, and cut or refused records.
#include <gtest/gtest.h>

#include "BitmapRecord.h"
#include "ClientPixels.h"
#include "GdiRecordSupport.h"
#include "GuardedStream.h"
#include "vo/stream/CvoStreamException.h"

namespace {

// What GetIconInfo tells of an icon.
struct IconParts {
  // The default -1 is neither TRUE nor FALSE, so when GetIconInfo fails, the tests' comparisons of
  // fIcon with either value fail instead of passing by luck.
  BOOL fIcon = -1;
  DWORD xHotspot = 0;
  DWORD yHotspot = 0;
  ClientPixels mask;
  bool hasColour = false;
  ClientPixels colour;
};

IconParts PartsOf(HICON icon) {
  IconParts parts;
  ICONINFO info;
  if (!GetIconInfo(icon, &info)) return parts;
  parts.fIcon = info.fIcon;
  parts.xHotspot = info.xHotspot;
  parts.yHotspot = info.yHotspot;
  parts.mask = ReadBitmapPixels(info.hbmMask);
  // An icon without a colour bitmap is monochrome. Its mask then holds two images, one above the
  // other, and is twice the icon's height.
  parts.hasColour = info.hbmColor != nullptr;
  if (parts.hasColour) parts.colour = ReadBitmapPixels(info.hbmColor);
  // GetIconInfo makes new bitmaps for the caller, so both are deleted once their pixels are read.
  // Otherwise each call would leak GDI handles.
  DeleteObject(info.hbmMask);
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  return parts;
}

void ExpectHeadersAt(const Bytes& record, std::initializer_list<size_t> offsets) {
  for (size_t at : offsets) {
    // This bound keeps the byte range below inside the record. A failed ASSERT leaves this helper
    // only, and the calling test goes on.
    ASSERT_LE(at + kTypedHeaderSize, record.size());
    EXPECT_EQ(TypedHeader(), Bytes(record.begin() + at, record.begin() + at + kTypedHeaderSize))
        << "header at " << at;
  }
}

void Load(const Bytes& record, CvoIcon* icon) {
  GuardedStream stream(record);
  icon->Load(stream.get());
  // Load must consume the record exactly. A reader that stops early would leave whatever follows
  // in a longer stream out of step.
  EXPECT_EQ(record.size(), PositionOf(stream.get()));
}

const Bytes& CursorRecord() {
  // The record is made on first use and then shared by the tests. The temporary CvoIcon owns the
  // cursor, so nothing is left to destroy here.
  static const Bytes record = Saved(CvoIcon(MakeCursor(), true));
  return record;
}

const Bytes& MonochromeRecord() {
  static const Bytes record = Saved(CvoIcon(MakeMonochromeIcon(), true));
  return record;
}

const Bytes kNoIcon = {0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
                       0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

TEST(IconRecord, ACursorRoundTrips) {
  const CvoIcon cursor(MakeCursor(), true);
  const Bytes record = Saved(cursor);
  ASSERT_EQ(1248u, record.size());
  // The icon's header is at 0, the mask bitmap's at 26 and the colour bitmap's at 155. The mask
  // record therefore takes 155 - 26 = 129 bytes and the colour record the remaining 1248 - 155 =
  // 1093.
  ExpectHeadersAt(record, {0, 26, 155});
  // These 13 bytes are a flag of 1 for a present icon, then three little-endian 32-bit values:
  // fIcon 0, hotspot x 3 and hotspot y 4.
  EXPECT_EQ((Bytes{0x01, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00}),
            Bytes(record.begin() + 13, record.begin() + 26));

  CvoIcon loaded;
  Load(record, &loaded);
  const IconParts expected = PartsOf(cursor.GetIcon());
  const IconParts got = PartsOf(loaded.GetIcon());
  EXPECT_EQ(FALSE, got.fIcon);
  EXPECT_EQ(3u, got.xHotspot);
  EXPECT_EQ(4u, got.yHotspot);
  // The size is asserted on the expected side, because two failed reads would both be empty and
  // would compare equal.
  ASSERT_EQ(256u, expected.mask.bits.size());
  EXPECT_EQ(expected.mask, got.mask);
  ASSERT_TRUE(got.hasColour);
  ASSERT_EQ(256u, expected.colour.bits.size());
  EXPECT_EQ(expected.colour, got.colour);
}

TEST(IconRecord, AMonochromeIconKeepsItsDoubleMask) {
  const CvoIcon icon(MakeMonochromeIcon(), true);
  const Bytes record = Saved(icon);
  ASSERT_EQ(276u, record.size());
  ExpectHeadersAt(record, {0, 26, 219});
  // The place of the colour bitmap is never left out: without one, the record ends with an empty
  // bitmap record.
  EXPECT_EQ(EmptyBitmapRecord(), Bytes(record.end() - kEmptyRecordSize, record.end()));

  CvoIcon loaded;
  Load(record, &loaded);
  const IconParts expected = PartsOf(icon.GetIcon());
  const IconParts got = PartsOf(loaded.GetIcon());
  EXPECT_EQ(TRUE, got.fIcon);
  EXPECT_FALSE(got.hasColour);
  // The mask is 16 wide but 32 high, because both halves travel as one bitmap.
  EXPECT_EQ(16, got.mask.width);
  EXPECT_EQ(32, got.mask.height);
  EXPECT_EQ(expected.mask, got.mask);
}

TEST(IconRecord, NoIconWritesFourteenBytesThatLoadAsNothing) {
  EXPECT_EQ(kNoIcon, Saved(CvoIcon()));
  const HICON held = MakeCursor();
  CvoIcon icon(held, true);
  // Loading a record of no icon is not the same as clearing: the object keeps the handle it
  // already had, and the handle still works.
  Load(kNoIcon, &icon);
  EXPECT_EQ(held, icon.GetIcon());
  EXPECT_TRUE(IconWorks(held));
}

TEST(IconRecord, AnOwnedIconIsDestroyedAndTheNewOneOwned) {
  const HICON old = MakeCursor();
  HICON made = nullptr;
  {
    CvoIcon icon(old, true);
    Load(MonochromeRecord(), &icon);
    made = icon.GetIcon();
    EXPECT_NE(old, made);
    // The old handle must be gone while the object is still alive, so it is Load that destroys it
    // and not the destructor.
    EXPECT_FALSE(IconWorks(old));
    EXPECT_TRUE(IconWorks(made));
  }
  EXPECT_FALSE(IconWorks(made));
}

TEST(IconRecord, ABorrowedIconIsLeftToItsOwner) {
  const HICON borrowed = MakeCursor();
  HICON made = nullptr;
  {
    // The false flag covers only the handle passed in. The icon that Load makes is owned
    // regardless, so it ends with the scope while the borrowed one stays.
    CvoIcon icon(borrowed, false);
    Load(MonochromeRecord(), &icon);
    made = icon.GetIcon();
    EXPECT_TRUE(IconWorks(borrowed));
  }
  EXPECT_TRUE(IconWorks(borrowed));
  EXPECT_FALSE(IconWorks(made));
  DestroyIcon(borrowed);
}

// Each part of this record is complete, so the refusal comes from the empty mask and not from
// running out of bytes.
TEST(IconRecord, AnEmptyMaskIsRefused) {
  // The colour record of the cursor, after an empty mask record.
  const Bytes record = Join(Join(IconRecordHead(0, 3, 4), EmptyBitmapRecord()),
                            Bytes(CursorRecord().begin() + 155, CursorRecord().end()));
  EXPECT_TRUE(LoadsIconInto(record, Outcome::Refused));
}

TEST(IconRecord, EveryCutRecordEndsTheStream) {
  const std::pair<const char*, Bytes> records[] = {
      {"cursor", CursorRecord()}, {"monochrome icon", MonochromeRecord()}, {"no icon", kNoIcon}};
  for (const auto& named : records) {
    SCOPED_TRACE(named.first);
    // The loop stops one byte short of the full length, since the whole record would load. For the
    // no-icon record it tries prefixes of 0 to 13 bytes.
    for (size_t n = 0; n < named.second.size(); ++n) {
      ASSERT_TRUE(LoadsIconInto(Bytes(named.second.begin(), named.second.begin() + n),
                                Outcome::EndOfStream))
          << "prefix of " << n << " bytes";
    }
  }
}

}  // namespace
