// The throw's transitions: which are taken from which stage, and what each leaves behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Scripts/game/ThrowFlags.h"

namespace {

using Stage = ThrowFlags::Stage;

// A throw brought to each stage the way play brings it there.
ThrowFlags at(Stage s) {
  ThrowFlags f;
  // Waiting needs no call, being the state of a new object. AtEnd goes through Release first,
  // because ReachEnd is refused from any stage but Rolling.
  if (s == Stage::Armed) f.ArmTap();
  if (s == Stage::Rolling || s == Stage::AtEnd) f.Release();
  if (s == Stage::AtEnd) f.ReachEnd();
  return f;
}

TEST(ThrowFlags, EachTransitionIsTakenOnlyFromItsStages) {
  // The returned bool and the stage are checked apart, since a transition can be taken without
  // changing the stage: arming a tap while the ball rolls returns true and leaves it Rolling.
  struct Transition {
    const char* name;
    std::function<bool(ThrowFlags&)> take;
    // Taken from Waiting, Armed, Rolling, AtEnd.
    bool from[4];
    // The stage after it, where taken.
    Stage to[4];
  };
  using S = Stage;
  // ClearThrow is wrapped in a lambda that returns true, so that it fits the table's bool
  // signature and counts as taken from every stage.
  const Transition table[] = {
      {"arm a tap", &ThrowFlags::ArmTap, {true, true, true, true}, {S::Armed, S::Armed, S::Rolling, S::AtEnd}},
      {"cancel it", &ThrowFlags::CancelTap, {false, true, false, false}, {S::Waiting, S::Waiting, S::Rolling, S::AtEnd}},
      {"release", &ThrowFlags::Release, {true, true, false, false}, {S::Rolling, S::Rolling, S::Rolling, S::AtEnd}},
      {"pin hit", &ThrowFlags::PinHit, {false, false, true, true}, {S::Waiting, S::Armed, S::Rolling, S::AtEnd}},
      {"gutter", &ThrowFlags::EnterGutter, {false, false, true, true}, {S::Waiting, S::Armed, S::Rolling, S::AtEnd}},
      {"pin down", &ThrowFlags::PinDown, {false, false, true, true}, {S::Waiting, S::Armed, S::Rolling, S::AtEnd}},
      {"reached the end", &ThrowFlags::ReachEnd, {false, false, true, false}, {S::Waiting, S::Armed, S::AtEnd, S::AtEnd}},
      {"stop counting", &ThrowFlags::StopCounting, {false, false, true, true}, {S::Waiting, S::Armed, S::Rolling, S::AtEnd}},
      {"booked", [](ThrowFlags& f) { f.ClearThrow(); return true; }, {true, true, true, true},
       {S::Waiting, S::Waiting, S::Waiting, S::Waiting}},
  };
  for (const Transition& t : table)
    for (int s = 0; s < 4; ++s) {
      // Each cell of the table gets new flags; a reused object would carry marks over, and a
      // second PinHit, for one, returns false.
      ThrowFlags f = at(static_cast<Stage>(s));
      SCOPED_TRACE(std::string(t.name) + " from stage " + std::to_string(s));
      EXPECT_EQ(t.take(f), t.from[s]);
      EXPECT_EQ(f.stage(), t.to[s]);
    }
}

TEST(ThrowFlags, AThrowCountsItsPinsFromReleaseUntilItsBannerIsRead) {
  ThrowFlags f;
  EXPECT_FALSE(f.PinDown()) << "a rack at rest counts nothing";
  f.ArmTap();
  ASSERT_TRUE(f.Release());
  EXPECT_FALSE(f.tapStarted()) << "the release ends the press";
  EXPECT_TRUE(f.PinHit());
  EXPECT_FALSE(f.PinHit()) << "only the first contact is news";
  EXPECT_TRUE(f.strikeSoundPlayed());
  f.PinDown();
  f.PinDown();
  f.EnterGutter();
  f.ReachEnd();
  EXPECT_TRUE(f.StopCounting());
  // The third pin comes after counting has stopped, so it is refused and the throw's count stays
  // at 2.
  EXPECT_FALSE(f.PinDown());
  EXPECT_EQ(f.fallenPinsCurShot(), 2);
  EXPECT_TRUE(f.enteredGutterballTrigger());
  // Reaching the end and stopping the count do not free the lane; only ClearThrow makes the throw
  // waiting again and zeroes its marks.
  EXPECT_FALSE(f.ThrowWaiting());
  f.ClearThrow();
  EXPECT_TRUE(f.ThrowWaiting());
  EXPECT_EQ(f.fallenPinsCurShot(), 0);
  EXPECT_FALSE(f.hitStarted() || f.enteredGutterballTrigger() || f.bCheckPinFallTrigger());
}

}  // namespace
