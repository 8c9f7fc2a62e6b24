// The memory stream (heap mode) against memcpy: 16 MiB in 64 KiB blocks
// written into and read out of a stream that already has the size, and 2^20
// unsigned longs through the typed streams against one real memcpy call of
// 4 bytes per value. Medians of alternating repetitions after warm-up; the
// last line gives each stream throughput over its baseline's.
//
//   stream_bench.exe [repetitions, 21 by default]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "BenchSupport.h"
#include "vo/stream/CvoInStream.h"
#include "vo/stream/CvoOutStream.h"
#include "vo/stream/StreamFactory.h"

namespace {

constexpr ULONG kTotal = 16 << 20;
constexpr ULONG kBlock = 64 << 10;
constexpr ULONG kValues = 1 << 20;

// The size of one value, hidden from the optimizer: every baseline copy is a
// real call of the library's memcpy, as the stream's is.
volatile size_t g_valueSize = sizeof(unsigned long);

void Rewind(IvoStream* s) {
  LARGE_INTEGER zero = {};
  s->Seek(zero, 0, nullptr);
}

IvoStream* StreamOfSize(ULONG size) {
  IvoStream* s = CreateMemoryStream(false);
  ULARGE_INTEGER n;
  n.QuadPart = size;
  if (FAILED(s->SetSize(n))) {
    std::printf("cannot make a stream of %lu bytes\n", size);
    std::exit(1);
  }
  return s;
}

struct Pair {
  const char* name;
  double (*stream)();
  double (*baseline)();
  std::vector<double> streamTimes, baselineTimes;
};

// The shared data of the runs.
std::vector<unsigned char> g_block(kBlock);
std::vector<unsigned char> g_slices(kTotal);
std::vector<unsigned long> g_values(kValues);
std::vector<unsigned char> g_packed(kValues * sizeof(unsigned long));
IvoStream* g_blocks = nullptr;
IvoStream* g_typed = nullptr;
volatile unsigned long g_sink = 0;

template <class F>
double Time(F f) {
  const double start = Now();
  f();
  return Now() - start;
}

double BlockWrite() {
  return Time([] {
    Rewind(g_blocks);
    ULONG n = 0;
    for (ULONG at = 0; at < kTotal; at += kBlock) g_blocks->Write(g_block.data(), kBlock, &n);
  });
}
double BlockWriteBaseline() {
  return Time([] {
    for (ULONG at = 0; at < kTotal; at += kBlock)
      std::memcpy(g_slices.data() + at, g_block.data(), kBlock);
  });
}
double BlockRead() {
  return Time([] {
    Rewind(g_blocks);
    ULONG n = 0;
    for (ULONG at = 0; at < kTotal; at += kBlock) g_blocks->Read(g_block.data(), kBlock, &n);
  });
}
double BlockReadBaseline() {
  return Time([] {
    for (ULONG at = 0; at < kTotal; at += kBlock)
      std::memcpy(g_block.data(), g_slices.data() + at, kBlock);
  });
}

double TypedWrite() {
  Rewind(g_typed);
  CvoOutStream out(g_typed);
  return Time([&] {
    for (unsigned long v : g_values) out << v;
  });
}
double TypedWriteBaseline() {
  const size_t size = g_valueSize;
  return Time([&] {
    unsigned char* to = g_packed.data();
    for (const unsigned long& v : g_values) {
      std::memcpy(to, &v, size);
      to += size;
    }
  });
}
double TypedRead() {
  Rewind(g_typed);
  CvoInStream in(g_typed);
  return Time([&] {
    unsigned long sum = 0;
    for (ULONG i = 0; i < kValues; ++i) {
      unsigned long v;
      in >> v;
      sum += v;
    }
    g_sink = sum;
  });
}
double TypedReadBaseline() {
  const size_t size = g_valueSize;
  return Time([&] {
    const unsigned char* from = g_packed.data();
    unsigned long sum = 0;
    for (ULONG i = 0; i < kValues; ++i) {
      unsigned long v;
      std::memcpy(&v, from, size);
      from += size;
      sum += v;
    }
    g_sink = sum;
  });
}

}  // namespace

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
  for (ULONG i = 0; i < kBlock; ++i) g_block[i] = static_cast<unsigned char>(i * 7);
  for (ULONG i = 0; i < kValues; ++i) g_values[i] = i * 2654435761UL;
  g_blocks = StreamOfSize(kTotal);
  g_typed = StreamOfSize(13 + kValues * sizeof(unsigned long));

  Pair pairs[] = {
      {"block write", BlockWrite, BlockWriteBaseline, {}, {}},
      {"block read", BlockRead, BlockReadBaseline, {}, {}},
      {"typed write", TypedWrite, TypedWriteBaseline, {}, {}},
      {"typed read", TypedRead, TypedReadBaseline, {}, {}},
  };
  const int warmUp = 3;
  for (int r = 0; r < warmUp + repetitions; ++r) {
    for (Pair& p : pairs) {
      // Alternate which of the two runs first.
      double s, b;
      if (r % 2 == 0) {
        s = p.stream();
        b = p.baseline();
      } else {
        b = p.baseline();
        s = p.stream();
      }
      if (r >= warmUp) {
        p.streamTimes.push_back(s);
        p.baselineTimes.push_back(b);
      }
    }
  }

  std::vector<double> growth;
  for (int r = 0; r < repetitions; ++r) {
    IvoStream* empty = CreateMemoryStream(false);
    growth.push_back(Time([&] {
      ULONG n = 0;
      for (ULONG at = 0; at < kTotal; at += kBlock) empty->Write(g_block.data(), kBlock, &n);
    }));
    empty->Release();
  }

  double ratios[4];
  for (int i = 0; i < 4; ++i) {
    const double s = Median(pairs[i].streamTimes);
    const double b = Median(pairs[i].baselineTimes);
    ratios[i] = b / s;
    std::printf("%-12s stream %8.3f ms, memcpy %8.3f ms\n", pairs[i].name, s * 1e3, b * 1e3);
  }
  std::printf("block write into an empty stream (growth included): %.3f ms\n",
              Median(growth) * 1e3);
  std::printf("ratios: block write %.2f, block read %.2f, typed write %.2f, typed read %.2f\n",
              ratios[0], ratios[1], ratios[2], ratios[3]);
  g_blocks->Release();
  g_typed->Release();
  return 0;
}
