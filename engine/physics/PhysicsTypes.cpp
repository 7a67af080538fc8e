// PhysicsTypes: the small constructors of shape values.
#include "engine/physics/PhysicsTypes.h"

namespace eng::phys {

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

Shape Shape::compound(std::vector<ChildShape> children) {
  Shape s;
  s.kind = Kind::Compound;
  s.children = std::move(children);
  return s;
}

ChildShape Shape::child(Shape shape, glm::vec3 position, glm::quat rotation) {
  ChildShape c;
  c.shape.push_back(std::move(shape));
  c.position = position;
  c.rotation = rotation;
  return c;
}

}  // namespace eng::phys
