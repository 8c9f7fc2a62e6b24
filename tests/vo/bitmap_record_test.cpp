// The bitmap record: what Save writes for each format, what Load makes of it,
// who owns what afterwards, and what Load refuses.
#include <gtest/gtest.h>

#include <memory>

#include "BitmapRecord.h"
#include "ClientPixels.h"
#include "GdiRecordSupport.h"
#include "GuardedStream.h"
#include "StreamFakes.h"
#include "vo/stream/CvoInStream.h"
#include "vo/stream/CvoOutStream.h"
#include "vo/stream/CvoStreamException.h"
#include "vo/stream/StreamFactory.h"

namespace {

int ScreenBitsPixel() {
  HDC screen = GetDC(nullptr);
  const int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
  ReleaseDC(nullptr, screen);
  return bits;
}

BITMAP BitmapOf(HBITMAP handle) {
  // Stays all zero when GetObject fails, so the callers' comparisons then fail instead of reading
  // leftovers.
  BITMAP b = {};
  GetObject(handle, sizeof b, &b);
  return b;
}

// The six sources' records, saved once.
const std::vector<Bytes>& SourceRecords() {
  // Each temporary CvoBitmap owns what make() returned and deletes it once saved. The records
  // stand in the order of BitmapSources, which SourceRecord's lookup by index needs.
  static const std::vector<Bytes> records = [] {
    std::vector<Bytes> saved;
    for (const BitmapSource& source : BitmapSources()) saved.push_back(Saved(CvoBitmap(source.make(), true)));
    return saved;
  }();
  return records;
}

// The record of the source with that bit count.
const Bytes& SourceRecord(WORD bitCount) {
  const auto& sources = BitmapSources();
  for (size_t i = 0; i < sources.size(); ++i)
    if (sources[i].bitCount == bitCount) return SourceRecords()[i];
  // Static because a reference is returned; an unknown bit count gives this empty record.
  static const Bytes none;
  return none;
}

TEST(BitmapRecord, RoundTripByFormat) {
  const int screenBits = ScreenBitsPixel();
  for (const BitmapSource& source : BitmapSources()) {
    SCOPED_TRACE(source.name);
    const CvoBitmap original(source.make(), true);
    ASSERT_NE(nullptr, original.GetBitmap());
    const Bytes record = Saved(original);
    // An ASSERT, because the reads at fixed offsets below need a record of full length.
    ASSERT_EQ(source.length, record.size());
    EXPECT_EQ(TypedHeader(), Bytes(record.begin(), record.begin() + kTypedHeaderSize));
    EXPECT_EQ(source.tableSize, Get(record, kTableSizeAt));
    EXPECT_EQ(40u, Get(record, kBiSizeAt));
    EXPECT_EQ(source.bitCount, Get(record, kBiBitCountAt, 2));
    EXPECT_EQ(source.compression, Get(record, kBiCompressionAt));
    EXPECT_EQ(source.sizeImage, Get(record, kBiSizeImageAt));
    EXPECT_EQ(kTableAt + source.tableSize + source.sizeImage, record.size());

    GuardedStream stream(record);
    CvoBitmap loaded;
    loaded.Load(stream.get());
    EXPECT_EQ(record.size(), PositionOf(stream.get()));
    const BITMAP b = BitmapOf(loaded.GetBitmap());
    EXPECT_EQ(5, b.bmWidth);
    EXPECT_EQ(3, b.bmHeight);
    // A 1-bit record has to load as a monochrome bitmap and the others in the screen's format, so
    // the record's own depth is expected back only for the first.
    EXPECT_EQ(source.bitCount == 1 ? 1 : screenBits, b.bmBitsPixel);
    // Pixels are compared after reading both bitmaps back, since the loaded one may have another
    // format. 15 is 5 x 3.
    const ClientPixels expected = ReadBitmapPixels(original.GetBitmap());
    ASSERT_EQ(15u, expected.bits.size());
    EXPECT_EQ(expected.bits, ReadBitmapPixels(loaded.GetBitmap()).bits);
  }
}

// The top row, 10101 or 0xA8, comes last. Each row has 4 bytes here, while MakeMonochrome's source
// rows have 2; 3 x 4 gives the 12 in biSizeImage, and 57 + 8 + 12 gives 77 bytes.
TEST(BitmapRecord, MonochromeRecordByteForByte) {
  const Bytes expected = {
      0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // header
      0x08, 0x00, 0x00, 0x00,                                                      // table size
      0x28, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00,      // 40, 5, 3
      0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00,      // 1, 1, RGB, 12
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00,                                                      // 16 bytes of 0
      0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00,                              // black, white
      0xF8, 0x00, 0x00, 0x00, 0x50, 0x00, 0x00, 0x00, 0xA8, 0x00, 0x00, 0x00};     // bottom row first
  EXPECT_EQ(expected, Saved(CvoBitmap(BitmapSources()[0].make(), true)));
}

TEST(BitmapRecord, HandBuiltRecordsLoadWithTheirPixels) {
  // 57 bytes of headers plus table and bits: 57 + 4 + 36, 57 + 4 + 60 and 57 + 8 + 48, in the
  // order of HandBuiltRecords.
  const size_t lengths[] = {97, 121, 113};
  const int screenBits = ScreenBitsPixel();
  for (size_t i = 0; i < HandBuiltRecords().size(); ++i) {
    const HandBuiltRecord& built = HandBuiltRecords()[i];
    SCOPED_TRACE(built.name);
    EXPECT_EQ(lengths[i], built.record.size());
    GuardedStream stream(built.record);
    CvoBitmap loaded;
    loaded.Load(stream.get());
    EXPECT_EQ(screenBits, BitmapOf(loaded.GetBitmap()).bmBitsPixel);
    EXPECT_EQ(built.pixels, BottomUp(ReadBitmapPixels(loaded.GetBitmap())));
  }
}

TEST(BitmapRecord, SitsInsideAnEnclosingTypedStream) {
  IvoStream* memory = CreateMemoryStream(false);
  CvoBitmap original(BitmapSources()[1].make(), true);
  CvoOutStream(memory, 1, 0, 0) << 0x01020304UL << original << 0x05060708UL;
  const Bytes written = ReadFromStart(memory, PositionOf(memory));
  // 13 bytes of outer header, a 4-byte number, the 133-byte record of the 4-bit source and another
  // number. The record keeps its own typed header inside, at 13 + 4 = 17.
  ASSERT_EQ(13u + 4 + 133 + 4, written.size());
  EXPECT_EQ(TypedHeader(), Bytes(written.begin() + 17, written.begin() + 17 + kTypedHeaderSize));

  SeekTo(memory, 0, 0);
  unsigned long before = 0;
  unsigned long after = 0;
  CvoBitmap loaded;
  // `after` comes out right only if Load stops exactly at the record's end.
  CvoInStream(memory) >> before >> loaded >> after;
  EXPECT_EQ(0x01020304UL, before);
  EXPECT_EQ(0x05060708UL, after);
  EXPECT_EQ(ReadBitmapPixels(original.GetBitmap()), ReadBitmapPixels(loaded.GetBitmap()));
  memory->Release();
}

// ---------------------------------------------------------------------------
// Ownership

TEST(BitmapRecordOwnership, ABorrowedBitmapIsLeftToItsOwner) {
  const HBITMAP borrowed = MakePlaceholder();
  HBITMAP loaded = nullptr;
  {
    CvoBitmap bitmap(borrowed, false);
    GuardedStream stream(SourceRecord(24));
    bitmap.Load(stream.get());
    loaded = bitmap.GetBitmap();
    EXPECT_NE(borrowed, loaded);
    EXPECT_EQ(OBJ_BITMAP, GetObjectType(borrowed));
    EXPECT_EQ(OBJ_BITMAP, GetObjectType(loaded));
  }
  // The borrowed bitmap outlives the object, but the loaded one goes with it: a load makes the
  // object an owner although it was built as a borrower.
  EXPECT_EQ(OBJ_BITMAP, GetObjectType(borrowed));
  EXPECT_EQ(0u, GetObjectType(loaded));
  DeleteObject(borrowed);
}

// The three records are whole, with biPlanes 2, and one byte short. LoadsInto also checks after
// each that the placeholder is gone, or still held and owned.
TEST(BitmapRecordOwnership, AnOwnedBitmapGoesOnlyWhenALoadSucceeds) {
  EXPECT_TRUE(LoadsInto(SourceRecord(24), Outcome::Loaded));
  EXPECT_TRUE(LoadsInto(With(SourceRecord(24), kBiPlanesAt, 2, 2), Outcome::Refused));
  EXPECT_TRUE(LoadsInto(Bytes(SourceRecord(24).begin(), SourceRecord(24).end() - 1),
                        Outcome::EndOfStream));
}

TEST(BitmapRecordOwnership, ANullBitmapSavesTheEmptyRecordWhichLoadsAsNothing) {
  const Bytes record = Saved(CvoBitmap());
  Bytes expected = TypedHeader();
  // 13 + 4 + 40 bytes: a table size of 0 and an info header that is zero but for its own size,
  // 0x28 or 40. No table or bits follow.
  expected.resize(57, 0);
  expected[kBiSizeAt] = 0x28;
  EXPECT_EQ(expected, record);
  EXPECT_EQ(EmptyBitmapRecord(), record);

  const HBITMAP held = MakePlaceholder();
  CvoBitmap bitmap(held, true);
  GuardedStream stream(record);
  bitmap.Load(stream.get());
  EXPECT_EQ(held, bitmap.GetBitmap());
  EXPECT_EQ(OBJ_BITMAP, GetObjectType(held));
  EXPECT_EQ(57u, PositionOf(stream.get()));
}

// ---------------------------------------------------------------------------
// Save's errors

TEST(BitmapRecordSave, ADeletedBitmapThrows) {
  const HBITMAP gone = MakePlaceholder();
  DeleteObject(gone);
  IvoStream* memory = CreateMemoryStream(false);
  // `false` keeps the object from deleting the dead handle a second time.
  EXPECT_THROW(CvoBitmap(gone, false).Save(memory), CvoStreamException);
  memory->Release();
}

TEST(BitmapRecordSave, AStreamThatTakesFewerBytesThrows) {
  for (const BitmapSource& source : BitmapSources()) {
    SCOPED_TRACE(source.name);
    const CvoBitmap bitmap(source.make(), true);
    for (FakeStream::Beyond beyond : {FakeStream::Beyond::Fail, FakeStream::Beyond::ShortSuccess}) {
      SCOPED_TRACE(beyond == FakeStream::Beyond::Fail ? "fails" : "short success");
      // With a limit of exactly the record's length Save must succeed; this shows that the
      // failures below come from the limit alone.
      FakeStream whole(static_cast<ULONG>(source.length), beyond);
      bitmap.Save(&whole);
      ASSERT_EQ(source.length, whole.written().size());
      // Each limit from 0 to one byte short is tried, so the cut falls at each byte of the record
      // once; the 8-bit source alone gives 1105 limits. In the short-success mode Save can notice
      // the loss only by the count of bytes written.
      for (ULONG n = 0; n < source.length; ++n) {
        FakeStream fake(n, beyond);
        bool threw = false;
        try {
          bitmap.Save(&fake);
        } catch (const CvoStreamException&) {
          threw = true;
        }
        ASSERT_TRUE(threw) << "limit " << n;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// What Load refuses

TEST(BitmapRecordLoad, CorruptFieldsAreRefused) {
  const Bytes& mono = SourceRecord(1);
  const Bytes& four = SourceRecord(4);
  const Bytes& eight = SourceRecord(8);
  const Bytes& rgb24 = SourceRecord(24);
  const Bytes& screen = SourceRecord(32);
  Bytes huge = With(With(screen, kBiWidthAt, 20000), kBiHeightAt, 20000);
  // 1,600,000,000 still fits 32 bits, so biSizeImage agrees with the width and height, and the
  // sheer size is what Load must refuse.
  Put(&huge, kBiSizeImageAt, 20000u * 20000u * 4u);
  struct Case {
    const char* name;
    Bytes record;
  };
  // Refused, not EndOfStream, is demanded even where the bytes run out: the first record ends
  // right after its table size, so Load must reject the size before it tries to read that much.
  // Among the limits, 1028 is 257 entries of 4 bytes, one more than 8 bits can index, and 47 is
  // one below the 24-bit image's 16 x 3 = 48.
  const Case cases[] = {
      {"table size 0xFFFFFFF0, the record ending after it",
       With(Bytes(mono.begin(), mono.begin() + kInfoAt), kTableSizeAt, 0xFFFFFFF0)},
      {"table size 1028", With(eight, kTableSizeAt, 1028)},
      {"table size 64 at 8 bits", With(eight, kTableSizeAt, 64)},
      {"table size 4 with BI_BITFIELDS", With(screen, kTableSizeAt, 4)},
      {"biSize 12", With(rgb24, kBiSizeAt, 12)},
      {"biSize 124", With(rgb24, kBiSizeAt, 124)},
      {"biWidth 0", With(rgb24, kBiWidthAt, 0)},
      {"biWidth -5", With(rgb24, kBiWidthAt, static_cast<uint32_t>(-5))},
      {"biHeight 0", With(rgb24, kBiHeightAt, 0)},
      {"biHeight -3", With(rgb24, kBiHeightAt, static_cast<uint32_t>(-3))},
      {"biPlanes 2", With(rgb24, kBiPlanesAt, 2, 2)},
      {"biBitCount 7", With(rgb24, kBiBitCountAt, 7, 2)},
      {"biBitCount 0", With(screen, kBiBitCountAt, 0, 2)},
      {"BI_RLE8 at 8 bits", With(eight, kBiCompressionAt, BI_RLE8)},
      {"BI_BITFIELDS at 24 bits", With(rgb24, kBiCompressionAt, BI_BITFIELDS)},
      {"BI_PNG at 32 bits", With(screen, kBiCompressionAt, 5)},
      {"biSizeImage 0xFFFFFFFF", With(rgb24, kBiSizeImageAt, 0xFFFFFFFF)},
      {"biSizeImage stride x height - 1", With(rgb24, kBiSizeImageAt, 47)},
      {"20000 x 20000 at 32 bits", huge},
      {"biClrUsed 256 at 1 bit", With(mono, kBiClrUsedAt, 256)},
      {"biClrUsed 17 at 4 bits", With(four, kBiClrUsedAt, 17)},
      {"biClrUsed 1 with BI_BITFIELDS", With(screen, kBiClrUsedAt, 1)},
  };
  for (const Case& c : cases) EXPECT_TRUE(LoadsInto(c.record, Outcome::Refused)) << c.name;
}

TEST(BitmapRecordLoad, EveryCutRecordEndsTheStream) {
  std::vector<std::pair<std::string, Bytes>> records;
  for (size_t i = 0; i < BitmapSources().size(); ++i)
    records.push_back({BitmapSources()[i].name, SourceRecords()[i]});
  for (const HandBuiltRecord& built : HandBuiltRecords()) records.push_back({built.name, built.record});
  records.push_back({"the empty record", EmptyBitmapRecord()});
  for (const auto& named : records) {
    SCOPED_TRACE(named.first);
    const Bytes& record = named.second;
    // Prefixes run from 0 bytes to one short of the whole. Since the fields that did arrive are
    // valid, Load must report the end of the stream and not refuse the record.
    for (size_t n = 0; n < record.size(); ++n) {
      ASSERT_TRUE(LoadsInto(Bytes(record.begin(), record.begin() + n), Outcome::EndOfStream))
          << "prefix of " << n << " bytes";
    }
  }
}

TEST(BitmapRecordLoad, TheNullStreamEndsAtTheTableSize) {
  IvoStream* null = CreateNULLStream();
  const HBITMAP held = MakePlaceholder();
  // The object owns `held` and deletes it, so the test does not.
  CvoBitmap bitmap(held, true);
  EXPECT_THROW(bitmap.Load(null), CvoEndOfStreamException);
  EXPECT_EQ(held, bitmap.GetBitmap());
  EXPECT_EQ(OBJ_BITMAP, GetObjectType(held));
  null->Release();
}

}  // namespace
