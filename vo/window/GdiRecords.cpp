// Bitmap and icon records.
//
// Bitmap record: a typed header (words 1, 0, 0), then raw and little-endian
// whatever the header's flag says: the table size (4 bytes), a
// BITMAPINFOHEADER (40 bytes), the colour table (table-size bytes) and the
// pixel bits (biSizeImage bytes, bottom-up, rows padded to 4 bytes). The
// empty record, table size 0 and a header of biSize 40 and nothing else,
// stands for no bitmap.
//
// A record is outside input: Load checks every size before it allocates, and
// allocates nothing larger than kMaxBits, so SetDIBits never reads past what
// was read.
#include <cstdlib>
#include <cstring>

#include "vo/stream/CvoInStream.h"
#include "vo/stream/CvoOutStream.h"
#include "vo/stream/CvoStreamException.h"
#include "vo/window/DeviceContext.h"
#include "vo/window/GdiObjects.h"

namespace {

constexpr ULONG kHeaderSize = sizeof(BITMAPINFOHEADER);
constexpr ULONG kMaxTable = 1024;
constexpr ULONGLONG kMaxBits = 256ull << 20;

// The information block of every format: the header, then room for the
// largest table (zeroed, so a query that writes masks after the header stays
// inside it).
struct InfoBlock {
  BITMAPINFOHEADER header;
  BYTE table[kMaxTable];

  BITMAPINFO* info() { return reinterpret_cast<BITMAPINFO*>(this); }
};
static_assert(sizeof(InfoBlock) == kHeaderSize + kMaxTable, "the table follows the header");

// Bytes from malloc, freed on every path.
class Bits {
public:
  explicit Bits(ULONGLONG size) : data_(std::malloc(static_cast<size_t>(size))) {
    if (data_ == nullptr) throw CvoStreamException();
  }
  ~Bits() { std::free(data_); }
  Bits(const Bits&) = delete;
  Bits& operator=(const Bits&) = delete;

  void* get() const { return data_; }

private:
  void* data_;
};

// In 64 bits: 4 x biClrUsed may not wrap into a size that matches.
ULONGLONG RgbTable(DWORD used) { return used == 0 ? 4 : 4ull * used; }

// The table size for the header's format; 0 for a format outside the table.
ULONGLONG TableSizeFor(const BITMAPINFOHEADER& h) {
  switch (h.biBitCount) {
    case 1: return 8;
    case 4: return 64;
    case 8: return 1024;
    case 24: return RgbTable(h.biClrUsed);
    case 16:
    case 32:
      if (h.biCompression == BI_RGB) return RgbTable(h.biClrUsed);
      if (h.biCompression == BI_BITFIELDS) return 12;
      return 0;
    default: return 0;
  }
}

// Stride x height, the bytes SetDIBits reads; 0 for a size that is not
// positive.
ULONGLONG MinimumBits(const BITMAPINFOHEADER& h) {
  if (h.biWidth <= 0 || h.biHeight <= 0) return 0;
  const ULONGLONG stride = (ULONGLONG(h.biWidth) * h.biBitCount + 31) / 32 * 4;
  return stride * ULONGLONG(h.biHeight);
}

// Whether the platform can make a bitmap from the header and table-size
// bytes of table without reading past them, or past biSizeImage bytes of
// bits.
bool IsLoadable(ULONG tableSize, const BITMAPINFOHEADER& h) {
  if (h.biSize != kHeaderSize || h.biWidth <= 0 || h.biHeight <= 0 || h.biPlanes != 1) return false;
  switch (h.biBitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
  }
  const bool wide = h.biBitCount == 16 || h.biBitCount == 32;
  const bool bitfields = h.biCompression == BI_BITFIELDS;
  if (h.biCompression != BI_RGB && !(bitfields && wide)) return false;
  if (tableSize != TableSizeFor(h)) return false;
  // The platform reads biClrUsed entries: Wine clamps them, Windows does not.
  if (h.biBitCount <= 8 && h.biClrUsed > (1u << h.biBitCount)) return false;
  if (bitfields && h.biClrUsed != 0) return false;
  return h.biSizeImage >= MinimumBits(h) && h.biSizeImage <= kMaxBits;
}

bool IsEmpty(ULONG tableSize, const BITMAPINFOHEADER& h) {
  BITMAPINFOHEADER empty = {};
  empty.biSize = kHeaderSize;
  return tableSize == 0 && std::memcmp(&h, &empty, kHeaderSize) == 0;
}

void WriteRaw(IvoStream* stream, const void* data, ULONG count) {
  ULONG written = 0;
  if (FAILED(stream->Write(data, count, &written)) || written != count) {
    throw CvoStreamException();
  }
}

void ReadRaw(IvoStream* stream, void* data, ULONG count) {
  ULONG got = 0;
  if (FAILED(stream->Read(data, count, &got)) || got != count) throw CvoEndOfStreamException();
}

// A bitmap compatible with `dc` holding the record's pixels.
HBITMAP MakeBitmap(HDC dc, InfoBlock& block, const void* bits) {
  const BITMAPINFOHEADER& h = block.header;
  HBITMAP made = CreateCompatibleBitmap(dc, h.biWidth, h.biHeight);
  if (made == nullptr) throw CvoStreamException();
  if (SetDIBits(dc, made, 0, h.biHeight, bits, block.info(), DIB_RGB_COLORS) == 0) {
    DeleteObject(made);
    throw CvoStreamException();
  }
  return made;
}

}  // namespace

