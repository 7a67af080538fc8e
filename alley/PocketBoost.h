// PocketBoost: the game's help for pocket hits. At the ball's first pin contact, when no pin is
// down yet and the ball is in the pocket (0.4 < |x| < 1.5), every pin gets an explosion push of
// a random strength in [87, 250] from the ball's centre (radius 11, lifted as from 3 below).
#pragma once
#include "alley/AlleyBodies.h"

namespace alley {

struct PocketBoostRules {
  float minX = 0.4f;
  float maxX = 1.5f;
  float minForce = 87.0f;
  float maxForce = 250.0f;
  float radius = 11.0f;
  float upwardsModifier = 3.0f;
};

bool pocketBoostApplies(int pinsDownInRack, float ballX, const PocketBoostRules& rules = {});

// At the ball's first pin contact, with the ball where it was at that contact: pushes the ten
// pins from there when the boost applies, one eng::Random draw per pin in pin order, and says
// whether it did. The rules' strengths are forces, acting for `forceSeconds` (the tuning's
// pocketBoost.forceSeconds).
bool pocketBoost(AlleyBodies& bodies, int pinsDownInRack, glm::vec3 ballAtContact, float forceSeconds,
                 const PocketBoostRules& rules = {});

}  // namespace alley
