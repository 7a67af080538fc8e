// RealBall: inertia from radius of gyration and differential, spin from the hook.
#include "alley/RealBall.h"

#include <algorithm>
#include <cmath>

namespace alley {

namespace {
constexpr float kBallRadiusInches = 4.25f;  // a ball is 8.5 inches across
}

glm::vec3 ballInertia(const AlleyTuning& t, const BallSpec& b) {
  const float unit = t.ball.radius / kBallRadiusInches;
  const float low = b.rgInches * unit, high = (b.rgInches + b.differential) * unit;
  return t.ball.mass * glm::vec3(high * high, low * low, high * high);
}

BallSpin releaseSpin(const AlleyTuning& t, glm::vec3 v, float hookSpin) {
  const AlleyTuning::Release& r = t.release;
  const float hook = std::clamp(std::fabs(hookSpin) / std::max(r.fullHookSpin, 1e-3f), 0.0f, 1.0f);
  BallSpin s;
  s.axisDegrees = hook * r.maxAxisDegrees;
  s.revs = r.baseRoll + (r.maxRevs - r.baseRoll) * hook;
  const float speed = std::max(glm::length(glm::vec2(v.x, v.z)), 1e-3f);
  const glm::vec3 ahead(v.x / speed, 0.0f, v.z / speed);
  // A pure roll along `ahead` turns about ahead x up; the hook turns that axis toward the
  // back, so the ball's bottom slides out to one side and the lane pushes it to the other.
  const glm::vec3 rollAxis = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), ahead));
  const float side = hookSpin >= 0.0f ? -1.0f : 1.0f;
  const float a = glm::radians(s.axisDegrees);
  const glm::vec3 axis = std::cos(a) * rollAxis + side * std::sin(a) * ahead;
  s.angularVelocity = axis * (s.revs * speed / t.ball.radius);
  // The pin a quarter turn up from the axis, as a ball is drilled for a strong roll.
  const glm::vec3 pin = glm::normalize(axis + glm::vec3(0.0f, 1.0f, 0.0f));
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  s.orientation = glm::angleAxis(std::acos(std::clamp(glm::dot(up, pin), -1.0f, 1.0f)), glm::normalize(glm::cross(up, pin)));
  return s;
}

void releaseRealBall(AlleyBodies& bodies, const AlleyTuning& t, const BallSpec& ball, glm::vec3 velocity,
                     float hookSpin) {
  constexpr int b = AlleyBodies::kBall;
  if (!bodies.has(b)) return;
  const BallSpin s = releaseSpin(t, velocity, hookSpin);
  bodies.setInertia(b, ballInertia(t, ball));
  bodies.setRotation(b, s.orientation);
  bodies.setVelocity(b, velocity);
  bodies.setAngularVelocity(b, s.angularVelocity);
}

}  // namespace alley
