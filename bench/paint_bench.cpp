// The cost of repainting a 500-row list view through a flicker-free layer,
// against the same list view painting directly. Checks first that the
// flicker-free list shows no intermediate frame and the direct list does;
// then alternates whole repaints of the two lists and prints the median time
// of each and, as its last line, their ratio.
//
//   paint_bench.exe [rounds]   (200 by default)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchSupport.h"
#include "ListPaintPair.h"

namespace {

const int kWarmUpRounds = 10;

double TimeRepaint(ListPaintPair& pair, ListPaintPair::Which which) {
  const double start = Now();
  pair.Repaint(which);
  return (Now() - start) * 1e3;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
  if (rounds <= 0) {
    std::fprintf(stderr, "usage: paint_bench.exe [rounds]\n");
    return 2;
  }
  ListPaintPair pair;
  if (!pair.ok()) {
    std::fprintf(stderr, "could not create the list views\n");
    return 1;
  }
  PumpPending();

  const FrameCheckResult flickerFree = pair.CheckFrames(ListPaintPair::kFlickerFree);
  const FrameCheckResult direct = pair.CheckFrames(ListPaintPair::kDirect);
  std::printf("frame check: flicker-free %d intermediate of %d readings, direct %d of %d\n",
              flickerFree.intermediate, flickerFree.readings, direct.intermediate,
              direct.readings);
  const std::string problems = FrameCheckProblems(flickerFree, direct);
  if (!problems.empty()) {
    std::fprintf(stderr, "frame check failed: %s\n", problems.c_str());
    return 1;
  }

  for (int i = 0; i < kWarmUpRounds; ++i) {
    TimeRepaint(pair, ListPaintPair::kFlickerFree);
    TimeRepaint(pair, ListPaintPair::kDirect);
  }
  std::vector<double> flickerFreeTimes, directTimes;
  for (int i = 0; i < rounds; ++i) {
    flickerFreeTimes.push_back(TimeRepaint(pair, ListPaintPair::kFlickerFree));
    directTimes.push_back(TimeRepaint(pair, ListPaintPair::kDirect));
    PumpPending();
  }
  const double flickerFreeMedian = Median(flickerFreeTimes);
  const double directMedian = Median(directTimes);
  std::printf("%d repaints of each 600 x 400 list view, 500 rows\n", rounds);
  std::printf("flicker-free: %.3f ms per repaint (median)\n", flickerFreeMedian);
  std::printf("direct:       %.3f ms per repaint (median)\n", directMedian);
  std::printf("ratio flicker-free / direct: %.2f\n", flickerFreeMedian / directMedian);
  return 0;
}
