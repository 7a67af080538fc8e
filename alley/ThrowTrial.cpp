// ThrowTrial: the frame loop of a throw, its event handling and its sanity checks.
#include "alley/ThrowTrial.h"

#include <cmath>

#include "alley/AlleyBodies.h"
#include "alley/OilPattern.h"
#include "alley/RealBall.h"
#include "alley/PocketBoost.h"
#include "alley/Rack.h"
#include "alley/RollStep.h"
#include "engine/core/Random.h"

namespace alley {

using namespace eng::phys;

namespace {

// Runs throws in a physics world built anew for each call, stepping it in a plain loop and reading
// the outcome from drained events and body positions. runThrow plays a full throw against a
// standing rack; ballCrossing and rollPath roll the ball alone through LoneBallRoll; standRack
// steps an untouched rack. Both kinds of throw install the same substep callback, then release the
// ball and start the watchdog before the first step. The callback and the loop talk through shared
// flags: reachedEnd tells the rules that the lane is over, and verdict tells the loop that the
// watchdog ended it.
float groundSpeed(glm::vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// The game's rules before every substep of a throw (stepThrow). As in the game, the watchdog's
// verdict ends the lane at once: the ball is free from the next substep.
void throwRules(PhysicsWorld& world, WorldBodies& bodies, const ThrowStep& rules, bool& reachedEnd,
                ThrowWatchdog& watchdog, ThrowWatchdog::Verdict& verdict) {
  // The rules are copied into the callback, but the bodies, flags and watchdog are held by
  // reference, and the copied rules still point at the caller's oil pattern. All of these must
  // outlive the last step of the world.
  world.setSubstepCallback([&bodies, rules, &reachedEnd, &watchdog, &verdict](PhysicsWorld&, float dt) {
    ThrowStep step = rules;
    step.dt = dt;
    // Read afresh in every substep because two places set it: this callback on a verdict, and
    // runThrow when it drains the end trigger's event. The latter comes after a whole step, so it
    // takes effect from the next frame.
    step.reachedEnd = reachedEnd;
    const auto v = stepThrow(bodies, step, watchdog);
    if (v == ThrowWatchdog::Verdict::Running) return;
    verdict = v;
    reachedEnd = true;
  });
}

// The rules of the lane for this launch, as the game sets them.
ThrowStep throwStepFor(const AlleyTuning& t, const Launch& launch, const AlleyIds& ids, OilPattern& oil) {
  ThrowStep rules;
  rules.headPinZ = ids.pinSpots[0].z;
  // Off the Real lane the spin acts through the rules in every substep. On Real it is left out
  // here, because release hands it to the ball once.
  if (t.laneKind != LaneKind::Real) {
    rules.spin = launch.spin;
    return rules;
  }
  rules.oil = &oil;
  rules.cover = ballSpec(t, launch.ball).cover;
  rules.laneRestitution = t.materials.laneRestitution;
  rules.physicsStep = t.physicsStep;
  rules.impactStep = t.impactStep;
  rules.pinsMaySleep = true;
  return rules;
}

void release(PhysicsWorld& world, WorldBodies& bodies, const AlleyIds& ids, const AlleyTuning& t, const Launch& launch) {
  world.setPosition(ids.ball, {launch.x, ids.ballStart.y, ids.ballStart.z});
  // The sideways speed does not depend on the speed down the lane: an aim of 0.1 gives 2.5 units/s
  // at any pace.
  const glm::vec3 velocity(launch.aim * 25.0f, 0.0f, launch.speed);
  if (t.laneKind == LaneKind::Real) releaseRealBall(bodies, t, ballSpec(t, launch.ball), velocity, launch.spin);
  else world.setVelocity(ids.ball, velocity);
}

// A body somewhere only tunnelling could put it: inside the lane slab, beyond a wall, or deep
// inside another body.
bool impossiblePlace(const PhysicsWorld& world, const AlleyIds& ids, const AlleyTuning& t) {
  const float wallOut = t.kickback.x + t.kickback.thickness;
  // The inset shrinks the slab on its top, sides and ends, so a body slightly sunk into the
  // surface is not counted. With 0.3, a ball at y = -0.25 passes and one at -0.35 is reported.
  auto inLaneSlab = [&](glm::vec3 p, float inset) {
    return std::fabs(p.x) < t.lane.halfWidth - inset && p.z > t.lane.foulLineZ + inset &&
           p.z < t.deck.endZ - inset && p.y < -inset && p.y > -t.lane.thickness;
  };
  auto beyondWalls = [&](glm::vec3 p) {
    return (p.z > t.deck.startZ && std::fabs(p.x) > wallOut) || p.z > t.pit.endZ + 1.0f;
  };
  const glm::vec3 ball = world.position(ids.ball);
  if (inLaneSlab(ball, 0.3f) || beyondWalls(ball)) return true;
  for (int i = 0; i < kPinCount; ++i) {
    const glm::vec3 p = world.position(ids.pins[i]);
    if (inLaneSlab(p, 0.2f) || beyondWalls(p)) return true;
    if (glm::length(p - ball) < 1.0f) return true;
    for (int j = i + 1; j < kPinCount; ++j)
      if (glm::length(p - world.position(ids.pins[j])) < 0.4f) return true;
  }
  return false;
}

// A pin outside the box of the lane, the gutters and the pit has left the world.
bool outsideAlley(glm::vec3 p, const AlleyTuning& t) {
  const float wallOut = t.kickback.x + t.kickback.thickness;
  return std::fabs(p.x) > wallOut || p.y < -t.pit.depth - 1.0f || p.z < t.lane.foulLineZ || p.z > t.pit.endZ;
}

}  // namespace

ThrowResult runThrow(const AlleyTuning& t, std::uint64_t seed, const Launch& launch, const TrialOptions& opt) {
  // Seeding comes before the world is built, so that building and throwing both start from the
  // same random state for a given seed.
  eng::Random::seed(seed);
  PhysicsWorld world(t.worldSettings());
  const AlleyIds ids = buildAlley(world, t);
  WorldBodies bodies(world, ids);
  OilPattern oil(t);
  bool reachedEnd = false;
  ThrowWatchdog watchdog(watchdogRulesFor(t));
  ThrowWatchdog::Verdict verdict = ThrowWatchdog::Verdict::Running;
  throwRules(world, bodies, throwStepFor(t, launch, ids, oil), reachedEnd, watchdog, verdict);
  setRack(bodies, ids.pinSpots);

  ThrowResult r;
  release(world, bodies, ids, t, launch);
  watchdog.start();
  // Negative means that no ending has been seen yet. The first ending fixes the closing time, and
  // later ones cannot move it: an end at 2.5 s with 3.5 s of settling closes the throw at 6 s.
  float closeAt = -1.0f;
  float clock = 0.0f;
  glm::vec3 lastBallVel = world.velocity(ids.ball);

  while (closeAt < 0.0f || clock < closeAt) {
    world.step(opt.frameDt);
    clock += opt.frameDt;

    for (const Event& e : world.drainEvents()) {
      const int touchedPin = e.kind == EventKind::ContactBegan && e.involves(ids.ball) ? ids.pinIndex(e.otherThan(ids.ball)) : -1;
      // What the ball meets on the deck; pins that fall onto it in the pit do not count.
      if (touchedPin >= 0 && e.positionOf(ids.ball).z < t.deck.endZ && e.positionOf(ids.ball).y > 0.0f)
        r.touched |= static_cast<PinMask>(1u << touchedPin);
      // The figures below describe the first pin contact alone, and the boost is tried at most
      // once per throw for the same reason.
      if (touchedPin >= 0 && !r.hitPins) {
        r.hitPins = true;
        const glm::vec3 ballPos = e.positionOf(ids.ball);
        r.contactX = ballPos.x;
        r.speedAtContact = groundSpeed(lastBallVel);
        r.secondsToPins = clock;
        // Toward the head pin's side: a ball right of it heading left enters at a positive angle.
        const float side = ballPos.x >= 0.0f ? -1.0f : 1.0f;
        // A ball at x = 0.9 moving at -2 across and 55 along has side = -1, giving atan2(2, 55),
        // about 2.1 degrees. The mirrored throw gives the same angle.
        r.entryDegrees = glm::degrees(std::atan2(side * lastBallVel.x, lastBallVel.z));
        const glm::vec3 w = world.angularVelocity(ids.ball);
        // The length of the angular velocity takes in spin about any axis, so side spin raises the
        // ratio too. The floor on the speed avoids a division by zero.
        r.rollAtContact = glm::length(w) * t.ball.radius / std::max(groundSpeed(lastBallVel), 1e-3f);
        r.boosted = opt.pocketBoost && pocketBoost(bodies, r.fallenCount, ballPos, t.pocketBoost.forceSeconds);
      } else if (e.kind == EventKind::TriggerExit && e.self == ids.pinDeckTrigger) {
        const int pin = ids.pinIndex(e.other);
        // A pin can bounce back into the deck volume and leave again; the bit test keeps it from
        // being counted twice.
        if (pin >= 0 && !(r.fallen & (1u << pin))) {
          r.fallen |= static_cast<PinMask>(1u << pin);
          ++r.fallenCount;
        }
      } else if (e.kind == EventKind::TriggerEnter && e.other == ids.ball) {
        const std::string& name = world.name(e.self);
        // A verdict sets reachedEnd as well, so a ball that drifts into the end trigger after the
        // watchdog closed the lane does not change the recorded ending.
        if (name == kEndTriggerName && !reachedEnd) {
          reachedEnd = true;
          r.end = ThrowEnd::EndTrigger;
          r.speedAtEnd = groundSpeed(world.velocity(ids.ball));
          closeAt = clock + opt.settleSeconds;
        } else if (name == kGutterTriggerName) {
          r.gutter = true;
        }
      }
    }
    if (verdict != ThrowWatchdog::Verdict::Running && closeAt < 0.0f) {
      r.end = verdict == ThrowWatchdog::Verdict::AtRest      ? ThrowEnd::AtRest
              : verdict == ThrowWatchdog::Verdict::LeftAlley ? ThrowEnd::LeftAlley
                                                             : ThrowEnd::TooLong;
      closeAt = clock + opt.settleSeconds;
    }
    if (impossiblePlace(world, ids, t)) ++r.tunnelling;
    for (int i = 0; i < kPinCount; ++i)
      r.maxPinRise = std::max(r.maxPinRise, (world.position(ids.pins[i]).y - ids.pinSpots[i].y) / t.pins.height);
    // Saved after the events are handled. Events are read once the step is over, when the contact
    // may already have slowed the ball, so the contact figures need the velocity from the frame
    // before.
    lastBallVel = world.velocity(ids.ball);
  }
  for (BodyId pin : ids.pins)
    if (outsideAlley(world.position(pin), t)) ++r.pinsLost;
  r.strike = r.fallen == kAllPins;
  r.split = isSplit(r.standing());
  r.seconds = clock;
  return r;
}

namespace {

// A lone ball's roll: the alley with its pins asleep in the pit and the ball just released
// under the throw's rules.
struct LoneBallRoll {
  LoneBallRoll(const AlleyTuning& t, const Launch& launch, const OilPattern& pattern)
      : world(t.worldSettings()), ids(buildAlley(world, t)), bodies(world, ids), oil(pattern),
        watchdog(watchdogRulesFor(t)) {
    throwRules(world, bodies, throwStepFor(t, launch, ids, oil), reachedEnd, watchdog, verdict);
    sweepFallen(bodies, ids.pinSpots, t.pins.outDrop, kAllPins);
    for (BodyId pin : ids.pins) world.sleep(pin);
    release(world, bodies, ids, t, launch);
    watchdog.start();
  }
  // The callback holds references to this object's own members, so a copy would leave it working
  // on the original.
  LoneBallRoll(const LoneBallRoll&) = delete;
  LoneBallRoll& operator=(const LoneBallRoll&) = delete;
  bool running() const { return verdict == ThrowWatchdog::Verdict::Running; }

