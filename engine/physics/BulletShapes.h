// BulletShapes: the private bridge between our plain shape values and Bullet's collision shapes
// (only .cpp files of the physics area and the physics benchmark include it).
#pragma once
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsTypes.h"

namespace eng::phys {

inline btVector3 toBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform toBt(glm::vec3 p, glm::quat q) { return btTransform(toBt(q), toBt(p)); }

// A Bullet shape and the child shapes it points to; the root is shapes.back().
struct OwnedShape {
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  btCollisionShape* root() const { return shapes.empty() ? nullptr : shapes.back().get(); }
};

OwnedShape makeBulletShape(const Shape& shape);

}  // namespace eng::phys
