// Collider: the shape of a scene object in the physics world. With a Rigidbody on the same
// object the body is dynamic (or kinematic); without one it is static and follows its transform.
// A trigger collider pushes nothing and reports bodies entering and leaving it.
//
// Scene-file settings, common to every collider:
//   "isTrigger": false      a box volume that reports crossings (boxes only; other shapes use
//                           their bounding box)
//   "center": [0, 0, 0]     the shape's offset in the object's frame
//   "material": 0           the alley's material id (pairs of ids have their own contact values)
//   "friction": 0.5, "restitution": 0, "rollingFriction": 0
// BoxCollider: "size": [1, 1, 1] (full edge lengths, times the object's scale).
// SphereCollider: "radius": 0.5 (times the object's largest scale).
// The body's name, tag and layer are the object's.
#pragma once
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace eng {

class Rigidbody;
struct RaycastHit;

class Collider : public Component {
 public:
  Collider() = default;
  // A copy (a cloned object) gets a body of its own when it is enabled.
  Collider(const Collider& o);
  ~Collider() override;

  bool isTrigger = false;
  glm::vec3 center{0.0f};
  int material = 0;
  float friction = 0.5f;
  float restitution = 0.0f;
  float rollingFriction = 0.0f;

  void configure(const nlohmann::json& settings) override;
  void OnEnable() override;
  void OnDisable() override;

  // The shape in the body's frame, scale applied.
  virtual phys::Shape shape() const = 0;
  // Principal moments for the given mass when the shape knows better than Bullet's estimate.
  virtual std::optional<glm::vec3> localInertia(float mass) const { return std::nullopt; }

  phys::BodyId body() const { return body_; }
  Rigidbody* attachedRigidbody() const;
  // Rebuilds the body after its shape, material or rigid-body settings changed.
  void rebuild();
  // A ray against this collider alone (triggers included).
  bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit) const;

  // --- for PhysicsScene ---
  glm::vec3 bodyPositionFromTransform() const;
  glm::quat bodyRotationFromTransform() const;
  // Pushes a transform that was moved since the last sync to the body, or pulls a dynamic
  // body's pose into the transform.
  void sync();
  // Called when the world goes away before the collider.
  void detach() { body_ = phys::kNoBody; registered_ = false; }

 private:
  void createBody();
  void destroyBody();
  void remember();
  phys::BodyId body_ = phys::kNoBody;
  bool registered_ = false;
  glm::vec3 lastPos_{0.0f};
  glm::quat lastRot_{1.0f, 0.0f, 0.0f, 0.0f};
};

class BoxCollider : public Collider {
  ZK_COMPONENT(BoxCollider)
 public:
  glm::vec3 size{1.0f};
  void configure(const nlohmann::json& settings) override;
  phys::Shape shape() const override;
};

class SphereCollider : public Collider {
  ZK_COMPONENT(SphereCollider)
 public:
  float radius = 0.5f;
  void configure(const nlohmann::json& settings) override;
  phys::Shape shape() const override;
};

// One new contact of two solid bodies, as seen from one of them.
struct Collision {
  Collider* collider = nullptr;  // the other collider
  GameObject* gameObject = nullptr;
  Rigidbody* rigidbody = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 relativeVelocity{0.0f};  // this body's velocity minus the other's, at the point
  glm::vec3 selfPosition{0.0f};      // this body's position in the physics substep it began
};

}  // namespace eng
