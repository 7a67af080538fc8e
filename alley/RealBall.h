// RealBall: the real lane's ball at release. Its inertia comes from its radius of gyration about
// its pin axis and its differential to the other two; the swipe's hook becomes the turn of its
// axis and its rev rate, so it skids, hooks and rolls by the lane's friction alone.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "alley/AlleyBodies.h"
#include "alley/AlleyTuning.h"

namespace alley {

// Principal moments in the ball's frame, its pin axis along local y.
glm::vec3 ballInertia(const AlleyTuning& t, const BallSpec& ball);

struct BallSpin {
  glm::vec3 angularVelocity{0.0f};
  glm::quat orientation{1.0f, 0.0f, 0.0f, 0.0f};  // the pin between the axis and the top
  float axisDegrees = 0.0f;                      // the axis's turn from a pure forward roll
  float revs = 0.0f;                             // the spin's rate over a pure roll's
};

// The spin a hook of `hookSpin` (the swipe's, units/s²; its sign the side it hooks to) gives a
// ball leaving at `velocity`.
BallSpin releaseSpin(const AlleyTuning& t, glm::vec3 velocity, float hookSpin);

// Sets the ball off on the real lane: its inertia, its pin, its velocity and its spin.
void releaseRealBall(AlleyBodies& bodies, const AlleyTuning& t, const BallSpec& ball, glm::vec3 velocity,
                     float hookSpin);

}  // namespace alley
