// Rigidbody: makes the collider on the same object a moving body. Dynamic bodies drive their
// object's transform after each physics step; a kinematic one follows its transform instead.
//
// Scene-file settings:
//   "mass": 1, "isKinematic": false
//   "drag": 0, "angularDrag": 0               linear and angular damping
//   "ccdMotionThreshold": 0, "ccdSweptSphereRadius": 0   continuous collision detection (0 = off)
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace eng {

class Collider;

class Rigidbody : public Component {
  ZK_COMPONENT(Rigidbody)
 public:
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.0f;
  float ccdMotionThreshold = 0.0f;
  float ccdSweptSphereRadius = 0.0f;

  void configure(const nlohmann::json& settings) override;
  void OnEnable() override;
  void OnDisable() override;

  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool k);
  phys::BodyType bodyType() const { return kinematic_ ? phys::BodyType::Kinematic : phys::BodyType::Dynamic; }

  // Without a body (no collider, or no physics world) the getters give zero / the transform's
  // pose and the setters only move the transform.
  glm::vec3 velocity() const;
  void setVelocity(glm::vec3 v);
  glm::vec3 angularVelocity() const;
  void setAngularVelocity(glm::vec3 w);
  glm::vec3 position() const;
  void setPosition(glm::vec3 p);
  glm::quat rotation() const;
  void setRotation(glm::quat q);
  // Principal moments of inertia in the body's frame, in place of its collider's.
  void setInertia(glm::vec3 inertia);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  // The standard explosion push (see PhysicsWorld::addExplosionForce).
  void AddExplosionForce(float force, glm::vec3 centre, float radius, float upwardsModifier,
                         phys::ForceMode mode = phys::ForceMode::Force);

  Collider* collider() const;

 private:
  phys::BodyId body() const;
  bool kinematic_ = false;
};

}  // namespace eng
