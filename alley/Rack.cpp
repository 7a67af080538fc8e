// Rack: setting the pins and sweeping the fallen ones.
#include "alley/Rack.h"

namespace alley {

namespace {
// Upright and at rest (a kinematic pin keeps its velocities).
void placePin(AlleyBodies& bodies, int pin, glm::vec3 at) {
  if (!bodies.isKinematic(pin)) {
    bodies.setVelocity(pin, glm::vec3(0.0f));
    bodies.setAngularVelocity(pin, glm::vec3(0.0f));
  }
  bodies.setRotation(pin, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  bodies.setPosition(pin, at);
}
}  // namespace

void setRack(AlleyBodies& bodies, const PinSpots& spots) {
  for (int i = 0; i < kPinCount; ++i) {
    if (!bodies.has(i)) continue;
    placePin(bodies, i, spots[static_cast<std::size_t>(i)]);
    bodies.sleep(i);
  }
}

void sweepFallen(AlleyBodies& bodies, const PinSpots& spots, float outDrop, PinMask fallen) {
  for (int i = 0; i < kPinCount; ++i)
    if (bodies.has(i) && (fallen & (1u << i))) placePin(bodies, i, outSpot(spots[static_cast<std::size_t>(i)], outDrop));
}

}  // namespace alley
