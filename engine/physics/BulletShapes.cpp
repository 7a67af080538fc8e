// BulletShapes: builds Bullet collision shapes from our shape values.
#include "engine/physics/BulletShapes.h"

namespace eng::phys {

namespace {

// Turns a plain Shape into the Bullet object for its kind and hands it over in an OwnedShape,
// which must outlive each collision object that points at the root.
btCollisionShape* build(const Shape& s, OwnedShape& out) {
  std::unique_ptr<btCollisionShape> made;
  switch (s.kind) {
    case Shape::Kind::Box:
      made = std::make_unique<btBoxShape>(toBt(s.halfExtents));
      break;
    case Shape::Kind::Sphere:
      made = std::make_unique<btSphereShape>(s.radius);
      break;
    case Shape::Kind::Hull: {
      auto hull = std::make_unique<btConvexHullShape>();
      // Passing false skips a bounds update per point; the single recalculation after the loop
      // covers them all.
      for (const glm::vec3& p : s.points) hull->addPoint(toBt(p), false);
      hull->recalcLocalAabb();
      hull->setMargin(s.margin);
      made = std::move(hull);
      break;
    }
  }
  out.shapes.push_back(std::move(made));
  return out.shapes.back().get();
}

}  // namespace

OwnedShape makeBulletShape(const Shape& shape) {
  OwnedShape out;
  build(shape, out);
  return out;
}

}  // namespace eng::phys
