// Leaves and splits, the pocket boost's window, and the watchdog that keeps a throw from hanging.
#include <gtest/gtest.h>

#include "alley/Leave.h"
#include "alley/PocketBoost.h"
#include "alley/ThrowWatchdog.h"

using namespace eng::phys;
using namespace alley;

namespace {
// Pins by bowling number (1..10).
PinMask pins(std::initializer_list<int> numbers) {
  PinMask m = 0;
  // Pin n is bit n - 1, so pins 7 and 10 give 64 + 512 = 576. A number below 1 would make the
  // shift invalid.
  for (int n : numbers) m |= static_cast<PinMask>(1u << (n - 1));
  return m;
}
}  // namespace

TEST(Leave, NamesAndSplits) {
  struct Case {
    PinMask standing;
    const char* name;
    bool split;
  };
  // Names list the standing pins in rising order. Pins side by side, such as 5-6, count as a
  // split, while 2-8, one behind the other, does not.
  const Case cases[] = {
      {0, "", false},
      {pins({10}), "10", false},
      {pins({7, 10}), "7-10", true},
      {pins({3, 10}), "3-10", true},
      {pins({5, 6}), "5-6", true},
      {pins({4, 6, 7, 10}), "4-6-7-10", true},
      {pins({2, 8}), "2-8", false},
      {pins({2, 4, 5, 8}), "2-4-5-8", false},
      {pins({3, 6, 10}), "3-6-10", false},
      {pins({1, 7, 10}), "1-7-10", false},  // head pin standing: never a split
  };
  for (const Case& c : cases) {
    EXPECT_EQ(leaveName(c.standing), c.name);
    EXPECT_EQ(isSplit(c.standing), c.split) << c.name;
  }
}

// The sign of the offset does not matter. The window opens somewhere above 0.4 and closes before
// 1.6.
TEST(PocketBoost, WindowIsOpenOnlyInThePocketOfAFreshRack) {
  EXPECT_TRUE(pocketBoostApplies(0, 1.0f));
  EXPECT_TRUE(pocketBoostApplies(0, -1.0f));
  EXPECT_FALSE(pocketBoostApplies(0, 0.2f));
  EXPECT_FALSE(pocketBoostApplies(0, 1.6f));
  EXPECT_FALSE(pocketBoostApplies(0, 0.4f));
  EXPECT_FALSE(pocketBoostApplies(3, 1.0f));
}

TEST(ThrowWatchdog, ClosesABallAtRestOutOfBoundsOrTooLong) {
  // The default rules are used, so the times and speeds below have to be revisited if those
  // defaults change.
  ThrowWatchdogRules rules;
  ThrowWatchdog dog(rules);
  dog.start();
  const glm::vec3 onLane(0.0f, 1.0f, 50.0f);
  EXPECT_EQ(dog.update(2.0f, onLane, {0.0f, 0.0f, 0.1f}), ThrowWatchdog::Verdict::Running);
  EXPECT_EQ(dog.update(0.5f, onLane, {0.0f, 0.0f, 5.0f}), ThrowWatchdog::Verdict::Running) << "moving again resets";
  // The moving update cleared the first 2 seconds of rest. Without that, 2.0 + 2.9 would already
  // have closed the throw; now only the next 0.2, making 3.1, does.
  EXPECT_EQ(dog.update(2.9f, onLane, {}), ThrowWatchdog::Verdict::Running);
  EXPECT_EQ(dog.update(0.2f, onLane, {}), ThrowWatchdog::Verdict::AtRest);
  EXPECT_EQ(dog.update(0.1f, onLane, {0.0f, 0.0f, 50.0f}), ThrowWatchdog::Verdict::AtRest) << "a verdict sticks";

  // Since a verdict sticks, start() is needed before the watchdog can judge another throw.
  dog.start();
  EXPECT_EQ(dog.update(0.1f, {0.0f, -30.0f, 50.0f}, {0.0f, -50.0f, 0.0f}), ThrowWatchdog::Verdict::LeftAlley);

  dog.start();
  ThrowWatchdog::Verdict v = ThrowWatchdog::Verdict::Running;
  // A speed of 1 is too fast to count as rest, so only the time limit can end this. The loop stops
  // after 2000 x 0.05 = 100 seconds, so a missing limit fails the test instead of hanging it.
  for (int i = 0; i < 2000 && v == ThrowWatchdog::Verdict::Running; ++i) v = dog.update(0.05f, onLane, {0.0f, 0.0f, 1.0f});
  EXPECT_EQ(v, ThrowWatchdog::Verdict::TooLong);
}
