// The core helpers the whole game leans on: random ranges and the damped-spring step.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/SmoothDamp.h"

using namespace eng;

TEST(Random, IntRangeIsHalfOpenAndFloatRangeClosed) {
  Random::seed(7);
  // Both flags must end up set, so a generator stuck on one value fails even though it stays in
  // range.
  bool sawLo = false, sawHi = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::range(1, 3);
    ASSERT_TRUE(v == 1 || v == 2);
    const float f = Random::range(-2.0f, 2.0f);
    ASSERT_GE(f, -2.0f);
    ASSERT_LE(f, 2.0f);
    sawLo |= v == 1;
    sawHi |= v == 2;
  }
  EXPECT_TRUE(sawLo && sawHi);
  // An empty range yields its low end.
  EXPECT_EQ(Random::range(5, 5), 5);
}

TEST(Random, SameSeedSameSequence) {
  Random::seed(42);
  const float a = Random::value();
  const int b = Random::range(0, 1000);
  // Reseeding rewinds the shared sequence, so the draws must repeat in the same order.
  Random::seed(42);
  EXPECT_EQ(a, Random::value());
  EXPECT_EQ(b, Random::range(0, 1000));
}

TEST(SmoothDamp, ConvergesWithoutOvershoot) {
  float v = 0.0f, vel = 0.0f;
  float prev = v;
  // 120 steps of 1/60 s make two seconds, over thirteen smoothing times; vel carries the speed
  // between steps.
  for (int i = 0; i < 120; ++i) {
    v = smoothDamp(v, 1.0f, vel, 0.15f, 1.0f / 60.0f);
    ASSERT_LE(v, 1.0f);
    ASSERT_GE(v, prev);
    prev = v;
  }
  EXPECT_NEAR(v, 1.0f, 1e-3f);
}

TEST(SmoothDamp, SpeedLimitAndZeroDeltaTime) {
  float vel = 0.0f;
  const float v = smoothDamp(0.0f, 100.0f, vel, 0.1f, 10.0f, 0.1f);
  EXPECT_LE(v, 1.0f + 1e-4f);  // at most maxSpeed * dt
  // Clears the speed left by the limited step, so the zero-time step starts from rest.
  vel = 0.0f;
  EXPECT_FLOAT_EQ(smoothDamp(0.5f, 1.0f, vel, 0.1f, 0.0f), 0.5f);
}

TEST(SmoothDamp, AngleTurnsTheShortWay) {
  EXPECT_FLOAT_EQ(deltaAngle(350.0f, 10.0f), 20.0f);
  EXPECT_FLOAT_EQ(deltaAngle(10.0f, 350.0f), -20.0f);
  // A half turn is equally short both ways; the positive one is chosen.
  EXPECT_FLOAT_EQ(deltaAngle(0.0f, 180.0f), 180.0f);
  float vel = 0.0f;
  // Turning 20 degrees forward aims at 370, so the angle rises from 350 instead of falling towards
  // 10.
  const float a = smoothDampAngle(350.0f, 10.0f, vel, 0.1f, kNoSpeedLimit, 0.05f);
  EXPECT_GT(a, 350.0f);
}
