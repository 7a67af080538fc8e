// The adapter's contracts: events after the step and once per crossing, ray filters, explosion
// fall-off, deferred removal and safe answers for unknown bodies.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

using namespace eng::phys;

namespace {

// The box takes half extents, so with its centre at y = -1 the top face lies at y = 0. The tests
// measure resting heights, contact points and ray distances from that face.
BodyDesc ground() {
  BodyDesc d;
  d.name = "Ground";
  d.layer = 1;
  d.shape = Shape::box({20.0f, 1.0f, 20.0f});
  d.position = {0.0f, -1.0f, 0.0f};
  return d;
}

// With radius 0.5 the ball rests on the ground at y = 0.5. Layer 3 is what the ray masks written
// 1u << 3 select, and mass 1 makes an impulse equal to the speed it gives.
BodyDesc ball(glm::vec3 at) {
  BodyDesc d;
  d.name = "Ball";
  d.type = BodyType::Dynamic;
  d.layer = 3;
  d.shape = Shape::sphere(0.5f);
  d.position = at;
  d.mass = 1.0f;
  return d;
}

// The order of the two bodies does not matter, as each is only asked whether the event involves
// it.
int count(const std::vector<Event>& events, EventKind kind, BodyId a, BodyId b) {
  int n = 0;
  for (const Event& e : events)
    if (e.kind == kind && e.involves(a) && e.involves(b)) ++n;
  return n;
}

}  // namespace

TEST(PhysicsWorld, TriggerReportsEnterAndExitOncePerCrossing) {
  // No gravity, and substeps of 1/120 s, so each 1/60 s step runs two of them.
  PhysicsWorld world({glm::vec3(0.0f), 1.0f / 120.0f, 10, 10, true});
  TriggerDesc box;
  box.name = "Box";
  box.halfExtents = {1.0f, 1.0f, 1.0f};
  const BodyId trig = world.addTrigger(box);
  const BodyId b = world.addBody(ball({-4.0f, 0.0f, 0.0f}));
  world.setVelocity(b, {6.0f, 0.0f, 0.0f});
  std::vector<Event> all;
  bool insideSeen = false;
  // 90 frames are 1.5 s, in which the ball goes 9 units, from x = -4 to 5. It touches the box
  // between about -1.5 and 1.5, so it enters and leaves within the run.
  for (int f = 0; f < 90; ++f) {
    world.step(1.0f / 60.0f);
    // Draining empties the queue, so the events of every frame are gathered to let a repeat in a
    // later frame show in the count.
    for (const Event& e : world.drainEvents()) all.push_back(e);
    const float x = world.position(b).x;
    // Looked at only near the middle, where the ball is well inside whatever the exact frame of
    // entry. The list must hold the ball and nothing else.
    if (x > -0.5f && x < 0.5f) insideSeen = insideSeen || world.overlapping(trig) == std::vector<BodyId>{b};
  }
  EXPECT_EQ(count(all, EventKind::TriggerEnter, trig, b), 1);
  EXPECT_EQ(count(all, EventKind::TriggerExit, trig, b), 1);
  EXPECT_TRUE(insideSeen);
  EXPECT_TRUE(world.overlapping(trig).empty());
  // A trigger pushes nothing.
  EXPECT_NEAR(world.velocity(b).x, 6.0f, 1e-3f);
}

TEST(PhysicsWorld, ContactEventArrivesAfterTheStepOncePerPair) {
  PhysicsWorld world;
  const BodyId g = world.addBody(ground());
  const BodyId b = world.addBody(ball({0.0f, 2.0f, 0.0f}));
  int seenInsideStep = 0;
  // Drains from inside the step. An event delivered too early would be counted here and also be
  // missing from the loop below.
  world.setSubstepCallback([&](PhysicsWorld& w, float) { seenInsideStep += static_cast<int>(w.drainEvents().size()); });
  int began = 0;
  glm::vec3 impact{0.0f};
  for (int f = 0; f < 120; ++f) {
    world.step(1.0f / 60.0f);
    world.setSubstepCallback(nullptr);
    for (const Event& e : world.drainEvents())
      if (e.kind == EventKind::ContactBegan && e.involves(g) && e.involves(b)) {
        ++began;
        impact = e.relativeVelocity;
        // The contact lies on the ground's top face, y = 0.
        EXPECT_NEAR(e.point.y, 0.0f, 0.05f);
      }
    world.setSubstepCallback([&](PhysicsWorld& w, float) { seenInsideStep += static_cast<int>(w.drainEvents().size()); });
  }
  EXPECT_EQ(began, 1) << "a resting ball keeps touching: no repeat";
  EXPECT_EQ(seenInsideStep, 0) << "nothing is delivered while the step runs";
  EXPECT_GT(glm::length(impact), 3.0f) << "relative velocity is the approach, not the rest";
}

