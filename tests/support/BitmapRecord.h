// Bitmap and icon records built by hand: records that no Save on this
// platform writes, and copies of a record with one field changed.
//
// Bitmap record: typed header (13 bytes: flag, words 1, 0, 0), table size
// (4), BITMAPINFOHEADER (40), table, bits; the raw fields little-endian.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "StreamCalls.h"

constexpr size_t kTypedHeaderSize = 13;
constexpr size_t kTableSizeAt = kTypedHeaderSize;
constexpr size_t kInfoAt = kTableSizeAt + 4;
constexpr size_t kTableAt = kInfoAt + sizeof(BITMAPINFOHEADER);
constexpr size_t kEmptyRecordSize = kTableAt;

// Where a BITMAPINFOHEADER field lies in a bitmap record:
// InfoField(offsetof(BITMAPINFOHEADER, biWidth)).
constexpr size_t InfoField(size_t offsetInHeader) { return kInfoAt + offsetInHeader; }

constexpr size_t kBiSizeAt = InfoField(offsetof(BITMAPINFOHEADER, biSize));
constexpr size_t kBiWidthAt = InfoField(offsetof(BITMAPINFOHEADER, biWidth));
constexpr size_t kBiHeightAt = InfoField(offsetof(BITMAPINFOHEADER, biHeight));
constexpr size_t kBiPlanesAt = InfoField(offsetof(BITMAPINFOHEADER, biPlanes));
constexpr size_t kBiBitCountAt = InfoField(offsetof(BITMAPINFOHEADER, biBitCount));
constexpr size_t kBiCompressionAt = InfoField(offsetof(BITMAPINFOHEADER, biCompression));
constexpr size_t kBiSizeImageAt = InfoField(offsetof(BITMAPINFOHEADER, biSizeImage));
constexpr size_t kBiClrUsedAt = InfoField(offsetof(BITMAPINFOHEADER, biClrUsed));

struct RecordField {
  const char* name;
  size_t at;
  size_t size;
};
// The table size and every field of the information header.
inline const std::vector<RecordField>& RecordFields() {
  static const std::vector<RecordField> fields = {
      {"table size", kTableSizeAt, 4},
      {"biSize", kBiSizeAt, 4},
      {"biWidth", kBiWidthAt, 4},
      {"biHeight", kBiHeightAt, 4},
      {"biPlanes", kBiPlanesAt, 2},
      {"biBitCount", kBiBitCountAt, 2},
      {"biCompression", kBiCompressionAt, 4},
      {"biSizeImage", kBiSizeImageAt, 4},
      {"biXPelsPerMeter", InfoField(offsetof(BITMAPINFOHEADER, biXPelsPerMeter)), 4},
      {"biYPelsPerMeter", InfoField(offsetof(BITMAPINFOHEADER, biYPelsPerMeter)), 4},
      {"biClrUsed", kBiClrUsedAt, 4},
      {"biClrImportant", InfoField(offsetof(BITMAPINFOHEADER, biClrImportant)), 4},
  };
  return fields;
}

// The typed header of the records: flag 0, words 1, 0, 0.
inline Bytes TypedHeader() {
  Bytes header(kTypedHeaderSize, 0);
  header[1] = 1;
  return header;
}

// `value`'s low `size` bytes at `at`, little-endian.
inline void Put(Bytes* record, size_t at, uint32_t value, size_t size = 4) {
  for (size_t i = 0; i < size; ++i) (*record)[at + i] = static_cast<unsigned char>(value >> (8 * i));
}
inline Bytes With(Bytes record, size_t at, uint32_t value, size_t size = 4) {
  Put(&record, at, value, size);
  return record;
}
inline uint32_t Get(const Bytes& record, size_t at, size_t size = 4) {
  uint32_t value = 0;
  for (size_t i = size; i > 0; --i) value = (value << 8) | record[at + i - 1];
  return value;
}

// Bytes per row of bits, padded to 4.
inline ULONG Stride(LONG width, WORD bitCount) {
  return static_cast<ULONG>((static_cast<ULONGLONG>(width) * bitCount + 31) / 32 * 4);
}

// biSize 40 and one plane; biSizeImage stride x height.
inline BITMAPINFOHEADER InfoHeader(LONG width, LONG height, WORD bitCount,
                                   DWORD compression = BI_RGB, DWORD clrUsed = 0) {
  BITMAPINFOHEADER h = {};
  h.biSize = sizeof h;
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = bitCount;
  h.biCompression = compression;
  h.biSizeImage = Stride(width, bitCount) * static_cast<ULONG>(height);
  h.biClrUsed = clrUsed;
  return h;
}

// The table size is table's.
inline Bytes MakeBitmapRecord(const BITMAPINFOHEADER& header, const Bytes& table,
                              const Bytes& bits) {
  Bytes record = TypedHeader();
  record.resize(kTableAt);
  Put(&record, kTableSizeAt, static_cast<uint32_t>(table.size()));
  const auto* h = reinterpret_cast<const unsigned char*>(&header);
  std::copy(h, h + sizeof header, record.begin() + kInfoAt);
  record.insert(record.end(), table.begin(), table.end());
  record.insert(record.end(), bits.begin(), bits.end());
  return record;
}

// No bitmap: table size 0, a header of biSize 40 and nothing else.
inline Bytes EmptyBitmapRecord() {
  BITMAPINFOHEADER h = {};
  h.biSize = sizeof h;
  return MakeBitmapRecord(h, {}, {});
}

// An icon record up to its bitmap records: header, present 1, fIcon and the
// hot spot.
inline Bytes IconRecordHead(uint32_t fIcon, uint32_t xHotspot, uint32_t yHotspot) {
  Bytes record = TypedHeader();
  record.push_back(1);
  for (uint32_t value : {fIcon, xHotspot, yHotspot}) {
    record.resize(record.size() + 4);
    Put(&record, record.size() - 4, value);
  }
  return record;
}

inline Bytes Join(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
