// Rigidbody: the moving body's settings and its velocity, pose, sleep and forces.
#include "engine/simulation/Rigidbody.h"

#include "engine/scene/GameObject.h"
#include "engine/simulation/Collider.h"
#include "engine/simulation/PhysicsScene.h"
#include "engine/simulation/SimJson.h"

namespace eng {

namespace {
// Gives null when there is no physics scene or the collider has no body, so the accessors below
// need just one test before they touch the world.
phys::PhysicsWorld* worldOf(phys::BodyId id) {
  PhysicsScene* s = PhysicsScene::instance();
  return s && id != phys::kNoBody ? &s->world() : nullptr;
}
}  // namespace

// Only stores the values. A body that already exists is not updated here; Collider::rebuild() is
// what applies new mass or damping to it.
void Rigidbody::configure(const nlohmann::json& j) {
  simjson::read(j, "mass", mass);
  simjson::read(j, "isKinematic", kinematic_);
  simjson::read(j, "drag", drag);
  simjson::read(j, "angularDrag", angularDrag);
  simjson::read(j, "ccdMotionThreshold", ccdMotionThreshold);
  simjson::read(j, "ccdSweptSphereRadius", ccdSweptSphereRadius);
}

// A collider enabled before this component made a static body; make it move now.
void Rigidbody::OnEnable() {
  Collider* c = collider();
  phys::PhysicsWorld* w = c ? worldOf(c->body()) : nullptr;
  // A body that is already dynamic or kinematic needs no change, so only a static one is rebuilt.
  if (w && w->type(c->body()) == phys::BodyType::Static) c->rebuild();
}

void Rigidbody::OnDisable() {
  if (Collider* c = collider()) c->rebuild();
}

Collider* Rigidbody::collider() const {
  if (!gameObject()) return nullptr;
  // The first solid collider in component order is the one this component drives. Triggers are
  // skipped, so a trigger listed before the solid shape does not receive the velocity and forces
  // meant for it.
  for (const auto& comp : gameObject()->components())
    if (auto* c = componentAs<Collider>(comp.get()); c && !c->isTrigger) return c;
  return nullptr;
}

// Looked up on each call and not cached, so a collider that rebuilds or detaches its body leaves
// no stale id here.
phys::BodyId Rigidbody::body() const {
  const Collider* c = collider();
  return c ? c->body() : phys::kNoBody;
}

void Rigidbody::setKinematic(bool k) {
  // Stored before the world call because bodyType() reads it. Without a body the flag simply waits
  // for the next reader.
  kinematic_ = k;
  if (phys::PhysicsWorld* w = worldOf(body())) w->setType(body(), bodyType());
}

glm::vec3 Rigidbody::velocity() const {
  phys::PhysicsWorld* w = worldOf(body());
  return w ? w->velocity(body()) : glm::vec3(0.0f);
}

// Without a body the value is dropped, not kept for a body made later.
void Rigidbody::setVelocity(glm::vec3 v) {
  if (phys::PhysicsWorld* w = worldOf(body())) w->setVelocity(body(), v);
}

glm::vec3 Rigidbody::angularVelocity() const {
  phys::PhysicsWorld* w = worldOf(body());
  return w ? w->angularVelocity(body()) : glm::vec3(0.0f);
}

void Rigidbody::setAngularVelocity(glm::vec3 v) {
  if (phys::PhysicsWorld* w = worldOf(body())) w->setAngularVelocity(body(), v);
}

glm::vec3 Rigidbody::position() const {
  phys::PhysicsWorld* w = worldOf(body());
  return w ? w->position(body()) : transform().position();
}

// The transform moves with the body, so readers of either agree before the next step.
void Rigidbody::setPosition(glm::vec3 p) {
  Collider* c = collider();
  // p is where the body goes, and the body sits at the collider's centre, so the rotated centre is
  // taken off to place the object. With no rotation, centre (0, 1, 0) and p (2, 3, 4), the
  // transform goes to (2, 2, 4).
  const glm::vec3 offset = c ? transform().rotation() * c->center : glm::vec3(0.0f);
  transform().setPosition(p - offset);
  if (c) c->sync();
}

glm::quat Rigidbody::rotation() const {
  phys::PhysicsWorld* w = worldOf(body());
  return w ? w->rotation(body()) : transform().rotation();
}

// Writes the transform first and lets sync() carry the pose to the body, the same route as
// setPosition().
void Rigidbody::setRotation(glm::quat q) {
  transform().setRotation(q);
  if (Collider* c = collider()) c->sync();
}

// Not stored in this component, so call it again after a rebuild has replaced the body.
void Rigidbody::setInertia(glm::vec3 inertia) {
  if (phys::PhysicsWorld* w = worldOf(body())) w->setLocalInertia(body(), inertia);
}

void Rigidbody::Sleep() {
  if (phys::PhysicsWorld* w = worldOf(body())) w->sleep(body());
}

void Rigidbody::WakeUp() {
  if (phys::PhysicsWorld* w = worldOf(body())) w->wake(body());
}

bool Rigidbody::IsSleeping() const {
  phys::PhysicsWorld* w = worldOf(body());
  return w && w->isSleeping(body());
}

void Rigidbody::AddExplosionForce(float force, glm::vec3 centre, float radius, float upwardsModifier,
                                  phys::ForceMode mode) {
  if (phys::PhysicsWorld* w = worldOf(body())) w->addExplosionForce(body(), force, centre, radius, upwardsModifier, mode);
}

}  // namespace eng
