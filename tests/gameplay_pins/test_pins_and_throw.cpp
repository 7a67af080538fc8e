// The alley in the real game, headless: the throw gesture, the ball's roll to the end of the
// lane, counting fallen pins, the pocket boost and a ball that never gets to the end.
#include <cmath>

#include "game/GameFixture.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/simulation/Collider.h"
#include "engine/simulation/PhysicsScene.h"
#include "engine/simulation/Rigidbody.h"

using namespace eng;

namespace {

// Tests that call toLane more than once shut the game down at the end of each pass, so the next
// pass starts with a fresh rack, ball and throw.
class AlleyTest : public GameTest {
 protected:
  // The main menu, then straight onto the lane as a game start leaves it.
  MainScript* toLane() {
    MainScript* m = startToMenu();
    m->SwitchScreen(Parda::InGame);
    settle(m);
    return m;
  }
  static float ballSpeedAlongLane(MainScript* m) { return m->ball.ballRigidbody->velocity().z; }
};

TEST_F(AlleyTest, ASwipeInTheThrowZoneLaunchesTheBallAtAPlayableSpeed) {
  // With steering after the throw the ball leaves while the finger is still down.
  for (const bool steerAfterThrow : {true, false}) {
    MainScript* m = toLane();
    m->saveData.spinAfterThrow = steerAfterThrow;
    const float w = m->screenWidth, zone = m->TAP_RECT_HEIGHT;
    // The finger starts halfway up the zone and ends at 1.7 zones, so only the start of the press
    // has to lie inside the zone.
    swipe({w / 2, zone / 2}, {w / 2, zone / 2 + zone * 1.2f});
    ASSERT_TRUE(m->shotStarted()) << steerAfterThrow;
    // The launch speed must lie between 30 and 70; the half unit at either end is tolerance for
    // what the ball gains or loses before it is read.
    EXPECT_GE(ballSpeedAlongLane(m), 30.0f - 0.5f);
    EXPECT_LE(ballSpeedAlongLane(m), 70.0f + 0.5f);
    EXPECT_TRUE(m->bCheckPinFallTrigger());
    EXPECT_EQ(m->saveData.tpTotalThrows, 1);
    zk::shutdownGame();
  }
}

TEST_F(AlleyTest, PressesOutsideTheZoneOrTooShortDoNotThrow) {
  MainScript* m = toLane();
  const float w = m->screenWidth, h = m->screenHeight, zone = m->TAP_RECT_HEIGHT;
  struct Case {
    const char* what;
    glm::vec2 from, to;
    int frames;
  };
  // Each case breaks one condition of a throw. The travel of a third of the zone sits right on the
  // limit, which shows that the swipe must be longer than that. The last case takes a single
  // frame, so the pointer jumps from the zone to beyond the top edge.
  const Case cases[] = {
      {"in the pause square", {10, 10}, {10, 10 + zone * 1.5f}, 6},
      {"above the throw zone", {w / 2, zone + 5}, {w / 2, zone * 2.5f + 5}, 6},
      {"exactly a third of the zone up", {w / 2, 10}, {w / 2, 10 + zone / 3}, 6},
      {"moved off the screen", {w / 2, 10}, {w / 2, h + 50}, 1},
  };
  for (const Case& c : cases) {
    swipe(c.from, c.to, c.frames);
    EXPECT_FALSE(m->shotStarted()) << c.what;
    // The cases run one after another in the same game, so a press left armed by one would leak
    // into the next.
    EXPECT_FALSE(m->tapStarted()) << c.what;
  }
  EXPECT_NEAR(glm::length(m->ball.ballRigidbody->velocity()), 0.0f, 0.5f);
}

TEST_F(AlleyTest, DraggingAimsTheBallAndStopsAtTheLaneLimit) {
  MainScript* m = toLane();
  const float w = m->screenWidth, y = m->TAP_RECT_HEIGHT / 2;
  frameWith([&] { InputFeed::pointerDown(w / 2, y); });
  float x = w / 2;
  // 240 moves of 20 pixels make 4800 pixels, meant to carry the ball well past the limit so that
  // the clamp decides where it stops. The height never changes, so the release at the end is no
  // upward swipe.
  for (int i = 0; i < 240; ++i) {
    x += 20.0f;
    frameWith([&] { InputFeed::pointerMove(x, y); });
  }
  EXPECT_FLOAT_EQ(m->ball.ballRigidbody->position().x, MainScript::BALL_OFFSET_LIMIT);
  frameWith([&] { InputFeed::pointerUp(x, y); });
  EXPECT_FALSE(m->shotStarted());
}

TEST_F(AlleyTest, TheRackStandsStillForTenSeconds) {
  MainScript* m = startToMenu();
  runFor(10.0);
  for (int i = 0; i < MainScript::TOTAL_PINS; ++i) {
    const glm::vec3 p = m->pins.pinsRigidbodyArray[static_cast<std::size_t>(i)]->position();
    const glm::vec3 spot = m->pins.pinStartPosArray[static_cast<std::size_t>(i)];
    // Sideways drift is held to 0.01, while the height may differ by 0.05 because a pin can settle
    // slightly onto the deck.
    EXPECT_LT(glm::length(glm::vec2(p.x - spot.x, p.z - spot.z)), 0.01f) << "pin " << i;
    EXPECT_NEAR(p.y, spot.y, 0.05f) << "pin " << i;
  }
  EXPECT_EQ(m->totalFallenPins, 0);
}

// An idle alley costs the physics nothing: a rack and a ball at rest fall asleep and the
// world is not simulated; a thrown ball leaves the rack asleep until it comes near, a ball
// into the pocket still strikes, and the pins it sends into the pit sleep once they lie still.
TEST_F(AlleyTest, AnIdleRackSleepsUntilTheBallComesNearAndThePocketStillStrikes) {
  // These add up over all three games, since a single pocket hit need not strike and the pins may
  // come to rest at different times.
  int strikes = 0, pinsInPit = 0, pitPinsAsleep = 0;
  const float pockets[] = {0.7f, -0.8f, 0.9f};
  for (const float x : pockets) {
    MainScript* m = toLane();
    runFor(3.0);
    phys::PhysicsWorld& world = PhysicsScene::instance()->world();
    // The counter is read after three quiet seconds, when everything should be asleep, and must
    // not have moved a second later.
    const std::uint64_t simulated = world.simulatedSubsteps();
    runFor(1.0);
    EXPECT_EQ(world.simulatedSubsteps(), simulated) << "nothing moves on an idle lane";
    EXPECT_TRUE(m->ball.ballRigidbody->IsSleeping());
    const float w = m->screenWidth, zone = m->TAP_RECT_HEIGHT;
    swipe({w / 2, zone / 2}, {w / 2, zone / 2 + zone});
    ASSERT_TRUE(m->shotStarted());
    // Straight into the pocket from where the ball is now.
    const glm::vec3 at = m->ball.ballRigidbody->position();
    // The swipe only opens the throw. Position and velocity are then overwritten so that each pass
    // hits at a known x and speed, independent of the gesture.
    m->ball.ballRigidbody->setPosition({x, at.y, at.z});
    m->ball.ballRigidbody->setVelocity({0.0f, 0.0f, 60.0f});
    const float headPinZ = m->pins.pinStartPosArray[0].z;
    // Ten units short of the head pin is still too far to wake the rack; the next wait runs on
    // until the first contact, when every pin must be awake.
    ASSERT_TRUE(runUntil([&] { return m->ball.ballRigidbody->position().z > headPinZ - 10.0f; }, Time::time + 5.0));
    for (Rigidbody* pin : m->pins.pinsRigidbodyArray) EXPECT_TRUE(pin->IsSleeping()) << "the ball is still far off";
    ASSERT_TRUE(runUntil([&] { return m->hitStarted(); }, Time::time + 5.0));
    for (Rigidbody* pin : m->pins.pinsRigidbodyArray) EXPECT_FALSE(pin->IsSleeping()) << "the ball is at the pins";
    ASSERT_TRUE(runUntil([&] { return m->ballReachedEnd(); }, Time::time + 5.0));
    runFor(3.0);
    // The pins have to be looked at before the throw is closed, because closing it can move them
    // out of the pit again.
    ASSERT_TRUE(m->shotStarted()) << "the throw is not booked yet";
    for (Rigidbody* pin : m->pins.pinsRigidbodyArray) {
      // A pin more than 5 below the origin counts as being in the pit; the two sums then add 0 or
      // 1 for each pin.
      const bool inPit = pin->position().y < -5.0f;
      pinsInPit += inPit;
      pitPinsAsleep += inPit && pin->IsSleeping();
    }
    strikes += m->totalFallenPins == MainScript::TOTAL_PINS;
    zk::shutdownGame();
  }
  EXPECT_GE(strikes, 2) << "of " << std::size(pockets);
  // More than half must sleep: with 25 pins in the pit, at least 13.
  EXPECT_GT(pitPinsAsleep, pinsInPit / 2) << "pins at rest in the pit sleep before the throw is booked";
}

TEST_F(AlleyTest, APinCountsOncePerRackAndOnlyWhileCounting) {
  MainScript* m = toLane();
  Rigidbody* pin = m->pins.pinsRigidbodyArray[6];
  const glm::vec3 spot = m->pins.pinStartPosArray[6];
  // The exit handler is called directly, without moving the pin, to show that it ignores exits
  // until a launch has started the counting.
  m->FallTriggerOnExit(6);
  EXPECT_EQ(m->totalFallenPins, 0) << "not counting before a launch";
  m->Release();
  // Lying on the deck, the pin leaves the volume over it; back up and out again: still one.
  for (int bounce = 0; bounce < 2; ++bounce) {
    // Up 8 puts the pin back into the volume and down 20 takes it out, so two rounds cause
    // repeated exits. The short runs let the physics notice each move; without them the jumps
    // would merge into one.
    pin->setPosition(spot + glm::vec3(0, 8, 0));
    runFor(0.1);
    pin->setPosition(spot + glm::vec3(0, -20, 0));
    runFor(0.1);
  }
  EXPECT_EQ(m->totalFallenPins, 1);
  EXPECT_EQ(m->fallenPinsCurShot(), 1);
  EXPECT_EQ(m->fallenArray[6], 1);
  EXPECT_FALSE(m->pins.uiPinsDisplayObjArray[6]->activeSelf());
  m->gameMode = GAME_MODE::TIME_TRIAL;  // a fresh rack without the score sheet's step
  m->ResetPins();
  EXPECT_EQ(m->totalFallenPins, 0);
  EXPECT_TRUE(m->pins.uiPinsDisplayObjArray[6]->activeSelf());
  EXPECT_LT(glm::distance(pin->position(), spot), 1e-4f);
}

TEST_F(AlleyTest, TheSweepTakesOnlyFallenPinsBelowTheDeck) {
  MainScript* m = toLane();
  // Only the flag is set and the pin itself still stands, so the sweep is seen to go by
  // fallenArray and not by where the pin is. Pin 2 drops by 15.8 and its shadow is parked, while
  // pin 3 stays.
  m->fallenArray[2] = 1;
  m->SendPinsToOutPos();
  EXPECT_NEAR(m->pins.pinsRigidbodyArray[2]->position().y, m->pins.pinStartPosArray[2].y - 15.8f, 1e-3f);
  EXPECT_NEAR(m->pins.pinsRigidbodyArray[3]->position().y, m->pins.pinStartPosArray[3].y, 0.01f);
  EXPECT_EQ(m->shadows.pinShadowEnds[2][0], PinShadows::pinShadowOutPos);
}

TEST_F(AlleyTest, AThrownBallReachesTheEndAndTheThrowIsClosedLater) {
  MainScript* m = toLane();
  const float w = m->screenWidth, zone = m->TAP_RECT_HEIGHT;
  swipe({w / 2 + 30, zone / 2}, {w / 2 + 30, zone / 2 + zone});
  ASSERT_TRUE(m->shotStarted());
  ASSERT_TRUE(runUntil([&] { return m->ballReachedEnd(); }, Time::time + 8.0));
  EXPECT_TRUE(m->IsInvoking("ResetBallInv"));
  EXPECT_TRUE(m->IsInvoking("GutterballSoundInvoke"));
  EXPECT_TRUE(m->hitStarted());
  EXPECT_GT(m->ball.ballRigidbody->position().z, 100.0f);
}

TEST_F(AlleyTest, ABallThatStopsOnTheLaneStillClosesItsThrow) {
  MainScript* m = toLane();
  const float w = m->screenWidth, zone = m->TAP_RECT_HEIGHT;
  swipe({w / 2, zone / 2}, {w / 2, zone / 2 + zone});
  ASSERT_TRUE(m->shotStarted());
  m->ball.ballRigidbody->setPosition({0, 1, 40});
  m->ball.ballRigidbody->setVelocity(glm::vec3(0.0f));
  // Spin is cleared as well, since it could push the ball sideways during the wait.
  m->gesture.spinValue = 0.0f;
  // Held still, as a ball stuck on the lane would be.
  ASSERT_TRUE(runUntil(
      [&] {
        // The condition doubles as a per-frame hook: it stops the ball again on every check, so
        // the throw can only end by the game giving up on a ball that does not move.
        m->ball.ballRigidbody->setVelocity(glm::vec3(0.0f));
        return m->ballReachedEnd();
      },
      Time::time + 6.0));
  EXPECT_TRUE(m->IsInvoking("ResetBallInv"));
}

TEST_F(AlleyTest, ThePocketBoostOnlyForAFirstContactInThePocket) {
  struct Case {
    float x;
    int pinsDown;
    bool boost;
  };
  // Contact 1.0 to either side of the centre is in the pocket, 0.2 is too central and 1.6 too
  // wide. The last case repeats the good contact with three pins already down, which rules the
  // boost out.
  for (const Case c : {Case{1.0f, 0, true}, Case{-1.0f, 0, true}, Case{0.2f, 0, false}, Case{1.6f, 0, false},
                       Case{1.0f, 3, false}}) {
    MainScript* m = toLane();
    m->totalFallenPins = c.pinsDown;
    // The event is read after the step: the ball has moved on from where it touched the pin,
    // and the boost goes by where it touched.
    m->ball.ballRigidbody->setPosition({c.x * 0.3f, 1, 97.5f});
    Collision hit;
    hit.selfPosition = {c.x, 1, 97};
    hit.gameObject = m->pins.pinsObjArray[0];
    hit.collider = hit.gameObject->GetComponent<Collider>();
    // The throw has to be rolling before the contact is delivered, because a pin hit is ignored in
    // a throw that has not been released.
    m->Release();
    m->OnBallCollisionEnter(hit);
    EXPECT_TRUE(m->hitStarted());
    // No frame runs between the callback and this loop, so a pin moving faster than 1 got its
    // speed from the boost and not from a simulated collision.
    float fastest = 0.0f;
    for (Rigidbody* pin : m->pins.pinsRigidbodyArray) fastest = std::max(fastest, glm::length(pin->velocity()));
    EXPECT_EQ(fastest > 1.0f, c.boost) << "x " << c.x << ", pins down " << c.pinsDown;
    zk::shutdownGame();
  }
}

TEST_F(AlleyTest, PinShadowsAreZeroLengthUnderStandingPinsAndParkedInThePit) {
  MainScript* m = toLane();
  m->Release();
  // PinHit is taken only after Release, so the two calls must stay in this order to put the throw
  // into its after-contact state.
  m->PinHit();
  m->pins.pinsRigidbodyArray[9]->setPosition(m->pins.pinStartPosArray[9] - glm::vec3(0, 15.8f, 0));
  // Pin 4 lies across the deck on its spot, as if knocked over sideways.
  m->pins.pinsRigidbodyArray[4]->setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
  // Multiplying by (1, 0, 1) drops the height of the spot, and the 0.6 then lifts the lying pin's
  // axis clear of the deck.
  m->pins.pinsRigidbodyArray[4]->setPosition(m->pins.pinStartPosArray[4] * glm::vec3(1, 0, 1) + glm::vec3(0, 0.6f, 0));
  zk::headlessFrame();
  const auto& standing = m->shadows.pinShadowEnds[0];
  EXPECT_NE(standing[0], PinShadows::pinShadowOutPos);
  // Foot and head of an upright pin project onto the same point, so the two ends coincide; for the
  // lying pin 4 they are about 3.53 apart.
  EXPECT_LT(glm::distance(standing[0], standing[1]), 0.01f);
  EXPECT_NEAR(standing[0].y, 0.02f, 0.01f) << "the streak lies on the deck";
  EXPECT_NEAR(glm::distance(m->shadows.pinShadowEnds[4][0], m->shadows.pinShadowEnds[4][1]), 3.53f, 0.2f);
  EXPECT_EQ(m->shadows.pinShadowEnds[9][0], PinShadows::pinShadowOutPos);
  EXPECT_EQ(m->shadows.pinShadowEnds[9][1], PinShadows::pinShadowOutPos);
}

TEST_F(AlleyTest, ContactShadowsLieUnderStandingPinsOnly) {
  MainScript* m = toLane();
  // Standing (0), lying on the deck (4), leaning 20 degrees (5), in the pit (9).
  m->pins.pinsRigidbodyArray[4]->setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
  m->pins.pinsRigidbodyArray[4]->setPosition(m->pins.pinStartPosArray[4] * glm::vec3(1, 0, 1) + glm::vec3(0, 0.6f, 0));
  m->pins.pinsRigidbodyArray[5]->setRotation(glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1)));
  m->pins.pinsRigidbodyArray[9]->setPosition(m->pins.pinStartPosArray[9] - glm::vec3(0, 15.8f, 0));
  zk::headlessFrame();
  auto patch = [](int pin) {
    GameObject* g = GameObject::Find("PinContactShadows/" + std::to_string(pin));
    return g ? g->GetComponent<MeshRenderer>() : nullptr;
  };
  // Every patch is checked for existence first, since the lookup can return null and the lines
  // below dereference it.
  for (int pin : {0, 4, 5, 9}) ASSERT_NE(patch(pin), nullptr) << pin;
  EXPECT_TRUE(patch(0)->enabled());
  EXPECT_GT(patch(0)->material.color.a, 0.8f);
  const glm::vec3 under = patch(0)->transform().position(), spot = m->pins.pinStartPosArray[0];
  EXPECT_NEAR(under.x, spot.x, 0.01f);
  EXPECT_NEAR(under.z, spot.z, 0.01f);
  EXPECT_NEAR(under.y, 0.0f, 0.02f) << "the patch lies on the deck";
  EXPECT_FALSE(patch(4)->enabled()) << "a lying pin casts its streak instead";
  EXPECT_TRUE(patch(5)->enabled());
  // Opacity falls with the lean, so the patch at 20 degrees is compared with the upright pin's and
  // not with a fixed value.
  EXPECT_LT(patch(5)->material.color.a, patch(0)->material.color.a) << "a leaning pin's patch is lighter";
  EXPECT_FALSE(patch(9)->enabled());
}

