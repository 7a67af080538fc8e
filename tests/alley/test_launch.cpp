// The launch from a swipe over the worked examples of the throw, and the roll step's spin and
// hold on the lane.
#include <gtest/gtest.h>

#include "alley/RollStep.h"
#include "alley/SwipeLaunch.h"

using namespace alley;

namespace {

// One worked example. The rows below fill it by position, so the field order matters. When thrown
// is false the velocity is not compared, but the spin still is.
struct LaunchCase {
  // Also becomes the test's name in gtest, so it may hold only letters, digits and underscores and
  // must be unique in the table.
  const char* what;
  Swipe swipe;
  glm::vec2 screen;
  float draw;
  bool thrown;
  glm::vec3 velocity;
  float spin;
};

// Test names and failure messages say which example it is.
void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.what; }

class LaunchFromSwipe : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(LaunchFromSwipe, GivesTheWorkedVelocityAndSpin) {
  const LaunchCase& c = GetParam();
  int draws = 0;
  // The draw is a callback that counts its calls, so the test controls its value and sees whether
  // it was used.
  const SwipeLaunch l = launchFromSwipe(c.swipe, c.screen, [&] {
    ++draws;
    return c.draw;
  });
  EXPECT_EQ(l.thrown, c.thrown);
  EXPECT_EQ(draws, c.thrown ? 1 : 0) << "the random draw is spent only on a throw";
  EXPECT_NEAR(l.hook.spin, c.spin, 1e-5f);
  if (!c.thrown) return;
  EXPECT_NEAR(l.velocity.x, c.velocity.x, 1e-4f);
  EXPECT_EQ(l.velocity.y, 0.0f);
  EXPECT_NEAR(l.velocity.z, c.velocity.z, 1e-4f);
}

// A 1000x1600 screen has a 500-pixel throw zone; a rise of 250 pixels in no time is
// (250 / 500 x 70 + 20) = 55 before the draw.
const glm::vec2 kScreen{1000.0f, 1600.0f};
// The last two fields are the lowest and highest x of the swipe, so dx must be zero or more to
// keep them in order.
Swipe straight(float rise, float seconds, float dx = 0.0f) {
  return {{500.0f, 100.0f}, {500.0f + dx, 100.0f + rise}, seconds, true, 500.0f, 500.0f + dx};
}
// A swipe from startX out to turnX and back to endX, rising 300 pixels in no time: 300 / 500 x 70
// + 20 = 62. The x range must cover all three points, because the turn is known only from that
// range.
Swipe hooked(float startX, float turnX, float endX) {
  Swipe s{{startX, 100.0f}, {endX, 400.0f}, 0.0f, true, std::min(startX, turnX), std::max(startX, turnX)};
  s.minX = std::min(s.minX, endX);
  s.maxX = std::max(s.maxX, endX);
  return s;
}

// Sideways speed is the aim's offset / 40: a turn at 300 from a start at 500 gives -5. Spin is the
// way back from the turn / 50: 300 to 400 gives 2, and 800 to 600 gives -4. Forward speed stays
// within 30 to 70.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, LaunchFromSwipe,
    ::testing::Values(
        LaunchCase{"SecondLongSwipeIsTheSlowestBall", straight(250.0f, 1.0f), kScreen, 1.0f, true, {0, 0, 30}, 0},
        LaunchCase{"LongerThanASecondToo", straight(250.0f, 2.5f), kScreen, 0.8f, true, {0, 0, 30}, 0},
        LaunchCase{"InstantSwipeTimesTheDraw", straight(250.0f, 0.0f), kScreen, 0.9f, true, {0, 0, 49.5f}, 0},
        LaunchCase{"FastestIsCappedAt70", straight(900.0f, 0.0f), {1000.0f, 3200.0f}, 1.0f, true, {0, 0, 70}, 0},
        LaunchCase{"HalfASecondHalvesTheDraw", straight(250.0f, 0.5f), kScreen, 1.0f, true, {0, 0, 30}, 0},
        LaunchCase{"OffsetGivesTheDirection", straight(250.0f, 0.0f, 100.0f), kScreen, 1.0f, true, {2.5f, 0, 55}, 0},
        LaunchCase{"HookLeftAimsAtItsTurnAndSpinsRight", hooked(500.0f, 300.0f, 400.0f), kScreen, 1.0f, true,
                   {-5.0f, 0, 62}, 2.0f},
        LaunchCase{"HookRightSpinsLeft", hooked(500.0f, 800.0f, 600.0f), kScreen, 1.0f, true, {7.5f, 0, 62}, -4.0f},
        LaunchCase{"NineteenPixelsDoNotThrow", straight(19.0f, 0.0f), kScreen, 1.0f, false, {}, 0},
        LaunchCase{"EndingAboveTheScreenDoesNotThrow", straight(1600.0f, 0.0f), kScreen, 1.0f, false, {}, 0},
        LaunchCase{"HookedThrowsThatFailKeepTheirSpin", [] {
                     Swipe s = hooked(500.0f, 300.0f, 400.0f);
                     // A 10-pixel rise is too short to throw, but the x path is unchanged, so the
                     // spin of 2 remains.
                     s.end.y = s.start.y + 10.0f;
                     return s;
                   }(), kScreen, 1.0f, false, {}, 2.0f}),
    [](const ::testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.what); });

TEST(LaunchFromSwipe, WithoutTheHookTheEndIsTheAimAndThereIsNoSpin) {
  Swipe s = hooked(500.0f, 300.0f, 400.0f);
  // With the hook off the turn at 300 is ignored: (400 - 500) / 40 = -2.5.
  s.hook = false;
  const SwipeLaunch l = launchFromSwipe(s, kScreen, [] { return 1.0f; });
  EXPECT_FLOAT_EQ(l.velocity.x, -2.5f);
  EXPECT_EQ(l.hook.spin, 0.0f);
}

TEST(RollStep, SpinPushesSidewaysAndTheLaneHoldsTheBallUntilTheEnd) {
  const BallRoll flying{{1.0f, 1.6f, 20.0f}, {0.5f, 3.0f, 60.0f}};
  // Spin 2 over 0.01 s adds 0.02 to the sideways speed of 0.5. Only the height of the position
  // changes, so moving the ball along is not this step's work.
  const BallRoll held = rollStep(flying, {0.01f, 2.0f, false});
  EXPECT_FLOAT_EQ(held.velocity.x, 0.52f);
  EXPECT_EQ(held.velocity.z, 60.0f);
  EXPECT_EQ(held.position, glm::vec3(1.0f, kBallMaxHeight, 20.0f));
  const BallRoll free = rollStep(flying, {0.01f, 0.0f, true});
  EXPECT_EQ(free.position, flying.position);
  EXPECT_EQ(free.velocity, flying.velocity);
}

}  // namespace
