// PhysicsTypes: the small constructors of shape values.
#include "engine/physics/PhysicsTypes.h"

namespace eng::phys {

// Each factory sets the kind and only the fields that kind uses; the rest keep their defaults, so
// readers must switch on kind first.
Shape Shape::box(glm::vec3 halfExtents) {
  Shape s;
  s.kind = Kind::Box;
  s.halfExtents = halfExtents;
  return s;
}

Shape Shape::sphere(float radius) {
  Shape s;
  s.kind = Kind::Sphere;
  s.radius = radius;
  return s;
}

Shape Shape::hull(std::vector<glm::vec3> points, float margin) {
  Shape s;
  s.kind = Kind::Hull;
  s.points = std::move(points);
  s.margin = margin;
  return s;
}

}  // namespace eng::phys