TEST_F(AlleyTest, ABallPutBackWithSpinFromThePitStaysOnItsSpot) {
  MainScript* m = toLane();
  // Back spin as a ball comes off the pit's back wall.
  m->ball.ballRigidbody->setAngularVelocity(glm::vec3(-4.0f, -3.0f, 0.5f));
  m->ResetBallPos();
  // Left-over spin would turn into rolling through friction with the lane, which shows only after
  // a while, hence 360 frames before the position is compared.
  for (int i = 0; i < 6 * 60; ++i) zk::headlessFrame();
  EXPECT_LT(glm::distance(m->ball.ballRigidbody->position(), m->ball.ballStartPos), 0.05f);
}

TEST_F(AlleyTest, APinLyingOverTheDeckEdgeDrawsNoStreakToTheParkingSpot) {
  MainScript* m = toLane();
  m->Release();
  m->PinHit();
  // Pin 6 lies pointing out over the gutter: its foot is above the deck, its head is not.
  const glm::vec3 spot = m->pins.pinStartPosArray[6];
  // The sign picks the side of the lane the pin stands on, so that the turn and the 2.5 shift
  // below both point outwards. For out = 1 the turn is -90 degrees, which lays the upright axis
  // along +x.
  const float out = spot.x >= 0.0f ? 1.0f : -1.0f;
  m->pins.pinsRigidbodyArray[6]->setRotation(glm::angleAxis(glm::radians(-90.0f * out), glm::vec3(0, 0, 1)));
  m->pins.pinsRigidbodyArray[6]->setPosition(spot * glm::vec3(1, 0, 1) + glm::vec3(out * 2.5f, 0.6f, 0));
  zk::headlessFrame();
  const auto& ends = m->shadows.pinShadowEnds[6];
  ASSERT_NE(ends[0], PinShadows::pinShadowOutPos) << "the foot is over the deck";
  ASSERT_EQ(ends[1], PinShadows::pinShadowOutPos) << "the head is past its edge";
  // A line from the deck to the far parking spot would cut across the screen.
  const eng::LineRenderer& line = *m->shadows.pinShadowLineRend[6];
  // The stored ends keep one real and one parked point, but the drawn line must have both at the
  // parking spot: one missing end hides the whole streak.
  ASSERT_EQ(line.positions().size(), 2u);
  EXPECT_EQ(line.positions()[0], PinShadows::pinShadowOutPos);
  EXPECT_EQ(line.positions()[1], PinShadows::pinShadowOutPos);
}


