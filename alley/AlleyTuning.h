// AlleyTuning: the alley's measured layout and physics values, read from
// assets/tuning/alley.json. The build compiles that same file in as the built-in values, so
// there is one source for each: a missing or broken file (or key) logs a clear line and keeps
// the built-in value.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Lathe.h"
#include "engine/physics/PhysicsWorld.h"

namespace alley {

struct AlleyTuning {
  float gravity{};
  float physicsStep{};
  int maxSubSteps{};
  int solverIterations{};
  float sleepAfterSeconds{};

  struct Lane {
    float halfWidth{};
    float boardWidth{};
    float foulLineZ{};
    float length{};
    float thickness{};
  } lane;
  struct Gutter {
    float innerX{};
    float outerX{};
    float depth{};
  } gutter;
  struct Kickback {
    float x{};
    float height{};
    float thickness{};
  } kickback;
  struct Deck {
    float startZ{};
    float endZ{};
  } deck;
  struct Pit {
    float depth{};
    float frontZ{};  // the pit reaches this far forward under the lane
    float endZ{};
    float backWallHeight{};
  } pit;
  struct Pins {
    float headPinZ{};
    float spacing{};
    float rowSpacing{};
    float outDrop{};
    float height{};
    float mass{};
    std::vector<eng::phys::LatheProfilePoint> profile;  // (y, r) from the base up
    int hullSegments{};
  } pins;
  struct Ball {
    float radius{};
    float mass{};
    glm::vec3 startPos{0.0f};
  } ball;
  struct Triggers {
    float pinDeckMinY{};
    float pinDeckMaxY{};
    float endStartZ{};
    float endEndZ{};
  } triggers;
  struct Materials {
    float ballLaneFriction{};
    float laneRestitution{};
    float ballPinFriction{};
    float ballPinRestitution{};
    float pinPinFriction{};
    float pinPinRestitution{};
    float pinDeckFriction{};
    float pinDeckRestitution{};
    float wallFriction{};
    float wallRestitution{};
    float pinLinearDamping{};
    float pinAngularDamping{};
    float pinRollingFriction{};
    float ballLinearDamping{};
    float ballAngularDamping{};
    float ballCcdMotionThreshold{};
    float ballCcdSweptSphereRadius{};
    float pinCcdMotionThreshold{};
    float pinCcdSweptSphereRadius{};
  } materials;
  // The game's pocket boost is written as forces; this is how long such a force acts.
  struct PocketBoost {
    float forceSeconds{};
  } pocketBoost;

  // The built-in values.
  AlleyTuning();
  eng::phys::WorldSettings worldSettings() const;

  // Every value zero, to be read into.
  struct Blank {};
  explicit AlleyTuning(Blank) {}
};

// assets/tuning/alley.json under the game's assets folder.
std::string defaultAlleyTuningPath();
AlleyTuning loadAlleyTuning(const std::string& path = defaultAlleyTuningPath());
AlleyTuning parseAlleyTuning(const std::string& jsonText, const std::string& sourceName);

}  // namespace alley
