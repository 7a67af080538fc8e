// The alley as built from the tuning file: the pin's mass properties, the layout's names, the
// loader's fallbacks, and how the alley plays over seeded throws.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "alley/AlleyBuilder.h"
#include "alley/Rack.h"
#include "alley/TrialScenarios.h"

using namespace eng::phys;
using namespace alley;

namespace {
const AlleyTuning& shipped() {
  static const AlleyTuning t = loadAlleyTuning();
  return t;
}
}  // namespace

TEST(AlleyTuning, ShippedFileLoadsCleanly) {
  eng::LogCapture capture;
  const AlleyTuning t = loadAlleyTuning();
  EXPECT_EQ(capture.text(), "");
  EXPECT_EQ(t.pins.profile.size(), 18u);
  EXPECT_FLOAT_EQ(t.pins.headPinZ, 100.0f);
  EXPECT_GT(t.pocketBoost.forceSeconds, 0.0f);
}

// The built-in values are the shipped file, compiled in: a file that lacks a key plays as the
// shipped one does.
TEST(AlleyTuning, BuiltInValuesAreTheShippedFile) {
  const AlleyTuning builtIn, file = loadAlleyTuning();
  EXPECT_EQ(builtIn.pocketBoost.forceSeconds, file.pocketBoost.forceSeconds);
  EXPECT_EQ(builtIn.sleepAfterSeconds, file.sleepAfterSeconds);
  EXPECT_EQ(builtIn.materials.ballLaneFriction, file.materials.ballLaneFriction);
  EXPECT_EQ(builtIn.pins.profile.size(), file.pins.profile.size());
  const AlleyTuning partial = parseAlleyTuning(R"({"gravity": -50})", "partial.json");
  EXPECT_EQ(partial.gravity, -50.0f);
  EXPECT_EQ(partial.pocketBoost.forceSeconds, file.pocketBoost.forceSeconds);
}

TEST(AlleyTuning, BadFileOrValuesKeepDefaultsAndSaySo) {
  {
    eng::LogCapture capture;
    const AlleyTuning t = loadAlleyTuning("/nonexistent/alley.json");
    EXPECT_TRUE(capture.contains("cannot be read"));
    EXPECT_FLOAT_EQ(t.ball.mass, AlleyTuning{}.ball.mass);
  }
  {
    eng::LogCapture capture;
    const AlleyTuning t = parseAlleyTuning("{ not json", "broken.json");
    EXPECT_TRUE(capture.contains("broken.json"));
    EXPECT_FLOAT_EQ(t.gravity, -90.8f);
  }
  {
    eng::LogCapture capture;
    const AlleyTuning t = parseAlleyTuning(
        R"({"ball": {"mass": "heavy", "radius": 1.5}, "pins": {"profile": [[1, 0.2], [0.5, 0.3]]}})", "t.json");
    EXPECT_TRUE(capture.contains("ball.mass"));
    EXPECT_TRUE(capture.contains("pins.profile"));
    EXPECT_FLOAT_EQ(t.ball.mass, 7.0f);
    EXPECT_FLOAT_EQ(t.ball.radius, 1.5f) << "a good value next to a bad one is still read";
    EXPECT_EQ(t.pins.profile.size(), 18u);
  }
}

TEST(PinGeometry, CentreOfMassAndInertiaComeFromTheSolid) {
  const PinGeometry g = pinGeometry(shipped());
  EXPECT_NEAR(g.mass.centreY, 1.36f, 0.1f);
  EXPECT_LT(g.hull.size(), 100u);
  // A cylinder of the pin's belly would be far stiffer; the solid's moments are much smaller
  // than the bounding box's (which Bullet would use for a hull).
  const float m = shipped().pins.mass, h = shipped().pins.height, r = 0.56f;
  const float boxIxx = m * (h * h + 4 * r * r) / 12.0f;
  EXPECT_LT(g.mass.inertia.x, boxIxx * 0.9f);
  EXPECT_GT(g.mass.inertia.x, g.mass.inertia.y) << "easier to spin about its axis than to topple";
  EXPECT_FLOAT_EQ(g.mass.inertia.x, g.mass.inertia.z);
  // The hull is about the centre of mass and its collision surface reaches the profile's base.
  float minY = 1e9f, maxY = -1e9f;
  for (const glm::vec3& p : g.hull) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  EXPECT_NEAR(minY - 0.04f, -g.mass.centreY, 1e-4f);
  EXPECT_NEAR(maxY + 0.04f, shipped().pins.height - g.mass.centreY, 1e-4f);
}

