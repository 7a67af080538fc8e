// SmoothDamp: scalar, vector and angle forms of the damped-spring step.
#include "engine/core/SmoothDamp.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace eng {

// Each smoothDamp call advances a value one time step toward its target and updates the caller's
// velocity, which must be kept between calls. The scalar form does the work for smoothDampAngle,
// which first uses deltaAngle to pick the short way round. The vector form repeats the same steps
// on whole vectors, so its speed limit and overshoot test follow direction, not separate axes.
float smoothDamp(float current, float target, float& velocity, float smoothTime,
                 float maxSpeed, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates e^-x without calling the exponential: x = 1 gives 1 / 2.715, about 0.368.
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float originalTo = target;
  const float maxChange = maxSpeed * smoothTime;
  change = std::clamp(change, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Never pass the target: if we would, land on it and stop.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    // The difference is now zero, so velocity becomes 0; the test avoids 0 / 0, a NaN, when no
    // time passes.
    velocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
  }
  return output;
}

glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& targetIn, glm::vec3& velocity,
                     float smoothTime, float maxSpeed, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  glm::vec3 change = current - targetIn;
  const float maxChange = maxSpeed * smoothTime;
  const float len = glm::length(change);
  // Shortens the whole vector, which keeps its direction; clamping each axis would bend the path.
  if (len > maxChange && len > 0.0f) change = change / len * maxChange;
  const glm::vec3 target = current - change;
  const glm::vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  glm::vec3 output = target + (change + temp) * exp;
  if (glm::dot(targetIn - current, output - targetIn) > 0.0f) {
    output = targetIn;
    velocity = glm::vec3(0.0f);
  }
  return output;
}

float deltaAngle(float current, float target) {
  // fmod keeps the sign of the difference, so one turn either way is enough: 350 to 10 gives -340,
  // then 20.
  float d = std::fmod(target - current, 360.0f);
  if (d <= -180.0f) d += 360.0f;
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float deltaTime) {
  // The target may leave 0..360, as in 350 to 370, and the result is not wrapped back.
  target = current + deltaAngle(current, target);
  return smoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }

}  // namespace eng
