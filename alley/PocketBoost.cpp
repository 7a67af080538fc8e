// PocketBoost: the explosion pushes of a pocket hit.
#include "alley/PocketBoost.h"

#include <cmath>

#include "engine/core/Random.h"

namespace alley {

// Dropping the sign lets both sides of the head pin count. Both bounds are exclusive: with the
// defaults -0.9 qualifies and 0.4 does not.
bool pocketBoostApplies(int pinsDownInRack, float ballX, const PocketBoostRules& rules) {
  const float ax = std::fabs(ballX);
  return pinsDownInRack == 0 && ax > rules.minX && ax < rules.maxX;
}

bool pocketBoost(AlleyBodies& bodies, int pinsDownInRack, glm::vec3 centre, float forceSeconds,
                 const PocketBoostRules& rules) {
  // A lane with no boost pushes nothing (and draws nothing).
  if (forceSeconds <= 0.0f || !pocketBoostApplies(pinsDownInRack, centre.x, rules)) return false;
  std::array<float, kPinCount> impulses{};
  for (float& impulse : impulses) impulse = eng::Random::range(rules.minForce, rules.maxForce) * forceSeconds;
  for (int i = 0; i < kPinCount; ++i)
    if (bodies.has(i))
      bodies.explosionImpulse(i, impulses[static_cast<std::size_t>(i)], centre, rules.radius, rules.upwardsModifier);
  return true;
}

}  // namespace alley
