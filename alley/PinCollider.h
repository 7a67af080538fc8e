// PinCollider: a pin's lathe hull, its principal moments and its collider settings, all from
// the alley tuning unless given. Scene-file settings: none beyond the collider's own.
#pragma once
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/simulation/Collider.h"

namespace alley {

class PinCollider : public eng::Collider {
  ZK_COMPONENT(PinCollider)
 public:
  // Hull points about the centre of mass and the principal moments per unit mass; empty
  // means "from the tuning file" (filled when the body is first made).
  std::vector<glm::vec3> hull;
  glm::vec3 inertiaPerMass{0.0f};
  eng::phys::Shape shape() const override;
  std::optional<glm::vec3> localInertia(float mass) const override;

 private:
  void fillFromTuning() const;
  mutable std::vector<glm::vec3> tunedHull_;
  mutable glm::vec3 tunedInertia_{0.0f};
};

}  // namespace alley