// A fast ball meets a resting hull: the contact is reported in the very substep the solver first
// pushes the hull (Bullet resolves points well before they touch), with both bodies' places in
// that substep, though the frame runs on.
TEST(PhysicsWorld, ContactIsReportedOnTheSubstepThePushBegins) {
  // Per substep of 1/120 s these speeds cover 0.25, 0.46 and 0.58 units, so only the last moves
  // farther than the ccdMotionThreshold of 0.5 set below. The offsets go from a central hit to a
  // glancing one: at 0.9 the ball's centre passes 0.4 outside the hull's side.
  for (const float speed : {30.0f, 55.0f, 70.0f}) {
    for (const float offset : {0.0f, 0.45f, 0.9f}) {
      PhysicsWorld world({glm::vec3(0.0f), 1.0f / 120.0f, 10, 25, true});
      BodyDesc pin;
      pin.type = BodyType::Dynamic;
      // The eight corners of an upright box, 1 wide, 2 high and 1 deep.
      pin.shape = Shape::hull({{-0.5f, -1, -0.5f}, {0.5f, -1, -0.5f}, {0.5f, -1, 0.5f}, {-0.5f, -1, 0.5f},
                               {-0.5f, 1, -0.5f}, {0.5f, 1, -0.5f}, {0.5f, 1, 0.5f}, {-0.5f, 1, 0.5f}});
      pin.position = {0.0f, 0.0f, 10.0f};
      pin.mass = 1.5f;
      const BodyId p = world.addBody(pin);
      BodyDesc b = ball({offset, 0.0f, 0.0f});
      b.shape = Shape::sphere(1.0f);
      b.ccdMotionThreshold = 0.5f;
      b.ccdSweptSphereRadius = 0.8f;
      const BodyId ballId = world.addBody(b);
      world.setVelocity(ballId, {0.0f, 0.0f, speed});
      int pushedAt = -1, reportedAt = -1;
      glm::vec3 ballAtPush{0.0f}, ballInEvent{0.0f};
      world.setSubstepCallback([&](PhysicsWorld&, float) {});
      // The limit is 2 s. Even at speed 30 the gap of 10 - 0.5 - 1 = 8.5 units closes in about 34
      // substeps.
      for (int s = 0; s < 240 && (pushedAt < 0 || reportedAt < 0); ++s) {
        world.step(1.0f / 120.0f);  // one substep a call
        // There is no gravity and the hull starts at rest, so any speed it has comes from the
        // solver's push.
        if (pushedAt < 0 && glm::length(world.velocity(p)) > 1e-4f) {
          pushedAt = s;
          ballAtPush = world.position(ballId);
        }
        for (const Event& e : world.drainEvents())
          if (e.kind == EventKind::ContactBegan && e.involves(p) && reportedAt < 0) {
            reportedAt = s;
            ballInEvent = e.positionOf(ballId);
          }
      }
      ASSERT_GE(pushedAt, 0) << speed << " " << offset;
      EXPECT_EQ(reportedAt, pushedAt) << "speed " << speed << ", offset " << offset;
      // Compared exactly: a position taken one substep away would differ by 0.25 units or more at
      // these speeds before the hit.
      EXPECT_EQ(ballInEvent, ballAtPush);
    }
  }
}

