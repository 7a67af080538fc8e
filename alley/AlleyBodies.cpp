// AlleyBodies: the two ways to the alley's bodies, a bare world's ids and the scene's rigid bodies.
#include "alley/AlleyBodies.h"

#include "engine/simulation/PhysicsScene.h"
#include "engine/simulation/Rigidbody.h"

namespace alley {

using namespace eng::phys;

// Carries out the same body operations in two settings: WorldBodies turns a body number into a
// physics id, SceneBodies into a rigid body pointer, and both pass the call on. Pins come first
// and the ball has the number after them; other numbers give kNoBody or null. Callers must ask
// has() before using a body, since the forwarding calls do not check. WorldBodies keeps references
// to the world and the ids, so both must outlive it.
BodyId WorldBodies::id(int body) const {
  if (body == kBall) return ids_.ball;
  return body >= 0 && body < kPinCount ? ids_.pins[static_cast<std::size_t>(body)] : kNoBody;
}

bool WorldBodies::has(int body) const { return id(body) != kNoBody; }
bool WorldBodies::isKinematic(int body) const { return world_.type(id(body)) == BodyType::Kinematic; }
glm::vec3 WorldBodies::position(int body) const { return world_.position(id(body)); }
glm::vec3 WorldBodies::velocity(int body) const { return world_.velocity(id(body)); }
void WorldBodies::setPosition(int body, glm::vec3 p) { world_.setPosition(id(body), p); }
void WorldBodies::setRotation(int body, glm::quat q) { world_.setRotation(id(body), q); }
void WorldBodies::setVelocity(int body, glm::vec3 v) { world_.setVelocity(id(body), v); }
void WorldBodies::setAngularVelocity(int body, glm::vec3 w) { world_.setAngularVelocity(id(body), w); }
bool WorldBodies::isSleeping(int body) const { return world_.isSleeping(id(body)); }
void WorldBodies::wake(int body) { world_.wake(id(body)); }
void WorldBodies::sleep(int body) { world_.sleep(id(body)); }
void WorldBodies::explosionImpulse(int body, float impulse, glm::vec3 centre, float radius, float upwardsModifier) {
  // The strength is an impulse, applied at once rather than over the step; SceneBodies passes the
  // same mode, so a push means the same in both.
  world_.addExplosionForce(id(body), impulse, centre, radius, upwardsModifier, ForceMode::Impulse);
}

void WorldBodies::setInertia(int body, glm::vec3 inertia) { world_.setLocalInertia(id(body), inertia); }
void WorldBodies::setBallLaneContact(const PairMaterial& m) {
  // Set for the pair of materials, not for one body, so it takes no body number.
  world_.setPairMaterial(alley_material::Ball, alley_material::Lane, m);
}

void WorldBodies::setPhysicsStep(float seconds) { world_.setPhysicsStep(seconds); }

SceneBodies::SceneBodies(eng::Rigidbody* ball, const std::array<eng::Rigidbody*, kPinCount>& pins) {
  // Pins keep their own numbers as slots and the ball takes the last one. A null pointer is stored
  // as it is and makes has() false for that number.
  for (int i = 0; i < kPinCount; ++i) bodies_[static_cast<std::size_t>(i)] = pins[static_cast<std::size_t>(i)];
  bodies_[kBall] = ball;
}

namespace {
eng::Rigidbody* at(const std::array<eng::Rigidbody*, kPinCount + 1>& bodies, int body) {
  // The upper bound is inclusive because the array has one slot more than there are pins: with ten
  // pins, 10 is the ball, while 11 and -1 give null.
  return body >= 0 && body <= kPinCount ? bodies[static_cast<std::size_t>(body)] : nullptr;
}
}  // namespace

bool SceneBodies::has(int body) const { return at(bodies_, body) != nullptr; }
// From here on the pointer is used unchecked, so a body for which has() is false must not be
// passed in.
bool SceneBodies::isKinematic(int body) const { return at(bodies_, body)->isKinematic(); }
glm::vec3 SceneBodies::position(int body) const { return at(bodies_, body)->position(); }
glm::vec3 SceneBodies::velocity(int body) const { return at(bodies_, body)->velocity(); }
void SceneBodies::setPosition(int body, glm::vec3 p) { at(bodies_, body)->setPosition(p); }
void SceneBodies::setRotation(int body, glm::quat q) { at(bodies_, body)->setRotation(q); }
void SceneBodies::setVelocity(int body, glm::vec3 v) { at(bodies_, body)->setVelocity(v); }
void SceneBodies::setAngularVelocity(int body, glm::vec3 w) { at(bodies_, body)->setAngularVelocity(w); }
bool SceneBodies::isSleeping(int body) const { return at(bodies_, body)->IsSleeping(); }
void SceneBodies::wake(int body) { at(bodies_, body)->WakeUp(); }
void SceneBodies::sleep(int body) { at(bodies_, body)->Sleep(); }
void SceneBodies::explosionImpulse(int body, float impulse, glm::vec3 centre, float radius, float upwardsModifier) {
  at(bodies_, body)->AddExplosionForce(impulse, centre, radius, upwardsModifier, ForceMode::Impulse);
}

void SceneBodies::setInertia(int body, glm::vec3 inertia) { at(bodies_, body)->setInertia(inertia); }
void SceneBodies::setBallLaneContact(const PairMaterial& m) {
  // The material belongs to the physics world, not to a body, so it is reached through the current
  // scene; with no scene the call does nothing.
  if (eng::PhysicsScene* scene = eng::PhysicsScene::instance())
    scene->world().setPairMaterial(alley_material::Ball, alley_material::Lane, m);
}
void SceneBodies::setPhysicsStep(float seconds) {
  if (eng::PhysicsScene* scene = eng::PhysicsScene::instance()) scene->world().setPhysicsStep(seconds);
}

}  // namespace alley
