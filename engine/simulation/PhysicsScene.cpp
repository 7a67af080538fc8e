// PhysicsScene: stepping the world with the scene graph and delivering its events.
#include "engine/simulation/PhysicsScene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/simulation/Collider.h"
#include "engine/simulation/Rigidbody.h"

namespace eng {

namespace {
// Drives the physics world from the scene and turns its events into component call-backs. A single
// static slot holds the scene; create() fills it after destroy() has emptied it. Colliders
// register through add(), which feeds both the list syncAll() walks and the id map that event
// delivery and ray casts use to get from a body back to its collider. step() drains and delivers
// events only after the substeps and a last sync, so those call-backs run once stepping is over.
std::unique_ptr<PhysicsScene>& current() {
  static std::unique_ptr<PhysicsScene> scene;
  return scene;
}
}  // namespace

PhysicsScene::PhysicsScene(const phys::WorldSettings& settings)
    : world_(std::make_unique<phys::PhysicsWorld>(settings)) {
  Time::fixedDeltaTime = settings.physicsStep;
  world_->setSubstepCallback([this](phys::PhysicsWorld&, float dt) {
    // The world may run finer substeps for a while; FixedUpdate sees the one it is in.
    Time::fixedDeltaTime = dt;
    syncAll();
    World::fixedUpdate();
    syncAll();
  });
}

PhysicsScene& PhysicsScene::create(const phys::WorldSettings& settings) {
  destroy();
  current().reset(new PhysicsScene(settings));
  return *current();
}

void PhysicsScene::destroy() {
  if (!current()) return;
  // Colliders are detached while the scene and its world still exist; the reset below frees both.
  for (Collider* c : current()->colliders_) c->detach();
  current().reset();
}

PhysicsScene* PhysicsScene::instance() { return current().get(); }

void PhysicsScene::add(Collider* c, phys::BodyId id) {
  // A collider added again under another id stays once in the list, while both ids lead to it
  // until remove() drops them.
  if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
  byBody_[id] = c;
}

void PhysicsScene::remove(Collider* c) {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
  for (auto it = byBody_.begin(); it != byBody_.end();)
    it = it->second == c ? byBody_.erase(it) : std::next(it);
}

Collider* PhysicsScene::colliderOf(phys::BodyId id) const {
  const auto it = byBody_.find(id);
  return it == byBody_.end() ? nullptr : it->second;
}

void PhysicsScene::syncAll() {
  // A copy: a sync never adds or removes colliders, but stay safe if a call-back does.
  const std::vector<Collider*> all = colliders_;
  for (Collider* c : all) c->sync();
}

int PhysicsScene::step(float frameDt) {
  // Each substep syncs first, and the sync after the step pushes what moved when none ran.
  const int substeps = world_->step(frameDt);
  syncAll();
  deliver(world_->drainEvents());
  return substeps;
}

namespace {

// Every enabled component of the object hears the event; the list is copied because a
// call-back may add components.
template <class Fn>
void toEveryComponent(GameObject* g, Fn&& fn) {
  if (!g || g->destroyed()) return;
  std::vector<Component*> comps;
  for (const auto& c : g->components()) comps.push_back(c.get());
  // Checked just before each call, so a component disabled by an earlier call-back in this loop is
  // skipped.
  for (Component* c : comps)
    if (c->isActiveAndEnabled()) fn(*c);
}

Collision seenFrom(const phys::Event& e, Collider* other, bool fromSelf) {
  Collision c;
  c.collider = other;
  c.gameObject = other->gameObject();
  c.rigidbody = other->attachedRigidbody();
  c.point = e.point;
  c.relativeVelocity = fromSelf ? e.relativeVelocity : -e.relativeVelocity;
  c.selfPosition = fromSelf ? e.selfPosition : e.otherPosition;
  return c;
}

}  // namespace

void PhysicsScene::deliver(const std::vector<phys::Event>& events) {
  for (const phys::Event& e : events) {
    // Looked up per event: an earlier call-back may have disabled a collider.
    Collider* a = colliderOf(e.self);
    Collider* b = colliderOf(e.other);
    if (!a || !b) continue;
    switch (e.kind) {
      case phys::EventKind::TriggerEnter:
        toEveryComponent(a->gameObject(), [&](Component& c) { c.OnTriggerEnter(b); });
        toEveryComponent(b->gameObject(), [&](Component& c) { c.OnTriggerEnter(a); });
        break;
      case phys::EventKind::TriggerExit:
        toEveryComponent(a->gameObject(), [&](Component& c) { c.OnTriggerExit(b); });
        toEveryComponent(b->gameObject(), [&](Component& c) { c.OnTriggerExit(a); });
        break;
      case phys::EventKind::ContactBegan: {
        const Collision forA = seenFrom(e, b, true);
        const Collision forB = seenFrom(e, a, false);
        toEveryComponent(a->gameObject(), [&](Component& c) { c.OnCollisionEnter(forA); });
        toEveryComponent(b->gameObject(), [&](Component& c) { c.OnCollisionEnter(forB); });
        break;
      }
    }
  }
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask, RaycastHit& hit) {
  PhysicsScene* scene = PhysicsScene::instance();
  // A near-zero direction cannot be normalized reliably. Otherwise its length does not matter: (0,
  // 0, 5) with maxDistance 10 still ends 10 units from the origin.
  if (!scene || glm::length(direction) < 1e-6f) return false;
  phys::RayQuery q;
  q.layerMask = static_cast<std::uint32_t>(layerMask);
  const auto h = scene->world().raycast(origin, origin + glm::normalize(direction) * maxDistance, q);
  if (!h) return false;
  hit.collider = scene->colliderOf(h->body);
  hit.point = h->point;
  hit.normal = h->normal;
  hit.distance = h->distance;
  // A body without a registered collider counts as a miss, although hit has been filled by then.
  return hit.collider != nullptr;
}

}  // namespace eng
