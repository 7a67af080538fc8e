// RollStep: spin, the hold on the lane and when the rack wakes.
#include "alley/RollStep.h"

#include "alley/OilPattern.h"

namespace alley {

BallRoll rollStep(BallRoll ball, const RollInput& in) {
  ball.velocity.x += in.spin * in.dt;
  // Only the height is capped; the upward velocity is left as it is.
  if (!in.reachedEnd && ball.position.y > kBallMaxHeight) ball.position.y = kBallMaxHeight;
  return ball;
}

// There is no far limit: with the head pin at 60 this holds from 56 onward, also behind the rack.
bool ballNearPins(glm::vec3 ballPosition, float headPinZ) { return ballPosition.z >= headPinZ - kPinsWakeReach; }

bool pinInPit(glm::vec3 pinPosition) { return pinPosition.y < -kPitOutOfPlayDepth; }

ThrowWatchdog::Verdict stepThrow(AlleyBodies& bodies, const ThrowStep& step, ThrowWatchdog& watchdog) {
  constexpr int ball = AlleyBodies::kBall;
  if (!bodies.has(ball)) return ThrowWatchdog::Verdict::Running;
  if (bodies.isSleeping(ball)) bodies.wake(ball);
  const glm::vec3 at = bodies.position(ball);
  const bool near = ballNearPins(at, step.headPinZ);
  // With no impact step the world's step is left untouched; otherwise it is set on every call, so
  // it returns to the normal length past the end.
  if (step.impactStep > 0.0f) bodies.setPhysicsStep(near && !step.reachedEnd ? step.impactStep : step.physicsStep);
  // If pins may sleep, the waking stops once the ball's centre reaches the head pin's spot;
  // otherwise it lasts as long as the ball is near.
  const bool keepAwake = near && (!step.pinsMaySleep || at.z < step.headPinZ);
  if (keepAwake)
    for (int pin = 0; pin < kPinCount; ++pin)
      if (bodies.has(pin) && bodies.isSleeping(pin) && !pinInPit(bodies.position(pin))) bodies.wake(pin);
  const BallRoll before{bodies.position(ball), bodies.velocity(ball)};
  if (step.oil) {
    // Friction is read before this step's wear, so the ball grips by the oil it meets, not by what
    // it leaves.
    bodies.setBallLaneContact({step.oil->friction(before.position, step.cover), step.laneRestitution, 0.0f});
    // Only a ball on the lane touches its oil.
    if (before.position.y < kBallMaxHeight + 0.05f) step.oil->roll(before.position, glm::length(before.velocity) * step.dt);
  }
  const BallRoll after = rollStep(before, {step.dt, step.spin, step.reachedEnd});
  // rollStep returns what it does not change bit for bit, so exact comparison is enough to skip
  // needless writes to the body.
  if (after.position != before.position) bodies.setPosition(ball, after.position);
  if (after.velocity != before.velocity) bodies.setVelocity(ball, after.velocity);
  if (step.reachedEnd) return ThrowWatchdog::Verdict::Running;
  // The watchdog gets the capped position but the velocity from before the hook's push, so the
  // push itself does not count as movement in this step.
  return watchdog.update(step.dt, after.position, before.velocity);
}

}  // namespace alley
