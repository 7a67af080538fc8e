// Collider: bodies made from colliders, kept in step with their objects.
#include "engine/simulation/Collider.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/simulation/PhysicsScene.h"
#include "engine/simulation/Rigidbody.h"
#include "engine/simulation/SimJson.h"

namespace eng {

// The body handle, the registration and the remembered pose are not copied, so a clone does not
// share the original's body and makes its own when enabled.
Collider::Collider(const Collider& o)
    : Component(o),
      isTrigger(o.isTrigger),
      center(o.center),
      material(o.material),
      friction(o.friction),
      restitution(o.restitution),
      rollingFriction(o.rollingFriction) {}

Collider::~Collider() {
  if (registered_)
    if (PhysicsScene* s = PhysicsScene::instance()) s->remove(this);
}

// Only stores the settings; a body that already exists keeps its old ones until rebuild().
void Collider::configure(const nlohmann::json& j) {
  simjson::read(j, "isTrigger", isTrigger);
  simjson::read(j, "center", center);
  simjson::read(j, "material", material);
  simjson::read(j, "friction", friction);
  simjson::read(j, "restitution", restitution);
  simjson::read(j, "rollingFriction", rollingFriction);
}

void Collider::OnEnable() { createBody(); }
void Collider::OnDisable() { destroyBody(); }

Rigidbody* Collider::attachedRigidbody() const {
  return gameObject() ? gameObject()->GetComponent<Rigidbody>() : nullptr;
}

// Does nothing without a body, so a disabled collider stays out of the physics and picks up new
// settings when it is next enabled.
void Collider::rebuild() {
  if (body_ == phys::kNoBody) return;
  destroyBody();
  createBody();
}

// The offset turns with the object: at (2,0,0), turned 90 degrees about z, a center of (0,1,0)
// becomes (-1,0,0) and the body sits at (1,0,0).
glm::vec3 Collider::bodyPositionFromTransform() const {
  const Transform& t = transform();
  return t.position() + t.rotation() * center;
}

glm::quat Collider::bodyRotationFromTransform() const { return transform().rotation(); }

void Collider::remember() {
  lastPos_ = transform().position();
  lastRot_ = transform().rotation();
}

void Collider::createBody() {
  PhysicsScene* scene = PhysicsScene::instance();
  // An existing body is kept, so a second call cannot add another one.
  if (!scene || body_ != phys::kNoBody || !gameObject()) return;
  phys::PhysicsWorld& w = scene->world();
  const GameObject& g = *gameObject();
  if (isTrigger) {
    phys::TriggerDesc d;
    d.name = g.name;
    d.tag = g.tag;
    d.layer = g.layer;
    const phys::Shape s = shape();
    if (s.kind != phys::Shape::Kind::Box) log::warn("physics: trigger \"" + g.path() + "\" is not a box; its box is used");
    // For a sphere of radius 0.5 this gives a cube with sides of 1.
    d.halfExtents = s.kind == phys::Shape::Kind::Box ? s.halfExtents : glm::vec3(s.radius);
    d.position = bodyPositionFromTransform();
    d.rotation = bodyRotationFromTransform();
    body_ = w.addTrigger(d);
  } else {
    phys::BodyDesc d;
    d.name = g.name;
    d.tag = g.tag;
    d.layer = g.layer;
    d.material = material;
    d.shape = shape();
    d.position = bodyPositionFromTransform();
    d.rotation = bodyRotationFromTransform();
    d.friction = friction;
    d.restitution = restitution;
    d.rollingFriction = rollingFriction;
    // Without a Rigidbody the type, mass and damping stay at BodyDesc's defaults.
    if (const Rigidbody* rb = attachedRigidbody()) {
      d.type = rb->bodyType();
      d.mass = rb->mass;
      d.localInertia = localInertia(rb->mass);
      d.linearDamping = rb->drag;
      d.angularDamping = rb->angularDrag;
      d.ccdMotionThreshold = rb->ccdMotionThreshold;
      d.ccdSweptSphereRadius = rb->ccdSweptSphereRadius;
    }
    body_ = w.addBody(d);
  }
  // Records the pose the body was made with, so the first sync() does not take it for a move.
  remember();
  registered_ = true;
  scene->add(this, body_);
}

void Collider::destroyBody() {
  PhysicsScene* scene = PhysicsScene::instance();
  if (scene && registered_) {
    if (body_ != phys::kNoBody) scene->world().removeBody(body_);
    scene->remove(this);
  }
  // Cleared even when the physics scene is gone, so a repeated call is harmless and createBody()
  // can run again.
  body_ = phys::kNoBody;
  registered_ = false;
}

// Carries the pose one way per call. A transform changed since the last sync moves the body, even
// a dynamic one; otherwise an awake dynamic body moves the transform.
void Collider::sync() {
  PhysicsScene* scene = PhysicsScene::instance();
  if (!scene || body_ == phys::kNoBody) return;
  phys::PhysicsWorld& w = scene->world();
  Transform& t = transform();
  // The world pose is worked out through every parent, so once per sync: most colliders
  // neither moved nor are moved by the physics.
  const glm::vec3 pos = t.position();
  const glm::quat rot = t.rotation();
  if (pos != lastPos_ || rot != lastRot_) {
    w.setPosition(body_, pos + rot * center);
    w.setRotation(body_, rot);
    lastPos_ = pos;
    lastRot_ = rot;
  } else if (!w.isTrigger(body_) && w.type(body_) == phys::BodyType::Dynamic && !w.isSleeping(body_)) {
    // A sleeping body has not moved since its pose was last written to the transform.
    const glm::quat q = w.rotation(body_);
    t.setRotation(q);
    // Undoes the center offset: with no rotation, a body at (0,3,0) and a center of (0,1,0) put
    // the object at (0,2,0).
    t.setPosition(w.position(body_) - q * center);
    // Reads the pose back instead of storing the body's, because the trip through the parents can
    // round it, and the exact comparison above would then see a move.
    remember();
  }
}

bool Collider::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit) const {
  PhysicsScene* scene = PhysicsScene::instance();
  // A direction of almost no length cannot be normalised. Other lengths do not matter: (0,0,5)
  // with a maxDistance of 10 ends 10 units away. On a miss `hit` is left untouched.
  if (!scene || body_ == phys::kNoBody || glm::length(direction) < 1e-6f) return false;
  const auto h = scene->world().raycastBody(body_, origin, origin + glm::normalize(direction) * maxDistance);
  if (!h) return false;
  hit.collider = const_cast<Collider*>(this);
  hit.point = h->point;
  hit.normal = h->normal;
  hit.distance = h->distance;
  return true;
}

void BoxCollider::configure(const nlohmann::json& j) {
  Collider::configure(j);
  simjson::read(j, "size", size);
}

phys::Shape BoxCollider::shape() const {
  // abs keeps the extents positive under a mirrored scale: size (2,1,1) at scale (-3,1,1) gives
  // half extents (3, 0.5, 0.5).
  return phys::Shape::box(glm::abs(size * transform().lossyScale()) * 0.5f);
}

void SphereCollider::configure(const nlohmann::json& j) {
  Collider::configure(j);
  simjson::read(j, "radius", radius);
}

phys::Shape SphereCollider::shape() const {
  const glm::vec3 s = glm::abs(transform().lossyScale());
  // A sphere cannot be stretched, so the largest axis counts: radius 0.5 at scale (1,2,1) gives 1.
  return phys::Shape::sphere(radius * std::max({s.x, s.y, s.z}));
}

}  // namespace eng
