// The window loop's frame pacing without vsync: quick frames wait out the rest of their
// frame, a slow frame is made up by the next one, and a loop far behind does not race.
#include <gtest/gtest.h>

#include "engine/core/FramePacer.h"

namespace {

// Runs frames of the given costs (seconds) at 60 per second; returns the clock at the end.
double run(eng::FramePacer& pacer, std::initializer_list<double> costs, double clock = 0.0) {
  for (double cost : costs) {
    clock += cost;
    clock += pacer.waitAfterFrame(clock, 60);
  }
  return clock;
}

TEST(FramePacer, QuickFramesAreHeldToTheRateAndASlowOneIsMadeUpByTheNext) {
  eng::FramePacer quick;
  // The first frame's period starts when it ends.
  EXPECT_NEAR(run(quick, {0.005, 0.005, 0.005, 0.005, 0.005, 0.005}), 0.005 + 6.0 / 60.0, 1e-9);
  // Frames around the period average out to it: 20 ms then 13 ms take two periods, not 20 + 16.7.
  eng::FramePacer mixed;
  EXPECT_NEAR(run(mixed, {0.010, 0.020, 0.013, 0.020, 0.013}), 0.010 + 5.0 / 60.0, 1e-6);
}

TEST(FramePacer, FarBehindItStartsAgainInsteadOfRacing) {
  eng::FramePacer pacer;
  const double afterStall = run(pacer, {0.005, 0.5});  // a stall of half a second
  // The frames after the stall are paced again at once, not run back to back to catch up.
  EXPECT_NEAR(pacer.waitAfterFrame(afterStall + 0.005, 60), 1.0 / 60.0 - 0.005, 1e-9);
  EXPECT_EQ(pacer.waitAfterFrame(1.0, 0), 0.0) << "no rate asked for, no wait";
}

}  // namespace
