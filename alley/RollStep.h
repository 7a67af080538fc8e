// RollStep: the rules of the rolling ball for one physics step, the same for the game and the
// trials: the hook's spin pushes it sideways, and until it reaches the end of the lane it
// cannot rise above the lane (it does not jump over the pins).
#pragma once
#include <glm/vec3.hpp>

namespace alley {

inline constexpr float kBallMaxHeight = 1.0f;

struct BallRoll {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
};

struct RollInput {
  float dt = 0.0f;          // the step, in seconds
  float spin = 0.0f;        // sideways acceleration (units/s²)
  bool reachedEnd = false;  // past the end trigger the ball is free
};

BallRoll rollStep(BallRoll ball, const RollInput& in);

}  // namespace alley