TEST(AlleyBuilder, NamesTagsAndSpotsAreTheGamesOwn) {
  PhysicsWorld world(shipped().worldSettings());
  const AlleyIds ids = buildAlley(world, shipped());
  for (int i = 0; i < kPinCount; ++i) {
    EXPECT_EQ(world.name(ids.pins[i]), std::to_string(i));
    EXPECT_EQ(world.tag(ids.pins[i]), "pinTag");
    EXPECT_EQ(ids.pinIndex(ids.pins[i]), i);
  }
  EXPECT_NEAR(ids.pinSpots[0].z, 100.0f, 1e-4f);
  EXPECT_NEAR(ids.pinSpots[6].x, -4.23f, 1e-3f);
  EXPECT_NEAR(ids.pinSpots[9].z, 107.32f, 1e-3f);
  EXPECT_EQ(world.find("Ball"), ids.ball);
  EXPECT_EQ(world.name(ids.endTrigger), "EndTrigger");
  EXPECT_EQ(world.name(ids.gutterTriggers[0]), "GutterballTrigger");
  EXPECT_EQ(world.name(ids.gutterTriggers[1]), "GutterballTrigger");
  EXPECT_EQ(world.name(ids.pinShadowTrigger), "Collisions/PinShadowTrigger");
  EXPECT_FALSE(ids.gutters.empty());

  // Shadow rays from a pin's top find the shadow volume just under the deck.
  const glm::vec3 top = ids.pinSpots[4] + glm::vec3(0.0f, 3.0f, 0.0f);
  auto hit = world.raycast(top, top - glm::vec3(0.0f, 10.0f, 0.0f), {1u << alley_layer::PinShadow, true});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, ids.pinShadowTrigger);

}

// The sweep takes only the fallen pins below the deck; a set rack stands every pin upright, at
// rest and asleep on its spot.
TEST(Rack, SweepTakesTheFallenAndASetRackStandsAll) {
  PhysicsWorld world(shipped().worldSettings());
  const AlleyIds ids = buildAlley(world, shipped());
  WorldBodies bodies(world, ids);
  const float drop = shipped().pins.outDrop;
  for (int pin : {3, 6}) {
    world.setPosition(ids.pins[pin], {0.0f, 0.5f, 104.0f + pin});
    world.setRotation(ids.pins[pin], glm::angleAxis(1.5f, glm::vec3(1.0f, 0.0f, 0.0f)));
    world.setVelocity(ids.pins[pin], {1.0f, 2.0f, 3.0f});
  }
  sweepFallen(bodies, ids.pinSpots, drop, (1u << 3) | (1u << 6));
  EXPECT_EQ(world.position(ids.pins[3]), ids.pinSpots[3] - glm::vec3(0.0f, drop, 0.0f));
  EXPECT_EQ(world.position(ids.pins[6]), ids.pinSpots[6] - glm::vec3(0.0f, drop, 0.0f));
  EXPECT_EQ(world.velocity(ids.pins[6]), glm::vec3(0.0f));
  EXPECT_EQ(world.position(ids.pins[4]), ids.pinSpots[4]) << "a standing pin stays where it is";

  setRack(bodies, ids.pinSpots);
  for (int i = 0; i < kPinCount; ++i) {
    EXPECT_EQ(world.position(ids.pins[i]), ids.pinSpots[i]);
    EXPECT_EQ(world.velocity(ids.pins[i]), glm::vec3(0.0f));
    EXPECT_NEAR(world.rotation(ids.pins[i]).w, 1.0f, 1e-6f);
    EXPECT_TRUE(world.isSleeping(ids.pins[i]));
  }
}