TEST(PhysicsWorld, RayCastsFilterByLayerTriggersAndBody) {
  PhysicsWorld world;
  const BodyId g = world.addBody(ground());
  TriggerDesc slab;
  slab.layer = 1;
  slab.halfExtents = {5.0f, 0.5f, 5.0f};
  slab.position = {0.0f, 3.0f, 0.0f};
  const BodyId trig = world.addTrigger(slab);
  const BodyId b = world.addBody(ball({3.0f, 0.5f, 0.0f}));
  // Straight down through x = 0: the ray meets the slab's top at y = 3.5, then the ground's at 0.
  // The ball spans x from 2.5 to 3.5 and is missed.
  const glm::vec3 from(0.0f, 10.0f, 0.0f), to(0.0f, -10.0f, 0.0f);

  auto hit = world.raycast(from, to);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, g) << "triggers are left out unless asked";
  EXPECT_NEAR(hit->distance, 10.0f, 1e-3f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);

  // All layers, and triggers included, so the slab above the ground is now the first hit.
  hit = world.raycast(from, to, {0xffffffffu, true});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, trig);
  EXPECT_NEAR(hit->point.y, 3.5f, 1e-3f);

  EXPECT_FALSE(world.raycast(from, to, {1u << 3, false})) << "only the ball's layer, which the ray misses";
  // This ray also passes through the slab, and triggers are allowed, but the slab is on layer 1
  // and the mask drops it.
  hit = world.raycast({3.0f, 10.0f, 0.0f}, {3.0f, -10.0f, 0.0f}, {1u << 3, true});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->body, b);

  // The ray does reach the ground, but only the named body is tested and the ball is out of its
  // way.
  EXPECT_FALSE(world.raycastBody(b, from, to));
  hit = world.raycastBody(g, {3.0f, 10.0f, 0.0f}, {3.0f, -10.0f, 0.0f});
  ASSERT_TRUE(hit) << "one body: others in the way are ignored";
  EXPECT_EQ(hit->body, g);
}

TEST(PhysicsWorld, ExplosionForceFallsOffLinearlyAndLifts) {
  struct Case {
    glm::vec3 at;
    float expectedSpeed;  // impulse 10 on mass 1, scaled by 1 - dist/radius
  };
  // At distance 2 the speed is 10 x (1 - 2/10) = 8. At the radius it is 0, and at 12 it stays 0
  // where the plain formula would give -2, a pull inwards.
  const Case cases[] = {{{2.0f, 0.0f, 0.0f}, 8.0f}, {{5.0f, 0.0f, 0.0f}, 5.0f}, {{0.0f, 0.0f, 9.9f}, 0.1f},
                        {{10.0f, 0.0f, 0.0f}, 0.0f}, {{12.0f, 0.0f, 0.0f}, 0.0f}};
  for (const Case& c : cases) {
    PhysicsWorld world({glm::vec3(0.0f), 1.0f / 120.0f, 10, 10, true});
    const BodyId b = world.addBody(ball(c.at));
    // The lift of 3 alters the direction only; the fall-off uses the distance from the real
    // centre. At (2, 0, 0) that is 2, giving 8, whereas measuring from 3 below would give 3.6 and
    // a speed of about 6.4.
    world.addExplosionForce(b, 10.0f, glm::vec3(0.0f), 10.0f, 3.0f, ForceMode::Impulse);
    const glm::vec3 v = world.velocity(b);
    EXPECT_NEAR(glm::length(v), c.expectedSpeed, 1e-3f) << c.at.x << "," << c.at.z;
    // A body that was not pushed has no direction, and normalizing its zero velocity would divide
    // by zero.
    if (c.expectedSpeed > 0.0f) {
      const glm::vec3 dir = glm::normalize(c.at - glm::vec3(0.0f, -3.0f, 0.0f));
      EXPECT_NEAR(glm::dot(glm::normalize(v), dir), 1.0f, 1e-4f) << "pushed from 3 below the centre";
    }
  }
  PhysicsWorld world({glm::vec3(0.0f), 0.01f, 10, 10, true});
  const BodyId b = world.addBody(ball({1.0f, 0.0f, 0.0f}));
  // 100 on mass 1 over the 0.01 s substep gives a speed of 1. No step is run before the check, so
  // the velocity must change within the call.
  world.addExplosionForce(b, 100.0f, glm::vec3(0.0f), 0.0f, 0.0f, ForceMode::Force);
  EXPECT_NEAR(world.velocity(b).x, 1.0f, 1e-4f) << "a force acts for one step; radius 0 has no fall-off";
}

