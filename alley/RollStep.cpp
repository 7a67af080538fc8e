// RollStep: spin, the hold on the lane and when the rack wakes.
#include "alley/RollStep.h"

namespace alley {

BallRoll rollStep(BallRoll ball, const RollInput& in) {
  ball.velocity.x += in.spin * in.dt;
  if (!in.reachedEnd && ball.position.y > kBallMaxHeight) ball.position.y = kBallMaxHeight;
  return ball;
}

bool ballNearPins(glm::vec3 ballPosition, float headPinZ) { return ballPosition.z >= headPinZ - kPinsWakeReach; }

bool pinInPit(glm::vec3 pinPosition) { return pinPosition.y < -kPitOutOfPlayDepth; }

}  // namespace alley
