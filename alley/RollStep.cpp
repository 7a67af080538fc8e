// RollStep: spin and the hold on the lane.
#include "alley/RollStep.h"

namespace alley {

BallRoll rollStep(BallRoll ball, const RollInput& in) {
  ball.velocity.x += in.spin * in.dt;
  if (!in.reachedEnd && ball.position.y > kBallMaxHeight) ball.position.y = kBallMaxHeight;
  return ball;
}

}  // namespace alley
