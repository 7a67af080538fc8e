// AlleyBuilder: the alley's colliders and triggers from the tuning values.
#include "alley/AlleyBuilder.h"

#include <cmath>
#include <string>

namespace alley {

using namespace eng::phys;

namespace {

// Works out the alley's geometry from the tuning values and turns it into bodies and triggers in a
// physics world. alleyLayout does the placing without a world and returns two lists of
// descriptions; buildAlley sets the pair materials, adds each description in list order and sorts
// the returned ids into named fields. The order of both lists is therefore a contract: scenery,
// then pins, then the ball, and triggers at fixed indices. The lane's surface is y = 0, x = 0 is
// its middle, and z grows from the foul line towards the pit.
constexpr float kWallThickness = 1.0f;
constexpr float kGutterShell = 0.3f;
constexpr float kGutterRimHeight = 1.5f;  // the gutter's outer wall along the lane
constexpr float kRestGap = 0.002f;        // pins start a hair above the lane: no overlap at all
constexpr const char* kLaneName = "Collisions/Lane";
constexpr const char* kGutterLeftName = "Collisions/GutterLeft";
constexpr const char* kGutterRightName = "Collisions/GutterRight";
constexpr const char* kKickbackLeftName = "Collisions/KickbackLeft";
constexpr const char* kKickbackRightName = "Collisions/KickbackRight";
constexpr const char* kPitFloorName = "Collisions/PitFloor";
constexpr const char* kBackWallName = "Collisions/BackWall";
constexpr const char* kPitFrontName = "Collisions/PitFront";
constexpr const char* kPitSideName = "Collisions/PitSide";

// Friction and bounce stay at BodyDesc's defaults here: scenery gets its contact values through
// its material id, which setAlleyMaterials pairs with the ball and the pins.
BodyDesc solid(const std::string& name, int layer, int material, Shape shape, glm::vec3 pos) {
  BodyDesc d;
  d.name = name;
  d.layer = layer;
  d.material = material;
  d.type = BodyType::Static;
  d.shape = std::move(shape);
  d.position = pos;
  return d;
}

// A box spanning [lo, hi] in world coordinates.
BodyDesc slab(const std::string& name, int layer, int material, glm::vec3 lo, glm::vec3 hi) {
  // `lo` must be the smaller corner on each axis, or the half extents turn negative; callers that
  // mirror by side sort x with min and max first. For y from -1 to 0 this gives a half height of
  // 0.5 and a centre at -0.5, so the top face lies exactly on 0.
  return solid(name, layer, material, Shape::box((hi - lo) * 0.5f), (lo + hi) * 0.5f);
}

// The same corner rule as slab, `lo` below `hi` on each axis, but for a volume without a material.
TriggerDesc volume(const std::string& name, int layer, glm::vec3 lo, glm::vec3 hi) {
  TriggerDesc d;
  d.name = name;
  d.layer = layer;
  d.halfExtents = (hi - lo) * 0.5f;
  d.position = (lo + hi) * 0.5f;
  return d;
}

// A gutter's collider: a floor reaching under the lane's edge, tilted slightly outward so a gutter
// ball runs along the rim wall, clear of the corner pins; its middle lies at the gutter's depth,
// where a ball rests in the rounded drawn gutter. (Thin boxes along the arc made Bullet 3.24's
// sphere-box contacts at the joints push balls into the floor and wedge them to a stop.)
// `side` is +1 (right, +x) or -1.
std::vector<BodyDesc> gutterParts(const AlleyTuning& t, float side, const std::string& name, float z0, float z1) {
  constexpr float kTilt = 0.09f;  // radians, about 5 degrees
  // The half unit tucked under the lane moves the floor's middle away from the gutter's middle.
  // With innerX 5 and outerX 7 the floor runs from 4.5 to 7, so its middle is 5.75 while the
  // gutter's is 6.
  const float inner = t.gutter.innerX - 0.5f, outer = t.gutter.outerX;
  const float halfWidth = (outer - inner) * 0.5f;
  const float midX = (t.gutter.innerX + t.gutter.outerX) * 0.5f;
  const float floorMidX = (inner + outer) * 0.5f;
  // Height of the sloping top face above the box's own middle, chosen so that the slope passes
  // through -depth at midX. In the example above, 5.75 lies 0.25 inward of 6, so the top there is
  // about 0.023 higher than -depth.
  const float floorTopAtMid = -t.gutter.depth - (floorMidX - midX) * std::tan(kTilt);
  const glm::vec3 down = glm::vec3(std::sin(kTilt), -std::cos(kTilt), 0.0f) * (kGutterShell * 0.5f);
  // The width is divided by the cosine so that the tilted box still covers the full horizontal
  // span: a half width of 1.25 becomes about 1.255.
  BodyDesc floor = solid(name, alley_layer::Ground, alley_material::Gutter,
                         Shape::box({halfWidth / std::cos(kTilt), kGutterShell * 0.5f, (z1 - z0) * 0.5f}),
                         glm::vec3(side * floorMidX, floorTopAtMid, (z0 + z1) * 0.5f) +
                             glm::vec3(side * down.x, down.y, 0.0f));
  // A positive turn about +z is counterclockwise, so the right gutter needs a negative angle to
  // lower its outer edge and the left one a positive angle.
  floor.rotation = glm::angleAxis(-side * kTilt, glm::vec3(0.0f, 0.0f, 1.0f));
  // On the left the far face has the smaller x (outer 7 gives -7 and -8), hence the min and max in
  // the next statement.
  const float a = side * outer, b = side * (outer + kWallThickness);
  // The rim starts a full unit below the gutter's depth, so it overlaps the low outer edge of the
  // floor and leaves no slit there.
  BodyDesc rim = slab(name, alley_layer::Ground, alley_material::Gutter,
                      {std::min(a, b), -t.gutter.depth - 1.0f, z0}, {std::max(a, b), kGutterRimHeight, z1});
  // Both parts carry the same name; buildAlley relies on that to collect them as one gutter list.
  return {floor, rim};
}

}  // namespace

// The mass comes first because the hull points are taken relative to its centre. For a centre at
// 1.2 the body origin rests at 1.202, which puts the profile's y = 0 at 0.002.
PinGeometry pinGeometry(const AlleyTuning& t) {
  PinGeometry g;
  g.mass = latheMass(t.pins.profile, t.pins.mass);
  constexpr float kMargin = 0.04f;
  g.hull = latheHullPoints(t.pins.profile, g.mass.centreY, t.pins.hullSegments, kMargin);
  g.restY = g.mass.centreY + kRestGap;
  return g;
}

std::array<glm::vec3, kPinCount> pinSpots(const AlleyTuning& t) {
  // Must stay the same sum as restY in pinGeometry, or pins would be placed at a height their
  // collider does not fit.
  const float restY = latheMass(t.pins.profile, t.pins.mass).centreY + kRestGap;
  std::array<glm::vec3, kPinCount> spots{};
  int i = 0;
  // Row r holds r + 1 pins centred on x = 0, and 1 + 2 + 3 + 4 fills the ten places exactly; a
  // further row would write past the array. With a spacing of 1, row 2 gives x = -1, 0, 1 as pins
  // 3, 4 and 5.
  for (int row = 0; row < 4; ++row)
    for (int j = 0; j <= row; ++j)
      spots[i++] = glm::vec3(t.pins.spacing * (static_cast<float>(j) - row * 0.5f), restY,
                             t.pins.headPinZ + t.pins.rowSpacing * static_cast<float>(row));
  return spots;
}

glm::vec3 outSpot(glm::vec3 spot, float outDrop) { return spot - glm::vec3(0.0f, outDrop, 0.0f); }

AlleyLayout alleyLayout(const AlleyTuning& t) {
  namespace L = alley_layer;
  namespace M = alley_material;
  AlleyLayout out;
  const float z0 = t.lane.foulLineZ;
  const float zDeck = t.deck.startZ;
  const float zDeckEnd = t.deck.endZ;
  const float zPit = t.pit.endZ;
  // Depths are positive numbers in the tuning, measured down from the lane's surface, so they are
  // negated for world heights.
  const float floorY = -t.pit.depth;
  const float hw = t.lane.halfWidth;
  const float kx = t.kickback.x;
  const float kt = t.kickback.thickness;

  out.solids.push_back(slab(kLaneName, L::Ground, M::Lane, {-hw, -t.lane.thickness, z0},
                            {hw, 0.0f, zDeckEnd}));
  for (float side : {-1.0f, 1.0f})
    for (BodyDesc& d : gutterParts(t, side, side < 0 ? kGutterLeftName : kGutterRightName, z0, zDeckEnd))
      out.solids.push_back(std::move(d));
  // Kickbacks stand a hair outside the gutter's rim wall, so a ball running along the rim never
  // catches their front edge.
  for (float side : {-1.0f, 1.0f}) {
    // On the left the outer face has the smaller x, so both faces are sorted below.
    const float inner = side * (kx + 0.05f), outer = side * (kx + 0.05f + kt);
    out.solids.push_back(slab(side < 0 ? kKickbackLeftName : kKickbackRightName, L::Walls,
                              M::Wall, {std::min(inner, outer), floorY, zDeck},
                              {std::max(inner, outer), t.kickback.height, zPit}));
  }
  // The pit floor reaches under the deck too: fallen pins wait there, below their spots. It is
  // closed in front and at the sides under the lane, so nothing that drops into it rolls away
  // under the lane and out of the world.
  const float zFront = t.pit.frontZ;
  // The low walls stop at the lane's underside, so they never stand up beside or in front of the
  // lane.
  const float under = -t.lane.thickness;
  out.solids.push_back(slab(kPitFloorName, L::Ground, M::Wall, {-(kx + kt), floorY - kWallThickness, zFront},
                            {kx + kt, floorY, zPit}));
  out.solids.push_back(slab(kPitFrontName, L::Walls, M::Wall, {-(kx + kt), floorY, zFront - kWallThickness},
                            {kx + kt, under, zFront}));
  // Side walls are needed only as far as the deck's start: from there to the pit's end the
  // kickbacks themselves reach down to the pit floor.
  for (float side : {-1.0f, 1.0f}) {
    const float inner = side * kx, outer = side * (kx + kt);
    out.solids.push_back(slab(kPitSideName, L::Walls, M::Wall, {std::min(inner, outer), floorY, zFront},
                              {std::max(inner, outer), under, zDeck}));
  }
  out.solids.push_back(slab(kBackWallName, L::Walls, M::Wall, {-(kx + kt), floorY, zPit},
                            {kx + kt, t.pit.backWallHeight, zPit + kWallThickness}));

  const PinGeometry pin = pinGeometry(t);
  const auto spots = pinSpots(t);
  const AlleyTuning::Materials& m = t.materials;
  // Taken before the first pin is added, so it equals the number of static parts: one lane, four
  // gutter parts, two kickbacks and five pit parts make 12. Pins then take 12 to 21 and the ball
  // 22.
  out.firstPin = out.solids.size();
  for (int i = 0; i < kPinCount; ++i) {
    BodyDesc d;
    d.name = std::to_string(i);
    d.tag = kPinTag;
    d.layer = L::Pins;
    d.material = M::Pin;
    d.type = BodyType::Dynamic;
    d.shape = Shape::hull(pin.hull);
    d.position = spots[i];
    d.mass = t.pins.mass;
    // Worked out for the same t.pins.mass set above; changing one without the other would make the
    // pin turn as if it had a different weight.
    d.localInertia = pin.mass.inertia;
    d.friction = m.pinDeckFriction;
    d.restitution = m.pinPinRestitution;
    d.rollingFriction = m.pinRollingFriction;
    d.linearDamping = m.pinLinearDamping;
    d.angularDamping = m.pinAngularDamping;
    d.ccdMotionThreshold = m.pinCcdMotionThreshold;
    d.ccdSweptSphereRadius = m.pinCcdSweptSphereRadius;
    out.solids.push_back(std::move(d));
  }
  BodyDesc ball;
  ball.name = kBallName;
  ball.layer = L::Ball;
  ball.material = M::Ball;
  ball.type = BodyType::Dynamic;
  ball.shape = Shape::sphere(t.ball.radius);
  ball.position = t.ball.startPos;
  ball.mass = t.ball.mass;
  ball.friction = m.ballLaneFriction;
  ball.restitution = m.laneRestitution;
  ball.linearDamping = m.ballLinearDamping;
  ball.angularDamping = m.ballAngularDamping;
  ball.ccdMotionThreshold = m.ballCcdMotionThreshold;
  ball.ccdSweptSphereRadius = m.ballCcdSweptSphereRadius;
  out.ball = out.solids.size();
  out.solids.push_back(std::move(ball));

  // buildAlley picks triggers by position: 0 is the pin deck, 1 the end, 2 and 3 the left and
  // right gutters, 4 the pin shadow. Insert new ones at the end, or change the indices there too.
  out.triggers.push_back(volume(kPinDeckTriggerName, L::IgnoreRaycast, {-hw, t.triggers.pinDeckMinY, zDeck},
                                {hw, t.triggers.pinDeckMaxY, zDeckEnd}));
  out.triggers.push_back(volume(kEndTriggerName, L::IgnoreRaycast, {-kx, floorY, t.triggers.endStartZ},
                                {kx, t.kickback.height, t.triggers.endEndZ}));
  // Below the lane's surface, so a ball still on the lane never touches them.
  for (float side : {-1.0f, 1.0f}) {
    const float a = side * t.gutter.innerX, b = side * t.gutter.outerX;
    out.triggers.push_back(volume(kGutterTriggerName, L::IgnoreRaycast,
                                  {std::min(a, b), -t.gutter.depth, z0}, {std::max(a, b), -0.05f, zDeckEnd}));
  }
  out.triggers.push_back(volume(kPinShadowTriggerName, L::PinShadow, {-hw, -0.2f, zDeck}, {hw, -0.05f, zDeckEnd}));
  return out;
}

int AlleyIds::pinIndex(BodyId id) const {
  for (int i = 0; i < kPinCount; ++i)
    if (pins[i] == id) return i;
  return -1;
}

// The third value of a pair is rolling friction. It is zero for each pair with the ball and for
// pin against pin; pins on the lane, gutter or walls get the pin's value.
void setAlleyMaterials(PhysicsWorld& world, const AlleyTuning& t) {
  namespace M = alley_material;
  const AlleyTuning::Materials& m = t.materials;
  world.setPairMaterial(M::Ball, M::Lane, {m.ballLaneFriction, m.laneRestitution, 0.0f});
  world.setPairMaterial(M::Ball, M::Gutter, {m.ballLaneFriction, m.laneRestitution, 0.0f});
  world.setPairMaterial(M::Ball, M::Pin, {m.ballPinFriction, m.ballPinRestitution, 0.0f});
  world.setPairMaterial(M::Ball, M::Wall, {m.wallFriction, m.wallRestitution, 0.0f});
  world.setPairMaterial(M::Pin, M::Pin, {m.pinPinFriction, m.pinPinRestitution, 0.0f});
  world.setPairMaterial(M::Pin, M::Lane, {m.pinDeckFriction, m.pinDeckRestitution, m.pinRollingFriction});
  world.setPairMaterial(M::Pin, M::Gutter, {m.pinDeckFriction, m.pinDeckRestitution, m.pinRollingFriction});
  world.setPairMaterial(M::Pin, M::Wall, {m.wallFriction, m.wallRestitution, m.pinRollingFriction});
}

AlleyIds buildAlley(PhysicsWorld& world, const AlleyTuning& t) {
  setAlleyMaterials(world, t);
  const AlleyLayout layout = alleyLayout(t);
  std::vector<BodyId> solids;
  // Ids are pushed in step with the descriptions, so solids[i] is the body of layout.solids[i];
  // the lookups below depend on it.
  for (const BodyDesc& d : layout.solids) solids.push_back(world.addBody(d));
  std::vector<BodyId> triggers;
  for (const TriggerDesc& d : layout.triggers) triggers.push_back(world.addTrigger(d));

  AlleyIds ids;
  // The pit's front and side walls match none of these names, so their bodies exist in the world
  // but their ids are not kept.
  for (std::size_t i = 0; i < layout.firstPin; ++i) {
    const std::string& n = layout.solids[i].name;
    if (n == kLaneName) ids.lane = solids[i];
    else if (n == kGutterLeftName || n == kGutterRightName) ids.gutters.push_back(solids[i]);
    else if (n == kKickbackLeftName) ids.kickbacks[0] = solids[i];
    else if (n == kKickbackRightName) ids.kickbacks[1] = solids[i];
    else if (n == kPitFloorName) ids.pitFloor = solids[i];
    else if (n == kBackWallName) ids.backWall = solids[i];
  }
  // Pins were laid out in spot order, so pins[i] belongs to pinSpots[i].
  for (int i = 0; i < kPinCount; ++i) ids.pins[i] = solids[layout.firstPin + i];
  ids.ball = solids[layout.ball];
  ids.pinDeckTrigger = triggers[0];
  ids.endTrigger = triggers[1];
  ids.gutterTriggers = {triggers[2], triggers[3]};
  ids.pinShadowTrigger = triggers[4];
  ids.pinSpots = pinSpots(t);
  ids.ballStart = t.ball.startPos;
  return ids;
}

}  // namespace alley
