// The submission limit per address on a clock the test turns: a minute's worth at once, then
// one more every 60 / N seconds, each address on its own.
#include <gtest/gtest.h>

#include "server/RateLimiter.h"

using zkserver::RateLimiter;
using namespace std::chrono_literals;

TEST(ServerRateLimiter, AMinutesWorthAtOnceThenRefillsSteadilyPerAddress) {
  RateLimiter limiter(6);  // one every 10 s
  const auto t0 = RateLimiter::Clock::time_point{} + 1h;
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(limiter.allow("10.0.0.1", t0)) << i;
  EXPECT_FALSE(limiter.allow("10.0.0.1", t0));
  EXPECT_TRUE(limiter.allow("10.0.0.2", t0));  // another address is not held back

  EXPECT_FALSE(limiter.allow("10.0.0.1", t0 + 9s));
  EXPECT_TRUE(limiter.allow("10.0.0.1", t0 + 10s));
  EXPECT_FALSE(limiter.allow("10.0.0.1", t0 + 11s));

  // A long pause fills the bucket to a minute's worth and no further.
  const auto later = t0 + 1h;
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(limiter.allow("10.0.0.1", later)) << i;
  EXPECT_FALSE(limiter.allow("10.0.0.1", later));
}

TEST(ServerRateLimiter, ZeroLetsEverythingThrough) {
  RateLimiter limiter(0);
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(limiter.allow("10.0.0.1"));
}