// A pin that drops into the pit and rolls off towards the lane, or to the side, stays in the pit.
TEST(AlleyPlay, ThePitKeepsWhatFallsIntoIt) {
  for (const glm::vec3 push : {glm::vec3(0, 0, -40), glm::vec3(30, 0, -30), glm::vec3(-30, 0, -20)}) {
    PhysicsWorld world(shipped().worldSettings());
    const AlleyIds ids = buildAlley(world, shipped());
    const glm::vec3 start = outSpot(ids.pinSpots[0], shipped().pins.outDrop);
    world.setPosition(ids.pins[0], start);
    world.setRotation(ids.pins[0], glm::angleAxis(1.57f, glm::vec3(0, 0, 1)));
    world.setVelocity(ids.pins[0], push);
    for (int f = 0; f < 300; ++f) world.step(1.0f / 60.0f);
    const glm::vec3 p = world.position(ids.pins[0]);
    EXPECT_GT(p.y, -shipped().pit.depth - 0.5f) << "pushed " << push.x << ", " << push.z;
    EXPECT_GT(p.z, shipped().pit.frontZ - 0.1f);
    EXPECT_LT(std::fabs(p.x), shipped().kickback.x + 0.1f);
  }
}

TEST(AlleyPlay, RackLeftAloneStandsStill) {
  const RackStillness s = standRack(shipped(), 10.0f);
  EXPECT_EQ(s.fallen, 0);
  EXPECT_LT(s.maxDrift, 0.01f);
}

// Bullet wakes a sleeping body only through its island: a pin asleep on its spot must still
// fall when another pin is knocked into it, and pins nothing reaches sleep on.
TEST(AlleyPlay, ASleepingPinKnockedByAnotherPinFalls) {
  PhysicsWorld world(shipped().worldSettings());
  const AlleyIds ids = buildAlley(world, shipped());
  for (BodyId pin : ids.pins) world.sleep(pin);
  world.setVelocity(ids.pins[0], {0.0f, 0.0f, 40.0f});  // the head pin, straight back at the 5 pin
  PinMask fallen = 0;
  for (int f = 0; f < 180; ++f) {
    world.step(1.0f / 60.0f);
    for (const Event& e : world.drainEvents())
      if (e.kind == EventKind::TriggerExit && e.self == ids.pinDeckTrigger && ids.pinIndex(e.other) >= 0)
        fallen |= static_cast<PinMask>(1u << ids.pinIndex(e.other));
  }
  EXPECT_TRUE(fallen & (1u << 4)) << "fallen " << fallen;
  EXPECT_TRUE(world.isSleeping(ids.pins[6]) && world.isSleeping(ids.pins[9])) << "the corner pins were never touched";
}

TEST(AlleyPlay, GutterBallsLeaveAllTenAndReachTheEnd) {
  const TrialStats st = runScenario(Scenario::Gutter, 8, 500, shipped());
  EXPECT_EQ(st.allStanding, st.trials);
  EXPECT_EQ(st.gutters, st.trials);
  EXPECT_EQ(st.endedByWatchdog, 0);
}

TEST(AlleyPlay, PocketHitsStrikeMostOfTheTimeAndRarelySplit) {
  const TrialStats st = runScenario(Scenario::Pocket, 30, 2000, shipped());
  EXPECT_GE(st.rate(st.strikes), 0.6) << st.strikes << " of " << st.trials;
  EXPECT_LE(st.rate(st.splits), 0.15);
  EXPECT_EQ(st.tunnellingTrials, 0);
  EXPECT_EQ(st.pinsLostTrials, 0);
  EXPECT_GT(st.meanSpeedKept(), 0.5);
}

TEST(AlleyPlay, HeadOnHitsStrikeSeldomAndSplitOften) {
  const TrialStats st = runScenario(Scenario::HeadOn, 20, 3000, shipped());
  EXPECT_LE(st.rate(st.strikes), 0.3);
  EXPECT_GE(st.rate(st.splits), 0.3);
  EXPECT_EQ(st.boosted, 0) << "the head pin straight on gets no boost";
  EXPECT_EQ(st.tunnellingTrials, 0);
}

TEST(ThrowTrial, SameSeedSameThrow) {
  const Launch l = scenarioLaunch(Scenario::Pocket, 7, shipped());
  const ThrowResult a = runThrow(shipped(), 7, l), b = runThrow(shipped(), 7, l);
  EXPECT_EQ(a.fallen, b.fallen);
  EXPECT_FLOAT_EQ(a.speedAtEnd, b.speedAtEnd);
}
