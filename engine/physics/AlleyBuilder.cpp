// AlleyBuilder: the alley's colliders and triggers from the tuning values.
#include "engine/physics/AlleyBuilder.h"

#include <cmath>
#include <string>

namespace eng::phys {

namespace {

// Turns the tuning values into body and trigger descriptions, registers them in a physics world
// and records their ids. alleyLayout() does the geometry without touching a world; buildAlley()
// sets the pair materials, adds what the layout lists and picks the ids out by index, so the push
// order in one and the indices in the other must change together. Afterwards resetRack() and
// sendPinToOut() move pins between the two sets of spots kept in AlleyIds. The lane's top is y =
// 0, z grows from the foul line towards the pit, and a pin's position is its centre of mass.
constexpr float kWallThickness = 1.0f;
constexpr float kGutterShell = 0.3f;
constexpr int kGutterSegments = 6;
constexpr float kGutterRimHeight = 1.5f;  // the gutter's outer wall along the lane
constexpr float kRestGap = 0.002f;        // pins start a hair above the lane: no overlap at all

glm::quat aboutZ(float angle) { return glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f)); }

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
  return solid(name, layer, material, Shape::box((hi - lo) * 0.5f), (lo + hi) * 0.5f);
}

// lo must be the smaller corner on each axis, or the half extents turn negative; callers that
// mirror a side sort its x values first.
TriggerDesc volume(const std::string& name, int layer, glm::vec3 lo, glm::vec3 hi) {
  TriggerDesc d;
  d.name = name;
  d.layer = layer;
  d.halfExtents = (hi - lo) * 0.5f;
  d.position = (lo + hi) * 0.5f;
  return d;
}

// A rounded gutter: thin boxes along a circular arc from the lane edge down and back up to its
// outer edge, then a rim wall. `side` is +1 (right, +x) or -1.
Shape gutterShape(const AlleyTuning& t, float side, float halfLength) {
  const float w = t.gutter.outerX - t.gutter.innerX;
  // The lower limit keeps a zero depth from dividing by zero in the radius below.
  const float d = std::max(t.gutter.depth, 0.01f);
  // The circle passes through both gutter edges and its lowest point. With w = 0.4 and d = 0.1 the
  // radius is (0.04 + 0.01) / 0.2 = 0.25, centreY is 0.15 and maxAngle is asin(0.8), about 53
  // degrees, which puts both edges at y = 0.
  const float radius = (w * w / 4.0f + d * d) / (2.0f * d);
  const float centreY = radius - d;  // arc centre above the gutter's middle, gutter bottom at -d
  const float maxAngle = std::asin(std::min(1.0f, (w / 2.0f) / radius));
  std::vector<ChildShape> parts;
  for (int k = 0; k < kGutterSegments; ++k) {
    const float a0 = -maxAngle + 2.0f * maxAngle * k / kGutterSegments;
    const float a1 = -maxAngle + 2.0f * maxAngle * (k + 1) / kGutterSegments;
    const glm::vec2 p0(radius * std::sin(a0), centreY - radius * std::cos(a0));
    const glm::vec2 p1(radius * std::sin(a1), centreY - radius * std::cos(a1));
    const glm::vec2 along = p1 - p0;
    const float len = glm::length(along);
    const float angle = std::atan2(along.y, along.x);
    // The chord's normal, pointing towards the arc's centre. The box is shifted the opposite way
    // by half its thickness, so that its upper face rather than its middle lies on the chord.
    const glm::vec2 up(-std::sin(angle), std::cos(angle));
    const glm::vec2 mid = (p0 + p1) * 0.5f - up * (kGutterShell * 0.5f);
    // Segments overlap a little so the ball never finds a crack between them.
    parts.push_back(Shape::child(Shape::box({len * 0.5f + 0.02f, kGutterShell * 0.5f, halfLength}),
                                 {side * mid.x, mid.y, 0.0f}, aboutZ(side * angle)));
  }
  const float rimX = w * 0.5f + kWallThickness * 0.5f;
  // The rim wall starts a shell's thickness below the gutter's bottom, so it closes the outer side
  // over the full height of the arc.
  const float rimLow = -d - kGutterShell;
  parts.push_back(Shape::child(
      Shape::box({kWallThickness * 0.5f, (kGutterRimHeight - rimLow) * 0.5f, halfLength}),
      {side * rimX, (kGutterRimHeight + rimLow) * 0.5f, 0.0f}));
  return Shape::compound(std::move(parts));
}

}  // namespace