TEST(PhysicsWorld, RemovalAndAdditionWaitUntilTheStepEnds) {
  PhysicsWorld world({glm::vec3(0.0f), 1.0f / 120.0f, 10, 10, true});
  const BodyId target = world.addBody(ball({0.0f, 0.0f, 0.0f}));
  BodyId added = kNoBody;
  bool hitDuringStep = false;
  int substeps = 0;
  world.setSubstepCallback([&](PhysicsWorld& w, float) {
    // The 1/60 s step has two substeps: the first asks for the removal and the addition, the
    // second looks at what the world holds meanwhile.
    if (substeps++ == 0) {
      w.removeBody(target);
      // The id is handed out at once, though rays cannot find the body until the step is over.
      added = w.addBody(ball({0.0f, 5.0f, 0.0f}));
    } else {
      hitDuringStep = w.raycastBody(target, {0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 5.0f}).has_value();
      EXPECT_FALSE(w.raycast({0.0f, 5.0f, -5.0f}, {0.0f, 5.0f, 5.0f})) << "not in the world yet";
    }
  });
  world.step(1.0f / 60.0f);
  world.setSubstepCallback(nullptr);
  EXPECT_EQ(substeps, 2);
  EXPECT_TRUE(hitDuringStep) << "the removed body stays in the world until the step ends";
  EXPECT_FALSE(world.exists(target));
  EXPECT_FALSE(world.raycast({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 5.0f}));
  ASSERT_TRUE(world.exists(added));
  EXPECT_TRUE(world.raycast({0.0f, 5.0f, -5.0f}, {0.0f, 5.0f, 5.0f}));
  // After the step both requests have been carried out: the target is gone and the new ball is the
  // only body left.
  EXPECT_EQ(world.bodies(), std::vector<BodyId>{added});
}

TEST(PhysicsWorld, UnknownBodiesGiveSafeValuesAndALogLine) {
  PhysicsWorld world;
  // Must exist before the calls below for their log lines to be caught. The world is empty, so 77
  // belongs to no body.
  eng::LogCapture capture;
  EXPECT_EQ(world.position(77), glm::vec3(0.0f));
  world.setVelocity(77, {1.0f, 0.0f, 0.0f});
  world.removeBody(77);
  EXPECT_EQ(world.name(77), "");
  EXPECT_TRUE(capture.contains("unknown body 77"));
}

TEST(PhysicsWorld, KinematicBodyFollowsItsPositionAndCanTurnDynamic) {
  PhysicsWorld world;
  const BodyId b = world.addBody(ball({0.0f, 5.0f, 0.0f}));
  world.setType(b, BodyType::Kinematic);
  for (int i = 0; i < 30; ++i) world.step(1.0f / 60.0f);
  EXPECT_NEAR(world.position(b).y, 5.0f, 1e-5f) << "gravity does not move a kinematic body";
  world.setType(b, BodyType::Dynamic);
  // Half a second of free fall at 9.81 covers about 1.2 units, so from y = 5 the ball ends clearly
  // below 4.
  for (int i = 0; i < 30; ++i) world.step(1.0f / 60.0f);
  EXPECT_LT(world.position(b).y, 4.0f);
  // Bullet gives bodies that forces do not move a mass of 0, so the ball's own mass has to come
  // back with the dynamic type.
  EXPECT_FLOAT_EQ(world.mass(b), 1.0f);
}

TEST(PhysicsWorld, PairMaterialReplacesTheProductOfFrictions) {
  // A box sliding on the ground: with per-body friction 1 x 1 it stops fast; with the pair's 0 it
  // keeps going.
  auto slide = [](bool pairValues) {
    PhysicsWorld world;
    BodyDesc g = ground();
    g.material = 1;
    g.friction = 1.0f;
    world.addBody(g);
    BodyDesc box;
    box.type = BodyType::Dynamic;
    box.material = 2;
    box.friction = 1.0f;
    box.shape = Shape::box({0.5f, 0.5f, 0.5f});
    box.position = {0.0f, 0.5f, 0.0f};
    const BodyId b = world.addBody(box);
    // Set after both bodies were added, so the pair's values must also reach bodies already in the
    // world.
    if (pairValues) world.setPairMaterial(1, 2, {0.0f, 0.0f, 0.0f});
    world.setVelocity(b, {5.0f, 0.0f, 0.0f});
    // With friction 1 the box slows by about 9.81 a second, so in 0.5 s a speed of 5 falls to
    // about 0.1. Without friction it keeps its 5.
    for (int i = 0; i < 30; ++i) world.step(1.0f / 60.0f);
    return world.velocity(b).x;
  };
  EXPECT_LT(slide(false), 0.5f);
  EXPECT_GT(slide(true), 4.5f);
}

