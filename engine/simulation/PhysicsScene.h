// PhysicsScene: the one physics world under the scene graph. It owns the PhysicsWorld, keeps
// the colliders' bodies and their transforms in step, runs every component's FixedUpdate once
// per substep (before the substep) and, after the step, hands each trigger and contact event to
// every component on both objects. Physics::Raycast queries it.
//
// A frame's step: per substep: push moved transforms to bodies and pull dynamic poses,
// World::fixedUpdate(), push what it moved, Bullet substep -> push and pull again -> events.
// A frame time of 0 (time scale 0) runs no substep: nothing moves and FixedUpdate is not called.
#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace eng {

class Collider;

class PhysicsScene {
 public:
  // Makes the world (replacing any earlier one); the world's settings also set Time::fixedDeltaTime.
  static PhysicsScene& create(const phys::WorldSettings& settings = {});
  static void destroy();
  // Null when no world is installed (colliders then stay without bodies).
  static PhysicsScene* instance();

  phys::PhysicsWorld& world() { return *world_; }
  // Runs this frame's substeps and delivers their events; returns the substeps run.
  int step(float frameDt);

  // --- for colliders ---
  void add(Collider* c, phys::BodyId id);
  void remove(Collider* c);
  Collider* colliderOf(phys::BodyId id) const;

 private:
  explicit PhysicsScene(const phys::WorldSettings& settings);
  void syncAll();
  void deliver(const std::vector<phys::Event>& events);
  std::unique_ptr<phys::PhysicsWorld> world_;
  std::vector<Collider*> colliders_;
  std::unordered_map<phys::BodyId, Collider*> byBody_;
};

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

struct Physics {
  static constexpr int kAllLayers = -1;
  // The nearest solid collider on a layer of `layerMask` along the ray (triggers never block).
  static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask, RaycastHit& hit);
};

}  // namespace eng
