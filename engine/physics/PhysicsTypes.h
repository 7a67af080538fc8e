// PhysicsTypes: the plain values the physics adapter speaks in — shapes, body descriptions,
// events and ray hits. No Bullet types appear here, so game code never sees the engine.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng::phys {

// Bodies are named by a small number; ids are never reused, so a stale id is simply unknown.
using BodyId = std::uint32_t;
inline constexpr BodyId kNoBody = 0;

enum class BodyType { Dynamic, Static, Kinematic };

struct Shape {
  enum class Kind { Box, Sphere, Hull };
  Kind kind = Kind::Box;
  glm::vec3 halfExtents{0.5f};    // Box
  float radius = 0.5f;            // Sphere
  std::vector<glm::vec3> points;  // Hull, in the body frame (origin = centre of mass)
  // Collision margin of hulls; the hull's collision surface lies this far outside its points.
  float margin = 0.04f;

  static Shape box(glm::vec3 halfExtents);
  static Shape sphere(float radius);
  static Shape hull(std::vector<glm::vec3> points, float margin = 0.04f);
};

// Everything a body is made from. Static and kinematic bodies ignore mass.
struct BodyDesc {
  std::string name;
  std::string tag;
  int layer = 0;  // 0..31; ray casts filter by a mask of these
  int material = 0;  // 0..kMaxMaterials-1, selects per-pair values (PhysicsWorld::setPairMaterial)
  BodyType type = BodyType::Static;
  Shape shape;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float mass = 1.0f;
  // Principal moments about the centre of mass; when empty, Bullet's estimate is used (which
  // for hulls comes from the bounding box).
  std::optional<glm::vec3> localInertia;
  float friction = 0.5f;
  float restitution = 0.0f;
  float rollingFriction = 0.0f;
  float linearDamping = 0.0f;
  float angularDamping = 0.0f;
  float ccdMotionThreshold = 0.0f;  // 0 = no continuous collision detection
  float ccdSweptSphereRadius = 0.0f;
};

// A box volume that reports bodies entering and leaving it and pushes nothing.
struct TriggerDesc {
  std::string name;
  std::string tag;
  int layer = 2;
  glm::vec3 halfExtents{0.5f};
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

enum class EventKind { TriggerEnter, TriggerExit, ContactBegan };

// Trigger events: `self` is the trigger, `other` the body. Contact events: one per new touching
// pair, `self` < `other`; `point` is on the contact, `normal` points from other toward self and
// `relativeVelocity` is self's velocity minus other's at the point.
struct Event {
  EventKind kind = EventKind::ContactBegan;
  BodyId self = kNoBody;
  BodyId other = kNoBody;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  glm::vec3 relativeVelocity{0.0f};
  // Contacts: where both bodies' origins were in the substep the contact began (the event is
  // read after the whole step, when they have moved on).
  glm::vec3 selfPosition{0.0f};
  glm::vec3 otherPosition{0.0f};
  bool involves(BodyId id) const { return self == id || other == id; }
  BodyId otherThan(BodyId id) const { return self == id ? other : self; }
  glm::vec3 positionOf(BodyId id) const { return self == id ? selfPosition : otherPosition; }
};

struct RayHit {
  BodyId body = kNoBody;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

struct RayQuery {
  std::uint32_t layerMask = 0xffffffffu;
  bool includeTriggers = false;
};

// Friction, restitution and rolling friction that replace Bullet's per-body products when two
// bodies of these materials touch.
struct PairMaterial {
  float friction = 0.5f;
  float restitution = 0.0f;
  float rollingFriction = 0.0f;
};

inline constexpr int kMaxMaterials = 16;

enum class ForceMode {
  Force,    // acts for one physics step: the impulse is force × physicsStep
  Impulse,  // the given value is the impulse itself
};

}  // namespace eng::phys
