// Bitmap and icon records damaged by a seeded mutator, each loaded from an
// exact-size guarded block into an object that owns a bitmap or an icon:
// every load succeeds or throws one of the two stream exceptions, and a
// failed one leaves the object as it was. Damage confined to pixels and
// colour-table entries always loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BitmapRecord.h"
#include "GdiRecordSupport.h"
#include "Mutator.h"

namespace {

struct Input {
  std::string name;
  Bytes record;
  bool icon;
  std::vector<size_t> bitmapsAt;  // where its bitmap records start
};

size_t BitmapRecordLength(const Bytes& bytes, size_t at) {
  return kTableAt + Get(bytes, at + kTableSizeAt) + Get(bytes, at + kBiSizeImageAt);
}

Bytes SavedIcon(HICON icon) { return Saved(CvoIcon(icon, true)); }

std::vector<Input> Inputs() {
  std::vector<Input> inputs;
  for (const BitmapSource& source : BitmapSources())
    inputs.push_back({source.name, Saved(CvoBitmap(source.make(), true)), false, {0}});
  for (const HandBuiltRecord& built : HandBuiltRecords())
    inputs.push_back({built.name, built.record, false, {0}});
  inputs.push_back({"the empty record", EmptyBitmapRecord(), false, {0}});
  for (const auto& icon : {std::make_pair("cursor", SavedIcon(MakeCursor())),
                           std::make_pair("monochrome icon", SavedIcon(MakeMonochromeIcon()))}) {
    const size_t colourAt = 26 + BitmapRecordLength(icon.second, 26);
    inputs.push_back({icon.first, icon.second, true, {26, colourAt}});
  }
  return inputs;
}

// A value for a field: random, or one near an edge.
uint32_t FieldValue(Mutator& m, const Bytes& record, size_t at, size_t size) {
  const uint32_t old = Get(record, at, size);
  switch (m.Below(6)) {
    case 0: return 0;
    case 1: return 0xFFFFFFFF;
    case 2: return 0x80000000u >> m.Below(32);
    case 3: return old + 1;
    case 4: return old - 1;
    default: return m.Below(0xFFFFFFFF);
  }
}

Bytes Mutate(Mutator& m, const Input& input) {
  Bytes bytes = input.record;
  switch (m.Below(5)) {
    case 0:  // bits flipped anywhere
      for (uint32_t n = 1 + m.Below(4); n > 0; --n)
        bytes[m.Below(static_cast<uint32_t>(bytes.size()))] ^= static_cast<unsigned char>(1 << m.Below(8));
      break;
    case 1: {  // a field of one of its bitmap records
      const size_t base = input.bitmapsAt[m.Below(static_cast<uint32_t>(input.bitmapsAt.size()))];
      const RecordField& field = RecordFields()[m.Below(static_cast<uint32_t>(RecordFields().size()))];
      Put(&bytes, base + field.at, FieldValue(m, bytes, base + field.at, field.size), field.size);
      break;
    }
    case 2:  // cut
      bytes.resize(m.Below(static_cast<uint32_t>(bytes.size())));
      break;
    case 3:  // bytes appended
      for (uint32_t n = 1 + m.Below(16); n > 0; --n) bytes.push_back(static_cast<unsigned char>(m.Below(256)));
      break;
    default:
      if (input.icon && m.Below(2) == 0) {  // the icon's own fields: present, fIcon, the hot spot
        const size_t at[] = {13, 14, 18, 22};
        const size_t field = at[m.Below(4)];
        const size_t size = field == 13 ? 1 : 4;
        Put(&bytes, field, FieldValue(m, bytes, field, size), size);
      } else {
        bytes = AsBytes(m.Mutate(AsString(bytes)));
      }
      break;
  }
  return bytes;
}

// Where a bitmap record's pixels and colour-table entries lie (not its
// BI_BITFIELDS masks).
std::vector<size_t> HarmlessBytes(const Bytes& record) {
  std::vector<size_t> at;
  const size_t table = Get(record, kTableSizeAt);
  const size_t from = Get(record, kBiCompressionAt) == BI_BITFIELDS ? kTableAt + table : kTableAt;
  for (size_t i = from; i < record.size(); ++i) at.push_back(i);
  return at;
}

// Only the exact empty record stands for no bitmap, and only present 0 for
// no icon.
bool MayLoadNothing(const Input& input, const Bytes& bytes) {
  if (input.icon) return bytes.size() > 13 && bytes[13] == 0;
  const Bytes empty = EmptyBitmapRecord();
  return bytes.size() >= empty.size() &&
         std::equal(empty.begin() + kTableSizeAt, empty.end(), bytes.begin() + kTableSizeAt);
}

std::string Failure(const Mutator& m, int i, const Input& input, const Bytes& bytes) {
  return "VO_TEST_SEED=" + std::to_string(m.seed()) + ", input " + std::to_string(i) + " from " +
         input.name + " (" + std::to_string(bytes.size()) + " bytes): " + Printable(AsString(bytes));
}

constexpr uint32_t kSeed = 20261227;

TEST(GdiRecordMutation, DamagedRecordsLoadOrThrowAndLeaveTheObject) {
  const std::vector<Input> inputs = Inputs();
  Mutator m(Mutator::SeedFromEnvironment(kSeed));
  int counts[5] = {};
  for (int i = 0; i < 3000; ++i) {
    const Input& input = inputs[m.Below(static_cast<uint32_t>(inputs.size()))];
    const Bytes bytes = Mutate(m, input);
    Outcome outcome = Outcome::OtherException;
    const testing::AssertionResult kept =
        input.icon ? LoadIconIntoOwned(bytes, &outcome) : LoadIntoOwned(bytes, &outcome);
    ASSERT_TRUE(kept) << Failure(m, i, input, bytes);
    if (outcome == Outcome::LoadedNothing) {
      ASSERT_TRUE(MayLoadNothing(input, bytes)) << "loaded nothing: " << Failure(m, i, input, bytes);
    }
    ++counts[static_cast<int>(outcome)];
  }
  // Each kind of ending was reached.
  EXPECT_LT(0, counts[static_cast<int>(Outcome::Loaded)]);
  EXPECT_LT(0, counts[static_cast<int>(Outcome::EndOfStream)]);
  EXPECT_LT(0, counts[static_cast<int>(Outcome::Refused)]);
}

TEST(GdiRecordMutation, DamagedPixelsAndColoursStillLoad) {
  std::vector<Input> inputs;
  for (const Input& input : Inputs())
    if (!input.icon && input.record != EmptyBitmapRecord()) inputs.push_back(input);
  Mutator m(Mutator::SeedFromEnvironment(kSeed));
  for (int i = 0; i < 1000; ++i) {
    const Input& input = inputs[m.Below(static_cast<uint32_t>(inputs.size()))];
    const std::vector<size_t> harmless = HarmlessBytes(input.record);
    Bytes bytes = input.record;
    for (uint32_t n = 1 + m.Below(8); n > 0; --n)
      bytes[harmless[m.Below(static_cast<uint32_t>(harmless.size()))]] = static_cast<unsigned char>(m.Below(256));
    Outcome outcome = Outcome::OtherException;
    SIZE size = {};
    ASSERT_TRUE(LoadIntoOwned(bytes, &outcome, &size)) << Failure(m, i, input, bytes);
    ASSERT_EQ(Outcome::Loaded, outcome) << Failure(m, i, input, bytes);
    ASSERT_EQ(5, size.cx) << Failure(m, i, input, bytes);
    ASSERT_EQ(3, size.cy) << Failure(m, i, input, bytes);
  }
}

}  // namespace
