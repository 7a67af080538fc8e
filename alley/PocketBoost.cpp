// PocketBoost: the explosion pushes of a pocket hit.
#include "alley/PocketBoost.h"

#include <cmath>

#include "engine/core/Random.h"

namespace alley {

using namespace eng::phys;

// Dropping the sign lets both sides of the head pin count. Both bounds are exclusive: with the
// defaults -0.9 qualifies and 0.4 does not.
bool pocketBoostApplies(int pinsDownInRack, float ballX, const PocketBoostRules& rules) {
  const float ax = std::fabs(ballX);
  return pinsDownInRack == 0 && ax > rules.minX && ax < rules.maxX;
}

// Force times seconds gives the impulse. The draws come from the shared generator, so results
// repeat only if it was seeded and the same number of draws came before.
std::array<float, kPinCount> pocketBoostImpulses(float forceSeconds, const PocketBoostRules& rules) {
  std::array<float, kPinCount> impulses{};
  for (float& impulse : impulses) impulse = eng::Random::range(rules.minForce, rules.maxForce) * forceSeconds;
  return impulses;
}

void applyPocketBoost(PhysicsWorld& world, const AlleyIds& ids, glm::vec3 ballPos, float forceSeconds,
                      const PocketBoostRules& rules) {
  const auto impulses = pocketBoostImpulses(forceSeconds, rules);
  for (int i = 0; i < kPinCount; ++i)
    world.addExplosionForce(ids.pins[i], impulses[i], ballPos, rules.radius, rules.upwardsModifier, ForceMode::Impulse);
}

}  // namespace alley