// A world asleep costs no simulation; what moves into a sleeping body wakes it, and a sleeping
// body put somewhere else still crosses the triggers it left.
TEST(PhysicsWorld, ASleepingWorldIsNotSimulatedYetWakesOnContactAndKeepsItsTriggers) {
  PhysicsWorld world;
  world.addBody(ground());
  const BodyId resting = world.addBody(ball({0.0f, 0.5f, 0.0f}));
  TriggerDesc box;
  box.name = "Box";
  box.halfExtents = {1.0f, 1.0f, 1.0f};
  box.position = {0.0f, 0.5f, 0.0f};
  const BodyId trig = world.addTrigger(box);
  // One step while awake lets the trigger find the ball before it is put to sleep.
  world.step(1.0f / 60.0f);
  world.sleep(resting);
  world.step(1.0f / 60.0f);
  ASSERT_EQ(world.overlapping(trig), std::vector<BodyId>{resting});
  // The count of substeps really simulated; it must not move during the next 60 frames.
  const std::uint64_t before = world.simulatedSubsteps();
  for (int f = 0; f < 60; ++f) world.step(1.0f / 60.0f);
  EXPECT_EQ(world.simulatedSubsteps(), before);
  EXPECT_EQ(world.overlapping(trig), std::vector<BodyId>{resting}) << "asleep, it is still inside";

  const BodyId rolling = world.addBody(ball({-6.0f, 0.5f, 0.0f}));
  world.setVelocity(rolling, {10.0f, 0.0f, 0.0f});
  // The balls touch when their centres are 1 apart, after 5 units or half a second at speed 10, so
  // 60 frames are enough.
  for (int f = 0; f < 60 && world.position(resting).x < 0.5f; ++f) world.step(1.0f / 60.0f);
  EXPECT_GT(world.simulatedSubsteps(), before);
  EXPECT_GT(world.position(resting).x, 0.5f) << "the hit ball moved on";

  world.setPosition(resting, {0.0f, 0.5f, 0.0f});
  world.setPosition(rolling, {-10.0f, 0.5f, 10.0f});
  // Sleep is asked for after the moves, so the coming step starts with both balls at rest in their
  // new places and the trigger has to notice them without simulation.
  world.sleep(resting);
  world.sleep(rolling);
  world.step(1.0f / 60.0f);
  ASSERT_EQ(world.overlapping(trig), std::vector<BodyId>{resting});
  // Throws away the events of the collision and the reset, so that the count below sees only the
  // exit caused by the next move.
  world.drainEvents();
  // Far outside the box. The ball is put back to sleep before the step, so the exit must come from
  // its changed position and not from simulated motion.
  world.setPosition(resting, {10.0f, 0.5f, 10.0f});
  world.sleep(resting);
  world.step(1.0f / 60.0f);
  EXPECT_EQ(count(world.drainEvents(), EventKind::TriggerExit, trig, resting), 1);
  EXPECT_TRUE(world.overlapping(trig).empty());
}

TEST(PhysicsWorld, MoreContactsThanThePoolsHoldAllStillHold) {
  // 400 balls each resting on the ground: more contact manifolds than the world keeps pooled.
  PhysicsWorld world({glm::vec3(0.0f, -9.81f, 0.0f), 1.0f / 120.0f, 10, 10, true});
  world.addBody(ground());
  std::vector<BodyId> balls;
  // The grid runs from -14 to 1.5 x 19 - 14 = 14.5, inside the ground's 20 on each side. A spacing
  // of 1.5 leaves 0.5 between balls of diameter 1, so each touches the ground alone.
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j < 20; ++j) balls.push_back(world.addBody(ball({1.5f * i - 14.0f, 0.6f, 1.5f * j - 14.0f})));
  for (int f = 0; f < 120; ++f) world.step(1.0f / 60.0f);
  // The balls start 0.1 above their resting height. One whose contact was lost would have sunk
  // through the ground after these 2 s.
  for (const BodyId b : balls) ASSERT_NEAR(world.position(b).y, 0.5f, 0.02f) << "ball " << b;
}