  // Members are built in this order: ids needs the world, and bodies needs both.
  PhysicsWorld world;
  const AlleyIds ids;
  WorldBodies bodies;
  // The rules get a pointer through which this pattern can be changed, so the roll has its own
  // instead of the caller's.
  OilPattern oil;
  bool reachedEnd = false;
  ThrowWatchdog watchdog;
  ThrowWatchdog::Verdict verdict = ThrowWatchdog::Verdict::Running;
};

}  // namespace

BallCrossing ballCrossing(const AlleyTuning& t, const Launch& launch, float z) {
  LoneBallRoll roll(t, launch, OilPattern(t));
  PhysicsWorld& world = roll.world;
  const BodyId ball = roll.ids.ball;
  BallCrossing c;
  const float dt = 1.0f / 60.0f;
  for (float clock = 0.0f; clock < 5.0f && roll.running(); clock += dt) {
    const glm::vec3 before = world.position(ball);
    world.step(dt);
    const glm::vec3 p = world.position(ball), v = world.velocity(ball);
    // Tested before z, so a ball that passes the edge and the target in the same step counts as
    // not reached.
    if (std::fabs(p.x) > t.lane.halfWidth) return c;
    if (p.z >= z) {
      // Interpolates between the two frames around z: from 59.6 to 60.4 with z = 60, f is 0.5, and
      // x going from 1.0 to 1.2 gives 1.1. The heading is taken from the end of the step.
      const float f = (z - before.z) / std::max(p.z - before.z, 1e-4f);
      c.reached = true;
      c.x = before.x + (p.x - before.x) * f;
      c.headingDegrees = glm::degrees(std::atan2(v.x, v.z));
      return c;
    }
  }
  return c;
}

std::vector<glm::vec3> rollPath(const AlleyTuning& t, const Launch& launch, float untilZ, const OilPattern* worn) {
  LoneBallRoll roll(t, launch, worn ? *worn : OilPattern(t));
  PhysicsWorld& world = roll.world;
  const BodyId ball = roll.ids.ball;
  std::vector<glm::vec3> path{world.position(ball)};
  const float dt = 1.0f / 30.0f;
  for (float clock = 0.0f; clock < 5.0f && roll.running(); clock += dt) {
    world.step(dt);
    const glm::vec3 p = world.position(ball);
    // A point off the lane is dropped, while the one that reaches untilZ is kept, so the path can
    // end slightly beyond it.
    if (std::fabs(p.x) > t.lane.halfWidth || p.y < 0.0f) break;
    path.push_back(p);
    if (p.z >= untilZ) break;
  }
  return path;
}

RackStillness standRack(const AlleyTuning& t, float seconds) {
  PhysicsWorld world(t.worldSettings());
  const AlleyIds ids = buildAlley(world, t);
  // Kept awake throughout, so the rack shows it stands on its own.
  world.setSubstepCallback([&ids](PhysicsWorld& w, float) {
    w.wake(ids.ball);
    for (BodyId pin : ids.pins) w.wake(pin);
  });
  RackStillness s;
  PinMask fallen = 0;
  const float dt = 1.0f / 60.0f;
  for (float clock = 0.0f; clock < seconds; clock += dt) {
    world.step(dt);
    for (const Event& e : world.drainEvents()) {
      const int pin = ids.pinIndex(e.other);
      if (e.kind == EventKind::TriggerExit && e.self == ids.pinDeckTrigger && pin >= 0)
        fallen |= static_cast<PinMask>(1u << pin);
    }
    for (int i = 0; i < kPinCount; ++i)
      s.maxDrift = std::max(s.maxDrift, glm::length(world.position(ids.pins[i]) - ids.pinSpots[i]));
  }
  // Counting bits at the end means that a pin leaving the deck volume twice adds one.
  for (int i = 0; i < kPinCount; ++i) s.fallen += (fallen >> i) & 1;
  return s;
}

}  // namespace alley
