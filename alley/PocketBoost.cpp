// PocketBoost: the explosion pushes of a pocket hit.
#include "alley/PocketBoost.h"

#include <cmath>

#include "engine/core/Random.h"

namespace alley {

using namespace eng::phys;

bool pocketBoostApplies(int pinsDownInRack, float ballX, const PocketBoostRules& rules) {
  const float ax = std::fabs(ballX);
  return pinsDownInRack == 0 && ax > rules.minX && ax < rules.maxX;
}

void applyPocketBoost(PhysicsWorld& world, const AlleyIds& ids, glm::vec3 ballPos, float forceSeconds,
                      const PocketBoostRules& rules) {
  for (BodyId pin : ids.pins) {
    const float force = eng::Random::range(rules.minForce, rules.maxForce);
    world.addExplosionForce(pin, force * forceSeconds, ballPos, rules.radius, rules.upwardsModifier,
                            ForceMode::Impulse);
  }
}

}  // namespace alley
