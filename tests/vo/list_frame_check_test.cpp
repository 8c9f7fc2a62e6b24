// The frame check of the paint benchmark, on its two 500-row list views: the
// flicker-free list never shows a frame between the old rows and the new,
// the directly painted one does (so the probe sees what a person would), and
// both end with the same pixels.
#include <gtest/gtest.h>

#include "ListPaintPair.h"
#include "Pump.h"

namespace {

TEST(ListFrameCheck, FlickerFreeListShowsNoIntermediateFrame) {
  ListPaintPair pair;
  ASSERT_TRUE(pair.ok());
  PumpPending();
  const FrameCheckResult flickerFree = pair.CheckFrames(ListPaintPair::kFlickerFree);
  const FrameCheckResult direct = pair.CheckFrames(ListPaintPair::kDirect);
  EXPECT_GT(flickerFree.readings, 0);
  EXPECT_EQ(0, flickerFree.intermediate);
  EXPECT_GE(direct.intermediate, 1);
  EXPECT_EQ("", FrameCheckProblems(flickerFree, direct));
}

}  // namespace
