// AlleyTuning: the alley's measured layout and physics values, read from
// assets/tuning/alley.json. The build compiles that same file in as the built-in values, so
// there is one source for each: a missing or broken file (or key) logs a clear line and keeps
// the built-in value.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Lathe.h"
#include "engine/physics/PhysicsWorld.h"

namespace alley {

// Classic plays the game's own rules (the pocket boost, the hook as a sideways push); Real rolls
// a real ball on an oiled lane into pins that carry by themselves.
enum class LaneKind { Classic, Real };
const char* laneName(LaneKind lane);
// "classic" or "real"; anything else is no lane.
std::optional<LaneKind> laneNamed(std::string_view name);
// The lane the game plays, chosen at start-up (Classic unless set).
LaneKind chosenLane();
void chooseLane(LaneKind lane);

// A ball's own figures on the real lane: its radius of gyration and differential in inches (a
// 8.5-inch ball), and its coverstock's grip, a factor on the lane's friction.
struct BallSpec {
  float rgInches = 0.0f;
  float differential = 0.0f;
  float cover = 0.0f;
};

struct AlleyTuning {
  LaneKind laneKind = LaneKind::Classic;
  float gravity{};
  float physicsStep{};
  float impactStep{};  // a finer substep while the ball is among the pins; 0: none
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
  // The game's pocket boost is written as forces; this is how long such a force acts. The real
  // lane has none.
  struct PocketBoost {
    float forceSeconds{};
  } pocketBoost;

  // The real lane only ("real" in the file, over everything above).
  // Oil from the foul line: full on the middle boards, `outsideShare` of it on the outer ones,
  // tapering off over `taper` before `length`. Each ball wears `wear` of the oil it rolls over and
  // carries `carry` of what it picked up past the pattern.
  struct Oil {
    float length{};
    float taper{};
    float middleHalfWidth{};
    float outsideShare{};
    float oiledFriction{};
    float dryFriction{};
    float wear{};
    float carry{};
  } oil;
  // The swipe's hook at release: none is a ball with `baseRoll` of its forward roll and no side
  // turn; the fullest hook (spin `fullHookSpin`) turns the axis `maxAxisDegrees` and spins it at
  // `maxRevs` of a pure roll's rate.
  struct Release {
    float baseRoll{};
    float maxRevs{};
    float maxAxisDegrees{};
    float fullHookSpin{};
  } release;
  std::vector<BallSpec> balls;  // one per ball in the chooser

  // The built-in values.
  // The built-in values.
  AlleyTuning();
  eng::phys::WorldSettings worldSettings() const;

  // Every value zero, to be read into.
  struct Blank {};
  explicit AlleyTuning(Blank) {}
};

// assets/tuning/alley.json under the game's assets folder.
std::string defaultAlleyTuningPath();
// A lane's values: Classic's are the file's top level, Real's are those with its "real" section
// read over them.
AlleyTuning loadAlleyTuning(const std::string& path = defaultAlleyTuningPath(), LaneKind lane = chosenLane());
AlleyTuning parseAlleyTuning(const std::string& jsonText, const std::string& sourceName,
                             LaneKind lane = LaneKind::Classic);
// The figures of ball `index` (0-based) of the chooser, the last one's for any beyond.
BallSpec ballSpec(const AlleyTuning& t, int index);

}  // namespace alley
