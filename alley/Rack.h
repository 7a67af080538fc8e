// Rack: where the pins stand and where fallen ones wait. A set rack stands upright and at rest
// on its spots and sleeps until a ball comes near; between the balls of a frame the fallen pins
// are swept to their places below the deck, the standing ones left as they are.
#pragma once
#include <array>

#include <glm/vec3.hpp>

#include "alley/AlleyBodies.h"
#include "alley/Leave.h"

namespace alley {

using PinSpots = std::array<glm::vec3, kPinCount>;

void setRack(AlleyBodies& bodies, const PinSpots& spots);
void sweepFallen(AlleyBodies& bodies, const PinSpots& spots, float outDrop, PinMask fallen);

}  // namespace alley
