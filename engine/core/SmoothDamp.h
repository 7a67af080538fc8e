// SmoothDamp: the critically damped spring step (Game Programming Gems 4, 1.10) with a speed
// limit and the guard that keeps it from overshooting the target.
#pragma once
#include <glm/vec3.hpp>
#include <limits>

namespace eng {

constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

float smoothDamp(float current, float target, float& velocity, float smoothTime,
                 float maxSpeed, float deltaTime);
inline float smoothDamp(float current, float target, float& velocity, float smoothTime,
                        float deltaTime) {
  return smoothDamp(current, target, velocity, smoothTime, kNoSpeedLimit, deltaTime);
}
glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float maxSpeed, float deltaTime);

// Wraps an angle difference into (-180, 180].
float deltaAngle(float current, float target);
// Turns the short way toward the target angle (degrees).
float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float deltaTime);

float lerp(float a, float b, float t);  // t clamped to [0, 1]
float clamp01(float v);

}  // namespace eng