void CvoBitmap::Save(IvoStream* stream) const {
  CvoOutStream out(stream, 1, 0, 0);
  InfoBlock block = {};
  block.header.biSize = kHeaderSize;
  ULONG tableSize = 0;
  if (handle_ == nullptr) {
    WriteRaw(stream, &tableSize, sizeof tableSize);
    WriteRaw(stream, &block, kHeaderSize);
    return;
  }
  CvoScreenDC screen;
  const HDC dc = screen.GetHandle();
  SetBkColor(dc, RGB(0, 0, 0));
  SetTextColor(dc, RGB(255, 255, 255));

  InfoBlock format = {};
  format.header.biSize = kHeaderSize;
  if (GetDIBits(dc, GetBitmap(), 0, 0, nullptr, format.info(), DIB_RGB_COLORS) == 0) {
    throw CvoStreamException();
  }
  const ULONGLONG table = TableSizeFor(format.header);
  if (table == 0 || table > kMaxTable) throw CvoStreamException();
  tableSize = static_cast<ULONG>(table);

  if (GetDIBits(dc, GetBitmap(), 0, 0, nullptr, block.info(), DIB_RGB_COLORS) == 0) {
    throw CvoStreamException();
  }
  // biSizeImage may be 0 for BI_RGB, and is never allowed below what
  // GetDIBits writes.
  BITMAPINFOHEADER& h = block.header;
  const ULONGLONG needed = MinimumBits(h);
  if (needed > kMaxBits) throw CvoStreamException();
  if (h.biSizeImage < needed) h.biSizeImage = static_cast<DWORD>(needed);
  if (!IsLoadable(tableSize, h)) throw CvoStreamException();

  Bits bits(h.biSizeImage);
  const BITMAPINFOHEADER asked = h;
  if (GetDIBits(dc, GetBitmap(), 0, h.biHeight, bits.get(), block.info(), DIB_RGB_COLORS) == 0) {
    throw CvoStreamException();
  }
  // The bits are in the format asked for, whatever the call wrote back.
  h = asked;
  WriteRaw(stream, &tableSize, sizeof tableSize);
  WriteRaw(stream, &block, kHeaderSize + tableSize);
  WriteRaw(stream, bits.get(), h.biSizeImage);
}

void CvoBitmap::Load(IvoStream* stream) {
  CvoInStream in(stream);
  ULONG tableSize = 0;
  ReadRaw(stream, &tableSize, sizeof tableSize);
  if (tableSize > kMaxTable) throw CvoStreamException();
  InfoBlock block;
  ReadRaw(stream, &block, kHeaderSize + tableSize);
  const BITMAPINFOHEADER& h = block.header;
  if (IsEmpty(tableSize, h)) return;
  if (!IsLoadable(tableSize, h)) throw CvoStreamException();
  Bits bits(h.biSizeImage);
  ReadRaw(stream, bits.get(), h.biSizeImage);

  CvoScreenDC screen;
  HBITMAP made = nullptr;
  if (h.biBitCount == 1) {
    // A memory DC's own bitmap is monochrome, and so is one compatible with it.
    CvoMemoryDC mono(nullptr);
    made = MakeBitmap(mono.GetHandle(), block, bits.get());
  } else {
    made = MakeBitmap(screen.GetHandle(), block, bits.get());
  }
  Replace(made);
}

// ---------------------------------------------------------------------------

void CvoIcon::Save(IvoStream* stream) const {
  CvoOutStream out(stream, 1, 0, 0);
  const bool present = handle_ != nullptr;
  out << present;
  if (!present) return;
  ICONINFO info;
  if (!GetIconInfo(GetIcon(), &info)) throw CvoStreamException();
  const CvoBitmap mask(info.hbmMask, true);
  const CvoBitmap colour(info.hbmColor, true);
  out << static_cast<unsigned long>(info.fIcon) << info.xHotspot << info.yHotspot;
  mask.Save(stream);
  colour.Save(stream);
}

void CvoIcon::Load(IvoStream* stream) {
  CvoInStream in(stream);
  bool present = false;
  in >> present;
  if (!present) return;
  unsigned long fIcon = 0;
  unsigned long xHotspot = 0;
  unsigned long yHotspot = 0;
  in >> fIcon >> xHotspot >> yHotspot;
  // Both owned, so a mask already loaded goes when the colour record throws;
  // the icon keeps copies of its own.
  CvoBitmap mask;
  CvoBitmap colour;
  mask.Load(stream);
  colour.Load(stream);
  ICONINFO info = {static_cast<BOOL>(fIcon), xHotspot, yHotspot, mask.GetBitmap(),
                   colour.GetBitmap()};
  HICON made = CreateIconIndirect(&info);
  if (made == nullptr) throw CvoStreamException();
  if (ownIcon_ && handle_ != nullptr) DestroyIcon(GetIcon());
  handle_ = made;
  ownIcon_ = true;
}

// ---------------------------------------------------------------------------

CvoOutStream& CvoOutStream::operator<<(CvoBitmap& bitmap) {
  bitmap.Save(stream_);
  return *this;
}

CvoInStream& CvoInStream::operator>>(CvoBitmap& bitmap) {
  bitmap.Load(stream_);
  return *this;
}