// Hull points are measured from the centre of mass, which is the body's origin, so restY is the
// height of that centre when the pin stands. This takes the profile's base to be at y = 0.
PinGeometry pinGeometry(const AlleyTuning& t) {
  PinGeometry g;
  g.mass = latheMass(t.pins.profile, t.pins.mass);
  // latheHullPoints() draws the outline in by this much, leaving room for the collision margin
  // Bullet adds around a hull. The two have to agree for the pin to keep its profile's size.
  constexpr float kMargin = 0.04f;
  g.hull = latheHullPoints(t.pins.profile, g.mass.centreY, t.pins.hullSegments, kMargin);
  g.restY = g.mass.centreY + kRestGap;
  return g;
}

// Rows of 1, 2, 3 and 4 pins, numbered from the head pin backwards, each row centred on x = 0.
// With spacing 2, row 2 gives x = -2, 0, 2. The loops write ten spots, so kPinCount has to be 10.
std::array<glm::vec3, kPinCount> pinSpots(const AlleyTuning& t) {
  const float restY = latheMass(t.pins.profile, t.pins.mass).centreY + kRestGap;
  std::array<glm::vec3, kPinCount> spots{};
  int i = 0;
  for (int row = 0; row < 4; ++row)
    for (int j = 0; j <= row; ++j)
      spots[i++] = glm::vec3(t.pins.spacing * (static_cast<float>(j) - row * 0.5f), restY,
                             t.pins.headPinZ + t.pins.rowSpacing * static_cast<float>(row));
  return spots;
}

