// AlleyBodies: the ball and the ten pins as the alley's rules move them. The rules (a set rack,
// the sweep, who is kept awake, the roll step, the pocket boost) are written once against this;
// the trials reach the bodies in a bare physics world, the game through its scene's rigid
// bodies, so a trial plays a throw exactly as the game does.
#pragma once
#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "alley/AlleyBuilder.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {
class Rigidbody;
}

namespace alley {

class AlleyBodies {
 public:
  // Bodies are numbered as the pins, 0 to 9, and the ball after them.
  static constexpr int kBall = kPinCount;

  virtual ~AlleyBodies() = default;
  // A body the scene lacks is skipped by every rule.
  virtual bool has(int body) const = 0;
  virtual bool isKinematic(int body) const = 0;
  virtual glm::vec3 position(int body) const = 0;
  virtual glm::vec3 velocity(int body) const = 0;
  virtual void setPosition(int body, glm::vec3 p) = 0;
  virtual void setRotation(int body, glm::quat q) = 0;
  virtual void setVelocity(int body, glm::vec3 v) = 0;
  virtual void setAngularVelocity(int body, glm::vec3 w) = 0;
  virtual bool isSleeping(int body) const = 0;
  virtual void wake(int body) = 0;
  virtual void sleep(int body) = 0;
  // The standard explosion push, given as an impulse (PhysicsWorld::addExplosionForce).
  virtual void explosionImpulse(int body, float impulse, glm::vec3 centre, float radius, float upwardsModifier) = 0;
  // Principal moments of inertia in the body's frame.
  virtual void setInertia(int body, glm::vec3 inertia) = 0;
  // The ball's contact with the lane (the lane's pair material).
  virtual void setBallLaneContact(const eng::phys::PairMaterial& m) = 0;
  // The physics substep's length from the next frame on.
  virtual void setPhysicsStep(float seconds) = 0;
};

// The alley's bodies in a world built by buildAlley.
class WorldBodies final : public AlleyBodies {
 public:
  WorldBodies(eng::phys::PhysicsWorld& world, const AlleyIds& ids) : world_(world), ids_(ids) {}
  bool has(int body) const override;
  bool isKinematic(int body) const override;
  glm::vec3 position(int body) const override;
  glm::vec3 velocity(int body) const override;
  void setPosition(int body, glm::vec3 p) override;
  void setRotation(int body, glm::quat q) override;
  void setVelocity(int body, glm::vec3 v) override;
  void setAngularVelocity(int body, glm::vec3 w) override;
  bool isSleeping(int body) const override;
  void wake(int body) override;
  void sleep(int body) override;
  void explosionImpulse(int body, float impulse, glm::vec3 centre, float radius, float upwardsModifier) override;
  void setInertia(int body, glm::vec3 inertia) override;
  void setBallLaneContact(const eng::phys::PairMaterial& m) override;
  void setPhysicsStep(float seconds) override;

 private:
  eng::phys::BodyId id(int body) const;
  eng::phys::PhysicsWorld& world_;
  const AlleyIds& ids_;
};

// The game's ball and pins as scene rigid bodies (a missing one is null); poses written here
// move their objects' transforms too.
class SceneBodies final : public AlleyBodies {
 public:
  SceneBodies(eng::Rigidbody* ball, const std::array<eng::Rigidbody*, kPinCount>& pins);
  bool has(int body) const override;
  bool isKinematic(int body) const override;
  glm::vec3 position(int body) const override;
  glm::vec3 velocity(int body) const override;
  void setPosition(int body, glm::vec3 p) override;
  void setRotation(int body, glm::quat q) override;
  void setVelocity(int body, glm::vec3 v) override;
  void setAngularVelocity(int body, glm::vec3 w) override;
  bool isSleeping(int body) const override;
  void wake(int body) override;
  void sleep(int body) override;
  void explosionImpulse(int body, float impulse, glm::vec3 centre, float radius, float upwardsModifier) override;
  void setInertia(int body, glm::vec3 inertia) override;
  void setBallLaneContact(const eng::phys::PairMaterial& m) override;
  void setPhysicsStep(float seconds) override;

 private:
  std::array<eng::Rigidbody*, kPinCount + 1> bodies_{};
};

}  // namespace alley
