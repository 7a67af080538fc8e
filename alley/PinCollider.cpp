// PinCollider: the tuned pin shape, read once per collider on its first body.
#include "alley/PinCollider.h"

#include "alley/AlleyBuilder.h"

namespace alley {

using namespace eng::phys;

void PinCollider::fillFromTuning() const {
  if (!tunedHull_.empty()) return;
  const AlleyTuning t = loadAlleyTuning();
  const PinGeometry g = pinGeometry(t);
  tunedHull_ = g.hull;
  tunedInertia_ = g.mass.inertia / t.pins.mass;
}

eng::phys::Shape PinCollider::shape() const {
  if (!hull.empty()) return eng::phys::Shape::hull(hull);
  fillFromTuning();
  return eng::phys::Shape::hull(tunedHull_);
}

std::optional<glm::vec3> PinCollider::localInertia(float mass) const {
  if (!hull.empty()) return inertiaPerMass * mass;
  fillFromTuning();
  return tunedInertia_ * mass;
}

}  // namespace alley