// The order of solids is lane, left and right gutter, left and right kickback, pit floor, back
// wall, pins, ball. The order of triggers is pin deck, end, left and right gutter, pin shadow.
AlleyLayout alleyLayout(const AlleyTuning& t) {
  namespace L = alley_layer;
  namespace M = alley_material;
  AlleyLayout out;
  const float z0 = t.lane.foulLineZ;
  const float zDeck = t.deck.startZ;
  const float zDeckEnd = t.deck.endZ;
  const float zPit = t.pit.endZ;
  const float floorY = -t.pit.depth;
  const float hw = t.lane.halfWidth;
  const float kx = t.kickback.x;
  const float kt = t.kickback.thickness;

  // One slab runs to the end of the deck, so the pins stand on the same body the ball rolls along.
  out.solids.push_back(slab("Collisions/Lane", L::Ground, M::Lane, {-hw, -t.lane.thickness, z0},
                            {hw, 0.0f, zDeckEnd}));
  const float gutterHalfLength = (zDeckEnd - z0) * 0.5f;
  const float gutterMidX = (t.gutter.innerX + t.gutter.outerX) * 0.5f;
  for (float side : {-1.0f, 1.0f}) {
    out.solids.push_back(solid(side < 0 ? "Collisions/GutterLeft" : "Collisions/GutterRight", L::Ground,
                               M::Gutter, gutterShape(t, side, gutterHalfLength),
                               {side * gutterMidX, 0.0f, (z0 + zDeckEnd) * 0.5f}));
  }
  for (float side : {-1.0f, 1.0f}) {
    // On the left the outer face has the smaller x: kx = 1 and kt = 0.2 give -1 and -1.2, hence
    // the min and max below.
    const float inner = side * kx, outer = side * (kx + kt);
    out.solids.push_back(slab(side < 0 ? "Collisions/KickbackLeft" : "Collisions/KickbackRight", L::Walls,
                              M::Wall, {std::min(inner, outer), floorY, zDeck},
                              {std::max(inner, outer), t.kickback.height, zPit}));
  }
  // The pit floor reaches under the deck too: fallen pins wait there, below their spots.
  out.solids.push_back(slab("Collisions/PitFloor", L::Ground, M::Wall, {-(kx + kt), floorY - kWallThickness, zDeck},
                            {kx + kt, floorY, zPit}));
  out.solids.push_back(slab("Collisions/BackWall", L::Walls, M::Wall, {-(kx + kt), floorY, zPit},
                            {kx + kt, t.pit.backWallHeight, zPit + kWallThickness}));

  const PinGeometry pin = pinGeometry(t);
  const auto spots = pinSpots(t);
  const AlleyTuning::Materials& m = t.materials;
  out.firstPin = out.solids.size();
  for (int i = 0; i < kPinCount; ++i) {
    BodyDesc d;
    // The name is the pin's index, the same one used for its spot and its id.
    d.name = std::to_string(i);
    d.tag = kPinTag;
    d.layer = L::Pins;
    d.material = M::Pin;
    d.type = BodyType::Dynamic;
    d.shape = Shape::hull(pin.hull);
    d.position = spots[i];
    d.mass = t.pins.mass;
    // Inertia comes from the turned profile itself, not from the coarser hull used for contacts.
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
  // The volume's top is 0.05 below the deck surface, so a pin standing in its spot does not reach
  // it.
  out.triggers.push_back(volume(kPinShadowTriggerName, L::PinShadow, {-hw, -0.2f, zDeck}, {hw, -0.05f, zDeckEnd}));
  return out;
}

// Gives -1 for an id that belongs to no pin, which sendPinToOut() accepts and ignores.
int AlleyIds::pinIndex(BodyId id) const {
  for (int i = 0; i < kPinCount; ++i)
    if (pins[i] == id) return i;
  return -1;
}

// Each call adds a complete new set of bodies and triggers. Ids are collected in the same order as
// the layout's lists, so a layout index such as firstPin also finds the id.
AlleyIds buildAlley(PhysicsWorld& world, const AlleyTuning& t) {
  namespace M = alley_material;
  const AlleyTuning::Materials& m = t.materials;
  // The third value is rolling friction: zero for the ball's pairs and for pin against pin, while
  // pins against the fixed parts use pinRollingFriction.
  world.setPairMaterial(M::Ball, M::Lane, {m.ballLaneFriction, m.laneRestitution, 0.0f});
  world.setPairMaterial(M::Ball, M::Gutter, {m.ballLaneFriction, m.laneRestitution, 0.0f});
  world.setPairMaterial(M::Ball, M::Pin, {m.ballPinFriction, m.ballPinRestitution, 0.0f});
  world.setPairMaterial(M::Ball, M::Wall, {m.wallFriction, m.wallRestitution, 0.0f});
  world.setPairMaterial(M::Pin, M::Pin, {m.pinPinFriction, m.pinPinRestitution, 0.0f});
  world.setPairMaterial(M::Pin, M::Lane, {m.pinDeckFriction, m.pinDeckRestitution, m.pinRollingFriction});
  world.setPairMaterial(M::Pin, M::Gutter, {m.pinDeckFriction, m.pinDeckRestitution, m.pinRollingFriction});
  world.setPairMaterial(M::Pin, M::Wall, {m.wallFriction, m.wallRestitution, m.pinRollingFriction});

  const AlleyLayout layout = alleyLayout(t);
  std::vector<BodyId> solids;
  for (const BodyDesc& d : layout.solids) solids.push_back(world.addBody(d));
  std::vector<BodyId> triggers;
  for (const TriggerDesc& d : layout.triggers) triggers.push_back(world.addTrigger(d));

  AlleyIds ids;
  ids.lane = solids[0];
  ids.gutters = {solids[1], solids[2]};
  ids.kickbacks = {solids[3], solids[4]};
  ids.pitFloor = solids[5];
  ids.backWall = solids[6];
  for (int i = 0; i < kPinCount; ++i) ids.pins[i] = solids[layout.firstPin + i];
  ids.ball = solids[layout.ball];
  ids.pinDeckTrigger = triggers[0];
  ids.endTrigger = triggers[1];
  ids.gutterTriggers = {triggers[2], triggers[3]};
  ids.pinShadowTrigger = triggers[4];
  ids.pinSpots = pinSpots(t);
  // The waiting spot lies straight below the standing one: with outDrop 3, a pin that rests at y =
  // 0.6 waits at y = -2.4.
  for (int i = 0; i < kPinCount; ++i) ids.pinOutSpots[i] = ids.pinSpots[i] - glm::vec3(0.0f, t.pins.outDrop, 0.0f);
  ids.ballStart = t.ball.startPos;
  return ids;
}

namespace {
// Velocities are cleared so that a pin still tumbling does not carry its motion to the new place.
// A kinematic pin is skipped there, since its motion is set by its mover and not by the
// simulation.
void placePin(PhysicsWorld& world, BodyId pin, glm::vec3 at) {
  if (world.type(pin) != BodyType::Kinematic) {
    world.setVelocity(pin, glm::vec3(0.0f));
    world.setAngularVelocity(pin, glm::vec3(0.0f));
  }
  // glm's constructor takes w first, so this is the identity rotation and the pin stands upright.
  world.setRotation(pin, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  world.setPosition(pin, at);
}
}  // namespace

// Every pin returns to its spot, fallen or not; its body type stays as it was.
void resetRack(PhysicsWorld& world, const AlleyIds& ids) {
  for (int i = 0; i < kPinCount; ++i) placePin(world, ids.pins[i], ids.pinSpots[i]);
}

void sendPinToOut(PhysicsWorld& world, const AlleyIds& ids, int pin) {
  if (pin < 0 || pin >= kPinCount) return;
  placePin(world, ids.pins[pin], ids.pinOutSpots[pin]);
}

}  // namespace eng::phys
