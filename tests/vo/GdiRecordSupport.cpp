/*
 * Makes bitmaps, icons and records with known pixels and runs Save and Load on them for the tests.
 * Each checked load goes through CheckedLoad, which gives an object a placeholder handle to own,
 * loads the record into it and compares handles before and after to judge both outcome and
 * ownership. BitmapKind and IconKind supply what differs between the two object types, so one
 * check serves both. The source and hand-built lists are made on first use and then shared.
 */
#include "GdiRecordSupport.h"

#include <functional>

#include "GuardedStream.h"
#include "vo/stream/CvoStreamException.h"
#include "vo/stream/StreamFactory.h"

namespace {

constexpr LONG kWidth = 5;
constexpr LONG kHeight = 3;

// 0x00RRGGBB pixels for 32-bit bits, bottom row first.
std::vector<uint32_t> Pattern32(size_t count) {
  // The masks keep each channel in one byte, also where 200 - i * 17 wraps below zero: pixel 0 is
  // 0x0764C8, and pixel 12 has blue 0xFC.
  std::vector<uint32_t> pixels(count);
  for (size_t i = 0; i < count; ++i)
    pixels[i] = static_cast<uint32_t>(((i * 53 + 7) & 0xFF) << 16 | ((i * 29 + 100) & 0xFF) << 8 |
                                      ((200 - i * 17) & 0xFF));
  return pixels;
}

HBITMAP MakeMonochrome() {
  // Rows 10101, 01010, 11111 from the top, each padded to a word.
  static const BYTE rows[] = {0xA8, 0, 0x50, 0, 0xF8, 0};
  return CreateBitmap(kWidth, kHeight, 1, 1, rows);
}

// An 8-bit section needs `colours` above 0, since its indices are taken modulo that count; this
// keeps them inside the filled part of the table. The caller owns the result, which is null on
// failure.
HBITMAP MakeDibSection(WORD bitCount, DWORD clrUsed, int colours) {
  // BITMAPINFO itself has room for one colour only; this layout puts 256 behind the header, as the
  // cast below expects.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD table[256];
  } info = {};
  info.header = InfoHeader(kWidth, kHeight, bitCount, BI_RGB, clrUsed);
  for (int i = 0; i < colours; ++i) {
    info.table[i].rgbRed = static_cast<BYTE>(i * 16 + 3);
    info.table[i].rgbGreen = static_cast<BYTE>(255 - i * 13);
    info.table[i].rgbBlue = static_cast<BYTE>(i * 7 + 40);
  }
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                    &bits, nullptr, 0);
  if (bitmap == nullptr) return nullptr;
  BYTE* bytes = static_cast<BYTE*>(bits);
  for (ULONG i = 0; i < info.header.biSizeImage; ++i) {
    // Two pixels share a byte, the left one in the high half: byte 1 is 0x36, indices 3 and 6.
    if (bitCount == 4)
      bytes[i] = static_cast<BYTE>((i * 3 % 16) << 4 | (i * 5 + 1) % 16);
    else if (bitCount == 8)
      bytes[i] = static_cast<BYTE>((i * 7) % colours);
    else
      bytes[i] = static_cast<BYTE>(i * 37 + 11);
  }
  GdiFlush();
  return bitmap;
}

