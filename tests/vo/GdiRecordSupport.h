// Shared by the tests of the bitmap and icon records: the source bitmaps and
// icons, their records, and Save and Load through a memory stream.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "BitmapRecord.h"
#include "ClientPixels.h"
#include "vo/window/GdiObjects.h"

// A 5 x 3 bitmap of one format, and its record as Wine's GetDIBits gives it.
struct BitmapSource {
  const char* name;
  std::function<HBITMAP()> make;  // the caller deletes it
  WORD bitCount;                  // as the record has it
  DWORD compression;
  ULONG tableSize;
  ULONG sizeImage;
  size_t length;
};
const std::vector<BitmapSource>& BitmapSources();

// Records that no Save here writes (Wine reports every 16- and 32-bit bitmap
// as BI_BITFIELDS), and the pixels they hold, bottom row first.
struct HandBuiltRecord {
  const char* name;
  Bytes record;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, bottom row first
};
const std::vector<HandBuiltRecord>& HandBuiltRecords();

// A bitmap's pixels, bottom row first (the record's order).
std::vector<uint32_t> BottomUp(const ClientPixels& pixels);

// A 16 x 16 cursor, hot spot (3, 4), with a 1-bit mask and a
// screen-compatible colour bitmap.
HICON MakeCursor();
// A 16 x 16 icon without a colour bitmap (its mask is 16 x 32).
HICON MakeMonochromeIcon();

// What Save wrote into a memory stream.
Bytes Saved(const CvoBitmap& bitmap);
Bytes Saved(const CvoIcon& icon);

// How a Load ended. LoadedNothing: it returned and the object kept what it
// held (the empty bitmap record, the record of no icon).
enum class Outcome { Loaded, LoadedNothing, EndOfStream, Refused, OtherException };
const char* Name(Outcome outcome);
inline std::ostream& operator<<(std::ostream& out, Outcome outcome) {
  return out << Name(outcome);
}

// Loads `record` from an exact-size guarded block into an object that owns
// a placeholder bitmap (an icon for the icon's) and sets `outcome`. Fails
// when anything but the two stream exceptions came out, or when the object
// broke the rule: after a failed load, or one that loaded nothing, it still
// holds and owns the placeholder; after any other it holds a new bitmap (its
// size in `loadedSize`) and the placeholder is gone.
testing::AssertionResult LoadIntoOwned(const Bytes& record, Outcome* outcome,
                                       SIZE* loadedSize = nullptr);
testing::AssertionResult LoadIconIntoOwned(const Bytes& record, Outcome* outcome);
// The same, and the outcome must be `expected`.
testing::AssertionResult LoadsInto(const Bytes& record, Outcome expected);
testing::AssertionResult LoadsIconInto(const Bytes& record, Outcome expected);

// Whether GetIconInfo still reads the icon (it fails on a destroyed one).
bool IconWorks(HICON icon);

// A bitmap that a test owns: a 2 x 2 screen-compatible one.
HBITMAP MakePlaceholder();