TEST_F(AlleyTest, AGutterBallIsMarkedAndLeavesTheRackStanding) {
  MainScript* m = toLane();
  const float w = m->screenWidth, zone = m->TAP_RECT_HEIGHT;
  swipe({w / 2, zone / 2}, {w / 2, zone / 2 + zone * 1.2f});
  ASSERT_TRUE(m->shotStarted());
  m->gesture.spinValue = 0.0f;
  // At x 6 the ball is off the side of the lane; the spin was cleared above so that it runs
  // straight down the gutter.
  m->ball.ballRigidbody->setPosition({6.0f, 0.6f, 10.0f});
  m->ball.ballRigidbody->setVelocity({0.0f, 0.0f, 45.0f});
  ASSERT_TRUE(runUntil([&] { return m->ballReachedEnd(); }, Time::time + 8.0));
  EXPECT_TRUE(m->enteredGutterballTrigger());
  EXPECT_TRUE(m->ball.ballGutterShadowObj->activeSelf());
  // The extra second gives a late fall the chance to show up before the count is checked.
  runFor(1.0);
  EXPECT_EQ(m->totalFallenPins, 0);
}

TEST_F(AlleyTest, TheBallsShadowLiesOnTheLaneUnderTheBall) {
  MainScript* m = toLane();
  m->ball.ballRigidbody->setPosition({2.0f, 1.0f, 30.0f});
  zk::headlessFrame();
  const glm::vec3 shadow = m->ball.ballShadowObjTransform->position();
  EXPECT_NEAR(shadow.x, 2.0f, 0.05f);
  // The ball's centre is at height 1, yet the shadow must stay at deck height and follow only x
  // and z.
  EXPECT_NEAR(shadow.y, 0.0f, 0.01f);
  EXPECT_NEAR(shadow.z, 30.0f, 0.05f);
}


TEST_F(AlleyTest, APausedGameHoldsTheRollingBallWhereItIs) {
  MainScript* m = toLane();
  const float w = m->screenWidth, zone = m->TAP_RECT_HEIGHT;
  swipe({w / 2, zone / 2}, {w / 2, zone / 2 + zone * 1.2f});
  ASSERT_TRUE(m->shotStarted());
  runFor(0.3);
  Time::timeScale = 0.0f;
  const glm::vec3 held = m->ball.ballRigidbody->position();
  runFor(1.0);
  // Exact equality is intended: with time stopped, not even a tiny step may reach the ball.
  EXPECT_EQ(m->ball.ballRigidbody->position(), held);
  // The time scale is global, so it must be set back here for the ball to roll on and for tests
  // that run later.
  Time::timeScale = 1.0f;
  runFor(0.1);
  // Even at the slowest playable speed, 30, a tenth of a second covers about 3 units, so 1 is a
  // comfortable lower bound.
  EXPECT_GT(m->ball.ballRigidbody->position().z, held.z + 1.0f);
}

}  // namespace
