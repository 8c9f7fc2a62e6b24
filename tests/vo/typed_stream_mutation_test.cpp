// The typed reader over damaged records: every prefix of a record and
// seeded mutations of it, each in a guarded exact-size block. What the reader
// gives is compared with a model of the format: each value its bytes (in the
// order the flag says), the first value cut short an end-of-stream
// exception, ReadBytes never one.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "GuardedStream.h"
#include "Mutator.h"
#include "Scratch.h"
#include "vo/stream/CvoInStream.h"
#include "vo/stream/CvoStreamException.h"

namespace {

using Events = std::vector<std::string>;

// The record: a header, then bool, unsigned char, long, eight unsigned
// longs, 16 raw bytes and a long (71 bytes).
constexpr size_t kRecordSize = 13 + 1 + 1 + 4 + 8 * 4 + 16 + 4;
constexpr unsigned char kUntouched = 0xCC;

std::string Hex(unsigned long value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08lX", value);
  return text;
}

// What a correct reader gives for `bytes`.
Events Model(const Bytes& bytes) {
  Events events;
  size_t at = 0;
  const bool reversed = !bytes.empty() && bytes[0] != 0;
  // The value of the next n bytes, or false at the end.
  auto take = [&](size_t n, unsigned long* value) {
    if (bytes.size() - at < n) return false;
    *value = 0;
    for (size_t i = 0; i < n; ++i) {
      const unsigned long b = bytes[at + (reversed ? i : n - 1 - i)];
      *value = (*value << 8) | b;
    }
    at += n;
    return true;
  };
  unsigned long v = 0;
  if (bytes.size() < 13) return {"header: end"};
  take(1, &v);
  std::string header = "header " + Hex(v);
  for (int i = 0; i < 3; ++i) {
    take(4, &v);
    header += " " + Hex(v);
  }
  events.push_back(header);
  struct Step {
    const char* name;
    size_t size;
  };
  const Step before[] = {{"bool", 1}, {"byte", 1}, {"long", 4}, {"ulong", 4}, {"ulong", 4},
                         {"ulong", 4}, {"ulong", 4}, {"ulong", 4}, {"ulong", 4}, {"ulong", 4},
                         {"ulong", 4}};
  for (const Step& step : before) {
    if (!take(step.size, &v)) return events.push_back(std::string(step.name) + ": end"), events;
    if (std::string(step.name) == "bool") v = v != 0;
    events.push_back(std::string(step.name) + " " + Hex(v));
  }
  Bytes raw(16, kUntouched);
  const size_t n = std::min<size_t>(16, bytes.size() - at);
  std::copy(bytes.begin() + at, bytes.begin() + at + n, raw.begin());
  at += n;
  events.push_back("bytes " + Printable(AsString(raw)));
  if (!take(4, &v)) return events.push_back("long: end"), events;
  events.push_back("long " + Hex(v));
  return events;
}

// What the reader gives over `stream`.
Events Read(IvoStream* stream) {
  Events events;
  const char* step = "header";
  try {
    CvoInStream in(stream);
    events.push_back("header " + Hex(in.byteOrderFlag()) + " " + Hex(in.headerWord1()) + " " +
                     Hex(in.headerWord2()) + " " + Hex(in.headerWord3()));
    step = "bool";
    bool b = false;
    in >> b;
    events.push_back("bool " + Hex(b));
    step = "byte";
    unsigned char c = 0;
    in >> c;
    events.push_back("byte " + Hex(c));
    step = "long";
    long l = 0;
    in >> l;
    events.push_back("long " + Hex(static_cast<unsigned long>(l)));
    step = "ulong";
    for (int i = 0; i < 8; ++i) {
      unsigned long ul = 0;
      in >> ul;
      events.push_back("ulong " + Hex(ul));
    }
    step = "bytes";
    Bytes raw(16, kUntouched);
    in.ReadBytes(raw.data(), 16);
    events.push_back("bytes " + Printable(AsString(raw)));
    step = "long";
    in >> l;
    events.push_back("long " + Hex(static_cast<unsigned long>(l)));
  } catch (const CvoEndOfStreamException&) {
    events.push_back(std::string(step) + ": end");
  } catch (const CvoStreamException&) {
    events.push_back(std::string(step) + ": stream exception");
  } catch (...) {
    events.push_back(std::string(step) + ": other exception");
  }
  return events;
}

// A well-formed record with random contents and the flag given.
Bytes RandomRecord(Mutator& m, unsigned char flag) {
  Bytes bytes(kRecordSize);
  for (unsigned char& b : bytes) b = static_cast<unsigned char>(m.Below(256));
  bytes[0] = flag;
  bytes[13] = static_cast<unsigned char>(m.Below(2));
  return bytes;
}

std::string Join(const Events& events) {
  std::string text;
  for (const std::string& e : events) text += "\n  " + e;
  return text;
}

// False (and one failure) when the reader and the model differ.
bool Check(const Bytes& input, IvoStream* stream) {
  const Events expected = Model(input);
  const Events got = Read(stream);
  if (expected == got) return true;
  ADD_FAILURE() << "input (" << input.size() << " bytes): " << Printable(AsString(input))
                << "\nexpected:" << Join(expected) << "\ngot:" << Join(got);
  return false;
}

constexpr uint32_t kSeed = 20261227;

std::string SeedText(const Mutator& m) { return "VO_TEST_SEED=" + std::to_string(m.seed()); }

TEST(TypedStreamMutation, PrefixesAndMutationsReadAsTheFormatSays) {
  Mutator m(Mutator::SeedFromEnvironment(kSeed));
  SCOPED_TRACE(SeedText(m));
  for (unsigned char flag : {0, 1}) {
    const Bytes record = RandomRecord(m, flag);
    for (size_t n = 0; n <= record.size(); ++n) {
      const Bytes prefix(record.begin(), record.begin() + n);
      GuardedStream s(prefix);
      if (!Check(prefix, s.get())) return;
    }
  }
  for (int i = 0; i < 4000; ++i) {
    const Bytes record = RandomRecord(m, static_cast<unsigned char>(m.Below(2)));
    Bytes input = AsBytes(m.Mutate(AsString(record)));
    // A random flag, and random bytes appended.
    if (!input.empty() && m.Below(4) == 0) input[0] = static_cast<unsigned char>(m.Below(256));
    if (m.Below(4) == 0) {
      for (uint32_t n = 1 + m.Below(8); n > 0; --n)
        input.push_back(static_cast<unsigned char>(m.Below(256)));
    }
    GuardedStream s(input);
    if (!Check(input, s.get())) return;
  }
}

TEST(TypedStreamMutation, PrefixesReadTheSameThroughAFile) {
  Mutator m(Mutator::SeedFromEnvironment(kSeed));
  SCOPED_TRACE(SeedText(m));
  ScratchFolder folder;
  const std::string path = folder.file("record.bin");
  const Bytes record = RandomRecord(m, 0);
  for (size_t n = 0; n <= record.size(); ++n) {
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(record.data()), n);
    }
    IvoStream* file = CreateFileStream(path, false, true, false);
    ASSERT_NE(nullptr, file);
    const bool same = Check(Bytes(record.begin(), record.begin() + n), file);
    file->Release();
    if (!same) return;
  }
}

}  // namespace