HBITMAP MakeScreenCompatible(LONG width, LONG height) {
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  BITMAPINFO info = {};
  info.bmiHeader = InfoHeader(width, height, 32);
  const std::vector<uint32_t> pixels = Pattern32(static_cast<size_t>(width) * height);
  SetDIBits(screen, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

Bytes RawBits(const std::vector<uint32_t>& pixels) {
  Bytes bits(pixels.size() * 4);
  for (size_t i = 0; i < pixels.size(); ++i) Put(&bits, 4 * i, pixels[i]);
  return bits;
}

template <class Object>
Bytes SavedBy(const Object& object) {
  IvoStream* memory = CreateMemoryStream(false);
  object.Save(memory);
  // Save leaves the position at the record's end, so that position is the length to read back.
  const Bytes bytes = ReadFromStart(memory, PositionOf(memory));
  memory->Release();
  return bytes;
}

template <class Object>
Outcome LoadFrom(const Bytes& record, Object* object) {
  GuardedStream stream(record);
  // The end-of-stream handler comes first so that a general handler that also matches cannot take
  // its exception. A Load that returns counts as Loaded here; CheckedLoad turns that into
  // LoadedNothing when the handle stayed the same.
  try {
    object->Load(stream.get());
    return Outcome::Loaded;
  } catch (const CvoEndOfStreamException&) {
    return Outcome::EndOfStream;
  } catch (const CvoStreamException&) {
    return Outcome::Refused;
  } catch (...) {
    return Outcome::OtherException;
  }
}

}  // namespace

const char* Name(Outcome outcome) {
  switch (outcome) {
    case Outcome::Loaded: return "loaded";
    case Outcome::LoadedNothing: return "loaded nothing";
    case Outcome::EndOfStream: return "CvoEndOfStreamException";
    case Outcome::Refused: return "CvoStreamException";
    case Outcome::OtherException: return "another exception";
  }
  return "?";
}

bool IconWorks(HICON icon) {
  ICONINFO info;
  if (!GetIconInfo(icon, &info)) return false;
  // GetIconInfo hands out new bitmaps that the caller must delete, or every check would leak them.
  // A monochrome icon has no colour bitmap.
  DeleteObject(info.hbmMask);
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  return true;
}

namespace {

// What the check needs of each kind of object.
struct BitmapKind {
  using Object = CvoBitmap;
  using Handle = HBITMAP;
  static Handle Make() { return MakePlaceholder(); }
  static Handle Held(const Object& o) { return o.GetBitmap(); }
  static bool Works(Handle h) { return GetObjectType(h) == OBJ_BITMAP; }
  static void Destroy(Handle h) { DeleteObject(h); }
};
struct IconKind {
  using Object = CvoIcon;
  using Handle = HICON;
  static Handle Make() { return MakeMonochromeIcon(); }
  static Handle Held(const Object& o) { return o.GetIcon(); }
  static bool Works(Handle h) { return IconWorks(h); }
  static void Destroy(Handle h) { DestroyIcon(h); }
};

// `inspect` sees the loaded handle while the object still holds it.
template <class Kind>
testing::AssertionResult CheckedLoad(
    const Bytes& record, Outcome* outcome,
    const std::function<void(typename Kind::Handle)>& inspect = nullptr) {
  // The placeholder's handle is the reference for the whole check: an unchanged handle means
  // nothing was loaded, a changed one that the old bitmap or icon must be gone.
  const typename Kind::Handle placeholder = Kind::Make();
  {
    // The object lives in its own block because the last check needs its destructor to have run.
    // The `true` makes it own the placeholder.
    typename Kind::Object object(placeholder, true);
    *outcome = LoadFrom(record, &object);
    if (*outcome == Outcome::OtherException) return testing::AssertionFailure() << Name(*outcome);
    const typename Kind::Handle held = Kind::Held(object);
    if (*outcome == Outcome::Loaded && held == placeholder) *outcome = Outcome::LoadedNothing;
    if (*outcome != Outcome::Loaded) {
      if (held != placeholder) return testing::AssertionFailure() << "the old handle was replaced";
      if (!Kind::Works(placeholder)) return testing::AssertionFailure() << "the old handle is gone";
    } else {
      if (!Kind::Works(held)) return testing::AssertionFailure() << "loaded, but holds no new handle";
      if (Kind::Works(placeholder))
        return testing::AssertionFailure() << "loaded, but the owned old handle still works";
      if (inspect) inspect(held);
    }
  }
  // An object that kept the rule has destroyed the placeholder by now, either in a successful load
  // or in its destructor. If the handle still works, ownership was lost on the way; it is
  // destroyed here so that the failing test does not leak it.
  if (Kind::Works(placeholder)) {
    Kind::Destroy(placeholder);
    return testing::AssertionFailure() << "the object no longer owns its old handle";
  }
  return testing::AssertionSuccess();
}

}  // namespace

testing::AssertionResult LoadIntoOwned(const Bytes& record, Outcome* outcome, SIZE* loadedSize) {
  // The size is read in the callback because the bitmap is deleted with the object before
  // CheckedLoad returns.
  return CheckedLoad<BitmapKind>(record, outcome, [loadedSize](HBITMAP loaded) {
    BITMAP b = {};
    GetObject(loaded, sizeof b, &b);
    if (loadedSize != nullptr) *loadedSize = {b.bmWidth, b.bmHeight};
  });
}

testing::AssertionResult LoadIconIntoOwned(const Bytes& record, Outcome* outcome) {
  return CheckedLoad<IconKind>(record, outcome);
}

namespace {

testing::AssertionResult Expected(const testing::AssertionResult& checked, Outcome outcome,
                                  Outcome expected) {
  if (!checked) return checked;
  if (outcome != expected)
    return testing::AssertionFailure() << Name(outcome) << ", expected " << Name(expected);
  return checked;
}

}  // namespace

testing::AssertionResult LoadsInto(const Bytes& record, Outcome expected) {
  Outcome outcome = Outcome::OtherException;
  const testing::AssertionResult checked = LoadIntoOwned(record, &outcome);
  return Expected(checked, outcome, expected);
}

testing::AssertionResult LoadsIconInto(const Bytes& record, Outcome expected) {
  Outcome outcome = Outcome::OtherException;
  const testing::AssertionResult checked = LoadIconIntoOwned(record, &outcome);
  return Expected(checked, outcome, expected);
}

// Lengths are 13 bytes of typed header, 4 of table size, 40 of info header, then table and bits.
// The 4-bit source has 20 bits per row, padded to 4 bytes, so 3 rows take 12 and the record 57 +
// 64 + 12 = 133. The order counts: tests take entry 0 as the monochrome bitmap and entry 1 as the
// 4-bit one.
const std::vector<BitmapSource>& BitmapSources() {
  static const std::vector<BitmapSource> sources = {
      {"CreateBitmap(5, 3, 1, 1)", MakeMonochrome, 1, BI_RGB, 8, 12, 77},
      {"4-bit DIB section", [] { return MakeDibSection(4, 0, 16); }, 4, BI_RGB, 64, 12, 133},
      {"8-bit DIB section, biClrUsed 16", [] { return MakeDibSection(8, 16, 16); }, 8, BI_RGB,
       1024, 24, 1105},
      {"16-bit DIB section made as BI_RGB", [] { return MakeDibSection(16, 0, 0); }, 16,
       BI_BITFIELDS, 12, 36, 105},
      {"24-bit DIB section", [] { return MakeDibSection(24, 0, 0); }, 24, BI_RGB, 4, 48, 109},
      {"screen-compatible bitmap", [] { return MakeScreenCompatible(kWidth, kHeight); }, 32,
       BI_BITFIELDS, 12, 60, 129},
  };
  return sources;
}

const std::vector<HandBuiltRecord>& HandBuiltRecords() {
  static const std::vector<HandBuiltRecord> records = [] {
    std::vector<HandBuiltRecord> built;
    {
      // Only 0 and 31 per channel, so the widening to 8 bits is exact.
      const uint16_t values[] = {0x7C00, 0x03E0, 0x001F, 0x7FFF, 0x0000};
      const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000};
      Bytes bits(Stride(kWidth, 16) * kHeight, 0);
      std::vector<uint32_t> pixels;
      for (LONG y = 0; y < kHeight; ++y) {
        for (LONG x = 0; x < kWidth; ++x) {
          // Each row starts two colours further on: the bottom row at colour 0, then 2, then 4.
          // The same k picks the raw value and the expected colour, which keeps bits and pixels in
          // step.
          const size_t k = static_cast<size_t>(x + 2 * y) % 5;
          Put(&bits, y * Stride(kWidth, 16) + 2 * x, values[k], 2);
          pixels.push_back(colours[k]);
        }
      }
      built.push_back({"16 bits BI_RGB, table 4",
                       MakeBitmapRecord(InfoHeader(kWidth, kHeight, 16), Bytes(4, 0), bits),
                       pixels});
    }
    {
      const std::vector<uint32_t> pixels = Pattern32(kWidth * kHeight);
      built.push_back({"32 bits BI_RGB, table 4",
                       MakeBitmapRecord(InfoHeader(kWidth, kHeight, 32), Bytes(4, 0),
                                        RawBits(pixels)),
                       pixels});
    }
    {
      Bytes bits(Stride(kWidth, 24) * kHeight, 0);
      std::vector<uint32_t> pixels;
      for (LONG y = 0; y < kHeight; ++y) {
        for (LONG x = 0; x < kWidth; ++x) {
          // The largest values, at x = 4 and y = 2, are 169, 160 and 93, so no channel spills into
          // the next.
          const uint32_t p = static_cast<uint32_t>((x * 40 + 9) << 16 | (y * 70 + 20) << 8 |
                                                   (x * y * 11 + 5));
          Put(&bits, y * Stride(kWidth, 24) + 3 * x, p, 3);
          pixels.push_back(p);
        }
      }
      built.push_back({"24 bits, biClrUsed 2, table 8",
                       MakeBitmapRecord(InfoHeader(kWidth, kHeight, 24, BI_RGB, 2),
                                        {1, 2, 3, 0, 4, 5, 6, 0}, bits),
                       pixels});
    }
    return built;
  }();
  return records;
}

