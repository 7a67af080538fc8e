// ThrowTrial: the frame loop of a throw, its event handling and its sanity checks.
#include "alley/ThrowTrial.h"

#include <cmath>

#include "alley/AlleyBodies.h"
#include "alley/PocketBoost.h"
#include "alley/Rack.h"
#include "alley/RollStep.h"
#include "engine/core/Random.h"

namespace alley {

using namespace eng::phys;

namespace {

float groundSpeed(glm::vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// The game's rules before every substep of a throw (stepThrow). As in the game, the watchdog's
// verdict ends the lane at once: the ball is free from the next substep.
void throwRules(PhysicsWorld& world, WorldBodies& bodies, const AlleyIds& ids, float spin, bool& reachedEnd,
                ThrowWatchdog& watchdog, ThrowWatchdog::Verdict& verdict) {
  world.setSubstepCallback([&bodies, &ids, spin, &reachedEnd, &watchdog, &verdict](PhysicsWorld&, float dt) {
    const auto v = stepThrow(bodies, {dt, spin, reachedEnd, ids.pinSpots[0].z}, watchdog);
    if (v == ThrowWatchdog::Verdict::Running) return;
    verdict = v;
    reachedEnd = true;
  });
}

// A body somewhere only tunnelling could put it: inside the lane slab, beyond a wall, or deep
// inside another body.
bool impossiblePlace(const PhysicsWorld& world, const AlleyIds& ids, const AlleyTuning& t) {
  const float wallOut = t.kickback.x + t.kickback.thickness;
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
  eng::Random::seed(seed);
  PhysicsWorld world(t.worldSettings());
  const AlleyIds ids = buildAlley(world, t);
  WorldBodies bodies(world, ids);
  bool reachedEnd = false;
  ThrowWatchdog watchdog(watchdogRulesFor(t));
  ThrowWatchdog::Verdict verdict = ThrowWatchdog::Verdict::Running;
  throwRules(world, bodies, ids, launch.spin, reachedEnd, watchdog, verdict);
  setRack(bodies, ids.pinSpots);

  ThrowResult r;
  world.setPosition(ids.ball, {launch.x, ids.ballStart.y, ids.ballStart.z});
  world.setVelocity(ids.ball, {launch.aim * 25.0f, 0.0f, launch.speed});
  watchdog.start();
  float closeAt = -1.0f;
  float clock = 0.0f;
  glm::vec3 lastBallVel = world.velocity(ids.ball);

  while (closeAt < 0.0f || clock < closeAt) {
    world.step(opt.frameDt);
    clock += opt.frameDt;

    for (const Event& e : world.drainEvents()) {
      if (e.kind == EventKind::ContactBegan && e.involves(ids.ball) && !r.hitPins &&
          world.tag(e.otherThan(ids.ball)) == kPinTag) {
        r.hitPins = true;
        const glm::vec3 ballPos = e.positionOf(ids.ball);
        r.contactX = ballPos.x;
        r.speedAtContact = groundSpeed(lastBallVel);
        r.boosted = opt.pocketBoost && pocketBoost(bodies, r.fallenCount, ballPos, t.pocketBoost.forceSeconds);
      } else if (e.kind == EventKind::TriggerExit && e.self == ids.pinDeckTrigger) {
        const int pin = ids.pinIndex(e.other);
        if (pin >= 0 && !(r.fallen & (1u << pin))) {
          r.fallen |= static_cast<PinMask>(1u << pin);
          ++r.fallenCount;
        }
      } else if (e.kind == EventKind::TriggerEnter && e.other == ids.ball) {
        const std::string& name = world.name(e.self);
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
    lastBallVel = world.velocity(ids.ball);
  }
  for (BodyId pin : ids.pins)
    if (outsideAlley(world.position(pin), t)) ++r.pinsLost;
  r.strike = r.fallen == kAllPins;
  r.split = isSplit(r.standing());
  r.seconds = clock;
  return r;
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
  for (int i = 0; i < kPinCount; ++i) s.fallen += (fallen >> i) & 1;
  return s;
}

}  // namespace alley
