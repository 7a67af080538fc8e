// PocketBoost: the game's help for pocket hits. At the ball's first pin contact, when no pin is
// down yet and the ball is in the pocket (0.4 < |x| < 1.5), every pin gets an explosion push of
// a random strength in [87, 250] from the ball's centre (radius 11, lifted as from 3 below).
#pragma once
#include <array>

#include "alley/AlleyBuilder.h"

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

// The impulse of each pin's push, in pin order: one eng::Random draw per pin. A force acts for
// `forceSeconds` (the tuning's pocketBoost.forceSeconds).
std::array<float, kPinCount> pocketBoostImpulses(float forceSeconds, const PocketBoostRules& rules = {});
// Pushes the ten pins of a world with those impulses.
void applyPocketBoost(eng::phys::PhysicsWorld& world, const AlleyIds& ids, glm::vec3 ballPos, float forceSeconds,
                      const PocketBoostRules& rules = {});

}  // namespace alley
