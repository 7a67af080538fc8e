// PhysicsWorld: the game's rigid-body world on top of Bullet. It knows bodies by id, runs fixed
// substeps, and hands the caller what happened (contacts, trigger crossings) after each step.
//
// How it works:
// - step(frameDt) runs whole substeps of `physicsStep` (leftover time carries to the next
//   frame), at most `maxSubSteps` per call. Before each substep the optional substep callback
//   runs (wake bodies, clamp positions); after each substep the world scans Bullet's contact
//   manifolds once. Two solid bodies are touching from the substep Bullet's solver first pushes
//   them apart, or when a point is closer than 0.01; a body and a trigger need a real overlap
//   (distance < 0). A contact event carries both bodies' positions in that substep. New
//   touching pairs of two solid bodies become ContactBegan events (the pair stays "touching"
//   until its manifold is empty, so a resting contact that flickers does not repeat); triggers
//   diff their overlap set against the previous substep into TriggerEnter / TriggerExit events.
// - A step's events are published when it ends and wait in a queue until drainEvents(). Bodies added or removed, and body types
//   switched, while a step runs take effect when the step has finished.
// - Triggers are boxes that push nothing. They only see dynamic bodies (two static or
//   kinematic objects are never tested against each other).
// - Per-pair materials: a body's material id selects, for each pair of ids that has an entry,
//   the friction / restitution / rolling friction of their contact (instead of Bullet's
//   product of the two bodies' values).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace eng::phys {

struct WorldSettings {
  glm::vec3 gravity{0.0f, -90.8f, 0.0f};
  float physicsStep = 1.0f / 120.0f;
  int maxSubSteps = 10;
  int solverIterations = 25;
  bool splitImpulse = true;
  // A body slower than Bullet's sleeping speeds for this long falls asleep. Bullet keeps the
  // time in one global, so the last world made sets it for all.
  float sleepAfterSeconds = 2.0f;
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(const WorldSettings& settings = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  const WorldSettings& settings() const;
  // The substep's length from the next step() on (a finer one where precision matters).
  void setPhysicsStep(float seconds);

  // --- bodies ---
  BodyId addBody(const BodyDesc& desc);
  BodyId addTrigger(const TriggerDesc& desc);
  void removeBody(BodyId id);
  bool exists(BodyId id) const;
  bool isTrigger(BodyId id) const;
  // Every live body and trigger, in the order they were added.
  std::vector<BodyId> bodies() const;
  // The first live body of that name, or kNoBody.
  BodyId find(const std::string& name) const;

  const std::string& name(BodyId id) const;
  const std::string& tag(BodyId id) const;
  int layer(BodyId id) const;

  BodyType type(BodyId id) const;
  void setType(BodyId id, BodyType type);
  float mass(BodyId id) const;

  glm::vec3 position(BodyId id) const;
  glm::quat rotation(BodyId id) const;
  void setPosition(BodyId id, glm::vec3 p);
  void setRotation(BodyId id, glm::quat q);
  glm::vec3 velocity(BodyId id) const;
  glm::vec3 angularVelocity(BodyId id) const;
  void setVelocity(BodyId id, glm::vec3 v);
  void setAngularVelocity(BodyId id, glm::vec3 w);

  void setFriction(BodyId id, float friction);
  void setRestitution(BodyId id, float restitution);
  // Principal moments of inertia in the body's frame (a dynamic body's, or what it gets when it
  // turns dynamic).
  void setLocalInertia(BodyId id, glm::vec3 inertia);

  void wake(BodyId id);
  void sleep(BodyId id);
  bool isSleeping(BodyId id) const;

  void addImpulse(BodyId id, glm::vec3 impulse);

  // A push away from `centre` on a dynamic body whose centre of mass lies within `radius`:
  //   dist  = |bodyPos - centre| (the true centre);
  //   dir   = normalise(bodyPos - (centre - up * upwardsModifier)), so a positive modifier lifts;
  //   scale = 1 - dist / radius, nothing at or beyond the radius (radius <= 0: scale 1 always);
  // applied at the centre of mass (no torque) as force * scale * dir with `mode` (ForceMode::Force
  // means for one physics step). A body exactly at the modified centre is pushed straight up.
  void addExplosionForce(BodyId id, float force, glm::vec3 centre, float radius,
                         float upwardsModifier, ForceMode mode = ForceMode::Force);

  // --- materials ---
  void setPairMaterial(int materialA, int materialB, const PairMaterial& values);

  // --- stepping and events ---
  using SubstepCallback = std::function<void(PhysicsWorld&, float substepDt)>;
  void setSubstepCallback(SubstepCallback callback);
  // Runs the substeps due for this frame; returns how many ran. A substep in which every
  // dynamic body sleeps (and none is kinematic) moves nothing and leaves Bullet alone.
  int step(float frameDt);
  // Substeps Bullet has simulated since the world was made: idle ones are not counted.
  std::uint64_t simulatedSubsteps() const;
  std::vector<Event> drainEvents();

  // --- queries ---
  std::optional<RayHit> raycast(glm::vec3 from, glm::vec3 to, const RayQuery& query = {}) const;
  std::optional<RayHit> raycastBody(BodyId id, glm::vec3 from, glm::vec3 to) const;
  // Bodies (solid ones, or triggers' contents) currently overlapping a trigger, as of the last
  // substep.
  std::vector<BodyId> overlapping(BodyId trigger) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng::phys
