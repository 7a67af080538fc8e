// AlleyPhysics: the alley's colliders, triggers and tuned bodies from the tuning file.
#include "alley/AlleyPhysics.h"

#include <map>

#include <nlohmann/json.hpp>

#include "alley/AlleyBuilder.h"
#include "alley/PinCollider.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/simulation/Collider.h"
#include "engine/simulation/PhysicsScene.h"
#include "engine/simulation/Rigidbody.h"

namespace alley {

using namespace eng;
using namespace eng::phys;

namespace {

// Carries the alley's layout over to scene objects instead of adding bodies to the world directly.
// Awake loads the tuning, sets the pair materials, makes the static parts and trigger boxes, then
// tunes the ball, the pin template and the pin spots, which it finds by their configured paths.
// applyLane repeats the loading, the materials and the ball and pin tuning, but leaves static
// parts, triggers and pin spots as Awake made them. Throughout, a collider's fields and its
// object's body values are written first and rebuild() is called last.
template <class T>
T* need(GameObject* g) {
  if (T* c = g->GetComponent<T>()) return c;
  return g->AddComponent<T>();
}

// Writes fields only; each caller follows it with the collider's rebuild().
void setMaterial(Collider& c, const phys::BodyDesc& d) {
  c.material = d.material;
  c.friction = d.friction;
  c.restitution = d.restitution;
  c.rollingFriction = d.rollingFriction;
}

void setBody(Rigidbody& rb, const phys::BodyDesc& d) {
  rb.mass = d.mass;
  rb.drag = d.linearDamping;
  rb.angularDrag = d.angularDamping;
  rb.ccdMotionThreshold = d.ccdMotionThreshold;
  rb.ccdSweptSphereRadius = d.ccdSweptSphereRadius;
}

// The builder's shadow volume has its top at -0.05. Lowered by this it is at -0.90, and a line
// drawn 0.92 above that comes out at 0.02, just over the deck's surface.
constexpr float kShadowVolumeDrop = 0.85f;

// The part of a builder name after the last '/': "Collisions/Lane" is the child "Lane".
std::string leaf(const std::string& name) {
  // A name without a slash is returned whole, so "PinDeckTrigger" stays as it is.
  const auto slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

void AlleyPhysics::configure(const nlohmann::json& j) {
  // Each key is tied to the member it sets. A key that is absent or not a string leaves the
  // member's default path in place.
  for (auto [key, field] : {std::pair{"ball", &ball}, {"pinTemplate", &pinTemplate}, {"pinMesh", &pinMesh},
                            {"pinSpots", &pinSpots}, {"pinDeckTrigger", &pinDeckTrigger},
                            {"endTrigger", &endTrigger}, {"gutterTrigger", &gutterTrigger},
                            {"pinShadowTrigger", &pinShadowTrigger}})
    if (j.contains(key) && j[key].is_string()) *field = j[key].get<std::string>();
}

void AlleyPhysics::Awake() {
  tuning = loadAlleyTuning();
  // Without a physics scene only the pair materials are left out; the objects below are still made
  // and tuned.
  if (PhysicsScene* scene = PhysicsScene::instance()) setAlleyMaterials(scene->world(), tuning);
  const AlleyLayout layout = alleyLayout(tuning);
  buildStatics(layout);
  buildTriggers(layout);
  tuneBall(layout);
  tunePinTemplate(layout);
  placePinSpots();
}

void AlleyPhysics::buildStatics(const AlleyLayout& layout) {
  // Stops before the first pin: pins and ball are not made here, since their objects come from the
  // scene.
  for (std::size_t i = 0; i < layout.firstPin; ++i) {
    const phys::BodyDesc& d = layout.solids[i];
    GameObject* part = GameObject::Create(leaf(d.name), &transform());
    part->layer = d.layer;
    part->transform().setPosition(d.position);
    // Matters for the gutter floors, the parts the builder tilts.
    part->transform().setRotation(d.rotation);
    auto* box = part->AddComponent<BoxCollider>();
    // Descriptions hold half extents, the box collider takes full sizes.
    box->size = d.shape.halfExtents * 2.0f;
    setMaterial(*box, d);
    box->rebuild();
  }
}

void AlleyPhysics::buildTriggers(const AlleyLayout& layout) {
  const std::map<std::string, std::string> objectFor = {{kPinDeckTriggerName, pinDeckTrigger},
                                                        {kEndTriggerName, endTrigger},
                                                        {kGutterTriggerName, gutterTrigger},
                                                        {kPinShadowTriggerName, pinShadowTrigger}};
  for (const phys::TriggerDesc& d : layout.triggers) {
    const auto it = objectFor.find(d.name);
    // A trigger name missing from the table is used as the object path itself.
    const std::string path = it == objectFor.end() ? d.name : it->second;
    GameObject* g = GameObject::Find(path);
    if (!g) {
      log::warn("alley: no scene object \"" + path + "\" for a trigger volume; one is made");
      g = GameObject::Create(leaf(path), &transform());
    }
    // Volumes are placed in world coordinates: the object sits at the origin, each volume at
    // its centre (both gutters share one object).
    g->transform().setPosition(glm::vec3(0.0f));
    g->transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    g->layer = d.layer;
    // Always a new box, not need(): the two gutter volumes share one object, and need() would
    // return the first gutter's box for the second to overwrite.
    auto* box = g->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = d.halfExtents * 2.0f;
    box->center = d.position;
    // The pin shadows draw their lines 0.92 above where their rays meet this volume: lowered
    // so, the streaks lie just on the deck.
    if (d.name == std::string(kPinShadowTriggerName)) box->center.y -= kShadowVolumeDrop;
    box->rebuild();
  }
}

void AlleyPhysics::tuneBall(const AlleyLayout& layout) {
  GameObject* g = GameObject::Find(ball);
  if (!g) {
    log::error("alley: no ball object \"" + ball + "\"");
    return;
  }
  const phys::BodyDesc& d = layout.solids[layout.ball];
  g->layer = d.layer;
  // Also runs from applyLane, so changing the lane puts the ball back at its start position.
  g->transform().setPosition(d.position);
  auto* sphere = need<SphereCollider>(g);
  sphere->radius = d.shape.radius;
  setMaterial(*sphere, d);
  setBody(*need<Rigidbody>(g), d);
  sphere->rebuild();
}

void AlleyPhysics::tunePinTemplate(const AlleyLayout& layout) {
  GameObject* g = GameObject::Find(pinTemplate);
  if (!g) {
    log::error("alley: no pin template \"" + pinTemplate + "\"");
    return;
  }
  tunePin(g, layout);
}

// Pins differ only in name and position, so the first one's description serves for the template
// and each copy. The position is not applied, so pins stay where they are.
void AlleyPhysics::tunePin(GameObject* g, const AlleyLayout& layout) {
  const phys::BodyDesc& d = layout.solids[layout.firstPin];
  const PinGeometry geo = pinGeometry(tuning);
  g->layer = d.layer;
  g->tag = d.tag;
  auto* pin = need<PinCollider>(g);
  pin->hull = geo.hull;
  // Inertia grows in proportion to mass, so dividing by the mass it was computed with gives the
  // value for one unit: 0.3 at mass 1.5 becomes 0.2.
  pin->inertiaPerMass = geo.mass.inertia / tuning.pins.mass;
  setMaterial(*pin, d);
  setBody(*need<Rigidbody>(g), d);
  pin->rebuild();
  // The body's origin is the centre of mass; the drawn pin and the markers hang from it.
  const float base = -geo.mass.centreY;
  // Heights relative to the centre of mass: with the centre at 1.2 and a height of 3, the base is
  // at -1.2 and the top at 1.8.
  const std::pair<const char*, float> marks[] = {{pinMesh.c_str(), base},
                                                {"bottomPoint", base},
                                                {"centerPoint", 0.0f},
                                                {"topPoint", base + tuning.pins.height}};
  // Children that do not exist are skipped; those found also lose any sideways offset, as x and z
  // become 0.
  for (const auto& [name, y] : marks)
    if (Transform* t = g->transform().find(name)) t->localPosition = glm::vec3(0.0f, y, 0.0f);
}

void AlleyPhysics::applyLane(const std::vector<GameObject*>& pins) {
  tuning = loadAlleyTuning();
  if (PhysicsScene* scene = PhysicsScene::instance()) setAlleyMaterials(scene->world(), tuning);
  const AlleyLayout layout = alleyLayout(tuning);
  tuneBall(layout);
  tunePinTemplate(layout);
  // The copies are tuned one by one because changing the template does not go through them; null
  // entries are passed over.
  for (GameObject* pin : pins)
    if (pin) tunePin(pin, layout);
}

void AlleyPhysics::placePinSpots() {
  // The namespace is needed: the member string pinSpots hides the function of the same name here.
  const auto spots = alley::pinSpots(tuning);
  GameObject* parent = GameObject::Find(pinSpots);
  if (!parent) {
    log::error("alley: no pin spots \"" + pinSpots + "\"");
    return;
  }
  // The child's name is the pin's index, so spot "0" is the head pin's. A missing child is skipped
  // without a message.
  for (int i = 0; i < kPinCount; ++i)
    if (Transform* t = parent->transform().find(std::to_string(i))) t->setPosition(spots[static_cast<std::size_t>(i)]);
}

}  // namespace alley
