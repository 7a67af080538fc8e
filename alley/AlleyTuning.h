// AlleyTuning: the alley's measured layout and physics values, read from
// assets/tuning/alley.json. A missing or broken file (or key) logs a clear line and keeps the
// built-in value, which matches the shipped file.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Lathe.h"
#include "engine/physics/PhysicsWorld.h"

namespace alley {

struct AlleyTuning {
  float gravity = -90.8f;
  float physicsStep = 1.0f / 120.0f;
  int maxSubSteps = 10;
  int solverIterations = 25;
  float sleepAfterSeconds = 2.0f;

  struct Lane {
    float halfWidth = 4.88f;
    float boardWidth = 0.25f;
    float foulLineZ = -6.0f;
    float length = 98.5f;
    float thickness = 2.0f;
  } lane;
  struct Gutter {
    float innerX = 4.88f;
    float outerX = 7.06f;
    float depth = 0.44f;
  } gutter;
  struct Kickback {
    float x = 7.06f;
    float height = 6.0f;
    float thickness = 0.6f;
  } kickback;
  struct Deck {
    float startZ = 98.5f;
    float endZ = 108.5f;
  } deck;
  struct Pit {
    float depth = 16.5f;
    float endZ = 122.0f;
    float backWallHeight = 12.0f;
  } pit;
  struct Pins {
    float headPinZ = 100.0f;
    float spacing = 2.82f;
    float rowSpacing = 2.44f;
    float outDrop = 15.8f;
    float height = 3.53f;
    float mass = 1.55f;
    std::vector<eng::phys::LatheProfilePoint> profile;  // (y, r) from the base up
    int hullSegments = 8;
  } pins;
  struct Ball {
    float radius = 1.0f;
    float mass = 7.0f;
    glm::vec3 startPos{0.0f, 1.0f, 0.0f};
  } ball;
  struct Triggers {
    float pinDeckMinY = 2.2f;
    float pinDeckMaxY = 4.5f;
    float endStartZ = 109.0f;
    float endEndZ = 121.0f;
  } triggers;
  struct Materials {
    float ballLaneFriction = 0.08f;
    float laneRestitution = 0.0f;
    float ballPinFriction = 0.2f;
    float ballPinRestitution = 0.6f;
    float pinPinFriction = 0.3f;
    float pinPinRestitution = 0.5f;
    float pinDeckFriction = 0.3f;
    float pinDeckRestitution = 0.1f;
    float wallFriction = 0.3f;
    float wallRestitution = 0.3f;
    float pinLinearDamping = 0.05f;
    float pinAngularDamping = 0.15f;
    float pinRollingFriction = 0.02f;
    float ballLinearDamping = 0.0f;
    float ballAngularDamping = 0.0f;
    float ballCcdMotionThreshold = 0.5f;
    float ballCcdSweptSphereRadius = 0.8f;
    float pinCcdMotionThreshold = 0.2f;
    float pinCcdSweptSphereRadius = 0.2f;
  } materials;
  // The game's pocket boost is written as forces; this is how long such a force acts.
  struct PocketBoost {
    float forceSeconds = 0.02f;
  } pocketBoost;

  AlleyTuning();
  eng::phys::WorldSettings worldSettings() const;
};

// assets/tuning/alley.json under the game's assets folder.
std::string defaultAlleyTuningPath();
AlleyTuning loadAlleyTuning(const std::string& path = defaultAlleyTuningPath());
AlleyTuning parseAlleyTuning(const std::string& jsonText, const std::string& sourceName);

}  // namespace alley