std::vector<uint32_t> BottomUp(const ClientPixels& pixels) {
  std::vector<uint32_t> rows;
  for (int y = pixels.height - 1; y >= 0; --y) {
    const auto row = pixels.bits.begin() + static_cast<ptrdiff_t>(y) * pixels.width;
    rows.insert(rows.end(), row, row + pixels.width);
  }
  return rows;
}

HICON MakeCursor() {
  BYTE maskRows[16 * 2];
  for (int i = 0; i < 32; ++i) maskRows[i] = static_cast<BYTE>(i * 0x35 + 0x0F);
  HBITMAP mask = CreateBitmap(16, 16, 1, 1, maskRows);
  HBITMAP colour = MakeScreenCompatible(16, 16);
  ICONINFO info = {FALSE, 3, 4, mask, colour};
  HICON cursor = CreateIconIndirect(&info);
  // CreateIconIndirect copies both bitmaps, so these are still ours to delete.
  DeleteObject(mask);
  DeleteObject(colour);
  return cursor;
}

// With no colour bitmap the mask is twice the icon's height: the AND mask in the upper 16 rows,
// the XOR mask in the lower 16. That makes 32 rows of 2 bytes, 64 in all.
HICON MakeMonochromeIcon() {
  BYTE maskRows[32 * 2];
  for (int i = 0; i < 64; ++i) maskRows[i] = static_cast<BYTE>(i * 0x2B + 0x51);
  HBITMAP mask = CreateBitmap(16, 32, 1, 1, maskRows);
  ICONINFO info = {TRUE, 8, 8, mask, nullptr};
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(mask);
  return icon;
}

Bytes Saved(const CvoBitmap& bitmap) { return SavedBy(bitmap); }
Bytes Saved(const CvoIcon& icon) { return SavedBy(icon); }

HBITMAP MakePlaceholder() { return MakeScreenCompatible(2, 2); }
