// AlleyBuilder: puts the alley into a physics world — lane and deck, gutters, kickbacks, pit,
// the trigger volumes the game listens to, the ten pins and the ball — from the tuning values.
// The game and the trial runner use this same builder.
#pragma once
#include <array>
#include <vector>

#include "alley/AlleyTuning.h"
#include "engine/physics/PhysicsWorld.h"

namespace alley {

inline constexpr int kPinCount = 10;

// Layers the alley's bodies sit on (ray masks select them).
namespace alley_layer {
inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Ground = 8;  // lane, deck, gutters, pit floor
inline constexpr int Pins = 9;
inline constexpr int Ball = 10;
inline constexpr int Walls = 11;
inline constexpr int PinShadow = 12;  // "Collisions/PinShadowTrigger"
}  // namespace alley_layer

// Material ids of the alley; pairs of them get their own contact values.
namespace alley_material {
inline constexpr int Lane = 1;  // lane and pin deck: one surface
inline constexpr int Gutter = 2;
inline constexpr int Wall = 3;
inline constexpr int Ball = 4;
inline constexpr int Pin = 5;
}  // namespace alley_material

inline constexpr const char* kPinTag = "pinTag";
inline constexpr const char* kBallName = "Ball";
inline constexpr const char* kEndTriggerName = "EndTrigger";
inline constexpr const char* kGutterTriggerName = "GutterballTrigger";
inline constexpr const char* kPinDeckTriggerName = "PinDeckTrigger";
inline constexpr const char* kPinShadowTriggerName = "Collisions/PinShadowTrigger";

// The pin's collider and mass in its own frame (origin at the centre of mass).
struct PinGeometry {
  eng::phys::LatheMass mass;
  std::vector<glm::vec3> hull;
  float restY = 0.0f;  // the origin's height when the pin stands on the lane
};
PinGeometry pinGeometry(const AlleyTuning& t);

// Where pin i stands (body origin), pins numbered row by row from the head pin.
std::array<glm::vec3, kPinCount> pinSpots(const AlleyTuning& t);
// Where a swept pin waits: below its spot by the tuning's pins.outDrop.
glm::vec3 outSpot(glm::vec3 spot, float outDrop);

// Every body and trigger of the alley as descriptions, before any world is involved.
struct AlleyLayout {
  std::vector<eng::phys::BodyDesc> solids;  // static scenery, then pins 0..9, then the ball
  std::vector<eng::phys::TriggerDesc> triggers;
  std::size_t firstPin = 0;
  std::size_t ball = 0;
};
AlleyLayout alleyLayout(const AlleyTuning& t);

struct AlleyIds {
  eng::phys::BodyId lane = eng::phys::kNoBody;  // also the pin deck: one box, so the ball meets no seam
  std::vector<eng::phys::BodyId> gutters;  // the parts of both gutters, each with its rim wall
  std::array<eng::phys::BodyId, 2> kickbacks{};
  eng::phys::BodyId pitFloor = eng::phys::kNoBody;
  eng::phys::BodyId backWall = eng::phys::kNoBody;
  eng::phys::BodyId pinDeckTrigger = eng::phys::kNoBody;
  eng::phys::BodyId endTrigger = eng::phys::kNoBody;
  std::array<eng::phys::BodyId, 2> gutterTriggers{};
  eng::phys::BodyId pinShadowTrigger = eng::phys::kNoBody;
  std::array<eng::phys::BodyId, kPinCount> pins{};
  eng::phys::BodyId ball = eng::phys::kNoBody;
  std::array<glm::vec3, kPinCount> pinSpots{};
  glm::vec3 ballStart{0.0f, 1.0f, 0.0f};

  // Which pin a body is, or -1.
  int pinIndex(eng::phys::BodyId id) const;
};

// The contact pairs' friction and bounce (ball-lane, ball-pin, pin-pin, pin-deck, ...).
void setAlleyMaterials(eng::phys::PhysicsWorld& world, const AlleyTuning& t);
// Adds the alley to `world` and sets its pair materials. Call between steps.
AlleyIds buildAlley(eng::phys::PhysicsWorld& world, const AlleyTuning& t);

}  // namespace alley
