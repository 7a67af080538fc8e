// PhysicsWorld: bodies, substeps, the manifold scan that turns Bullet's contacts into our
// events, per-pair materials and ray casts.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"
#include "engine/physics/BulletShapes.h"

namespace eng::phys {

namespace {

// Wraps a Bullet dynamics world behind numeric ids and plain values. Each Body owns its shape and
// Bullet object, and the Bullet object points back to it, so callbacks and ray hits can find its
// id. step() cuts frame time into fixed substeps; each runs the callback, records velocities,
// advances Bullet unless all is at rest, and compares contacts and overlaps with the previous scan
// to make events. Events become visible when step() ends. Insertions, removals and type changes
// requested during a step wait until then, because they alter the world's object lists.
struct Body {
  BodyId id = kNoBody;
  std::string name;
  std::string tag;
  int layer = 0;
  int material = 0;
  BodyType type = BodyType::Static;
  bool trigger = false;
  float mass = 0.0f;
  btVector3 inertia{0, 0, 0};
  // Declared before object so that it is destroyed after it: the Bullet object holds a raw pointer
  // to this shape.
  OwnedShape shape;
  std::unique_ptr<btCollisionObject> object;
  bool inWorld = false;
  bool pendingRemoval = false;
  // Placed since the last trigger scan: a sleeping body's overlaps are only re-tested then.
  bool placed = true;
  // Velocities at the start of the current substep, so contact events report the approach.
  btVector3 preVelocity{0, 0, 0};
  btVector3 preAngular{0, 0, 0};
  // Points at the owning world's table, which lets the global contact callback find the right
  // values without knowing the world. It stays null for triggers.
  const std::array<std::optional<PairMaterial>, kMaxMaterials * kMaxMaterials>* pairs = nullptr;

  // A trigger is a plain btCollisionObject, so the downcast holds only for the other bodies;
  // callers must handle the null.
  btRigidBody* rigid() const { return trigger ? nullptr : static_cast<btRigidBody*>(object.get()); }
  bool asleep() const { return object->getActivationState() == ISLAND_SLEEPING; }
};

// Solid bodies this close count as touching even when nothing pushes them; farther apart, a pair
// touches from the substep Bullet's solver first pushes them apart (it resolves points out to
// the manifold's breaking distance, some 0.035 here). Trigger volumes want a real overlap.
constexpr float kTouchDistance = 0.01f;

Body* bodyOf(const btCollisionObject* o) { return static_cast<Body*>(o->getUserPointer()); }

// Orders the ids so that a pair has one key whichever body Bullet lists first: (7, 3) and (3, 7)
// both give 3 in the high half and 7 in the low half. Overlap keys are not built here, since their
// high half must be the trigger even when its id is larger.
std::uint64_t pairKey(BodyId a, BodyId b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(a) << 32) | b;
}

int clampMaterial(int m) { return std::clamp(m, 0, kMaxMaterials - 1); }

// Replaces Bullet's combined values for pairs that have their own (runs as contacts are added).
bool applyPairMaterial(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                       const btCollisionObjectWrapper* w1, int, int) {
  const Body* a = bodyOf(w0->getCollisionObject());
  const Body* b = bodyOf(w1->getCollisionObject());
  if (!a || !b || !a->pairs) return true;
  // The table is flattened by rows: materials 2 and 5 look up 2 * 16 + 5 = 37. setPairMaterial
  // fills the mirrored cell too, so the order of the bodies does not matter.
  const auto& entry = (*a->pairs)[a->material * kMaxMaterials + b->material];
  if (entry) {
    cp.m_combinedFriction = entry->friction;
    cp.m_combinedRestitution = entry->restitution;
    cp.m_combinedRollingFriction = entry->rollingFriction;
  }
  return true;
}

// Velocity of the body at a world point, spin included. Contacts are scanned after the solver has
// run, when a dynamic body's current velocity already contains the bounce, so the values saved
// before the substep are used for it. Other rigid bodies use their current velocity, and a trigger
// counts as still.
btVector3 pointVelocity(const Body& b, const btVector3& worldPoint) {
  if (b.trigger || b.type != BodyType::Dynamic) {
    const btRigidBody* r = b.rigid();
    return r ? r->getVelocityInLocalPoint(worldPoint - r->getCenterOfMassPosition()) : btVector3(0, 0, 0);
  }
  const btVector3 rel = worldPoint - b.object->getWorldTransform().getOrigin();
  return b.preVelocity + b.preAngular.cross(rel);
}

// Closest-hit ray filter that replaces Bullet's group and mask test. That test would reject
// triggers, which are inserted with an empty mask. The shift by layer is valid because layers are
// clamped to 0..31 when bodies are made.
struct FilteredRay : btCollisionWorld::ClosestRayResultCallback {
  FilteredRay(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
  std::uint32_t mask = 0xffffffffu;
  bool triggers = false;
  const btCollisionObject* only = nullptr;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // With a single target set, the layer mask, the trigger flag and pending removal are not
    // consulted.
    if (only) return obj == only;
    const Body* b = bodyOf(obj);
    if (!b || b->pendingRemoval) return false;
    if (b->trigger && !triggers) return false;
    return ((mask >> b->layer) & 1u) != 0;
  }
};

// Bullet's default pools hold 4,096 contact manifolds and as many collision algorithms, some
// 4 MB written through when a world is made. An alley's bodies touch in a few dozen pairs;
// should the pools ever run dry, Bullet takes what more it needs from the heap.
btDefaultCollisionConstructionInfo poolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

}  // namespace

// Member order matters: the Bullet parts are built in the order they refer to each other, and the
// world comes after all of them. The bodies are declared later still and so are destroyed before
// the world, which is why the destructor of PhysicsWorld first takes them out of it.
struct PhysicsWorld::Impl {
  WorldSettings settings;
  btDefaultCollisionConfiguration config{poolSizes()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  std::vector<std::unique_ptr<Body>> bodies;  // index = id - 1; null once removed
  std::array<std::optional<PairMaterial>, kMaxMaterials * kMaxMaterials> pairs;
  SubstepCallback substepCallback;
  float accumulator = 0.0f;
  bool stepping = false;
  // Counts the substeps handed to Bullet; those skipped as idle are left out.
  std::uint64_t simulated = 0;
  std::vector<std::function<void()>> deferred;
  std::vector<Event> collecting;  // this step's events, published when it ends
  std::vector<Event> events;      // what drainEvents hands out

  // This list and overlaps hold the result of the last scan and must stay sorted, as they are
  // searched by bisection and merged in order. The scratch lists are filled by the next scan and
  // then swapped in, which keeps their capacity.
  std::vector<std::uint64_t> touching;      // sorted pair keys of solid bodies in contact
  std::vector<std::uint64_t> overlaps;      // sorted (trigger << 32 | other)
  std::vector<std::uint64_t> scratchTouching;
  std::vector<std::uint64_t> scratchOverlaps;

  // Ids start at 1, so id 1 is slot 0. Null means the id was never given out or its body has been
  // destroyed; a body awaiting removal is still returned.
  Body* get(BodyId id) const {
    if (id == kNoBody || id > bodies.size()) return nullptr;
    return bodies[id - 1].get();
  }
  Body* need(BodyId id, const char* what) const {
    Body* b = get(id);
    if (!b) log::warn(std::string("physics: ") + what + " on an unknown body " + std::to_string(id));
    return b;
  }
  // The rigid body of a dynamic body; static, kinematic and trigger bodies take no push.
  btRigidBody* dynamic(BodyId id, const char* what) const {
    Body* b = need(id, what);
    return b && b->rigid() && b->type == BodyType::Dynamic ? b->rigid() : nullptr;
  }

  // Runs the operation now, or after the current step if one is under way. Operations capture an
  // id instead of a pointer, because an earlier one in the queue may already have destroyed the
  // body; they run in the order they were queued.
  void later(std::function<void()> op) {
    if (stepping) deferred.push_back(std::move(op));
    else op();
  }

  void insert(Body& b) {
    if (b.inWorld) return;
    if (b.trigger) {
      // Triggers pair with nothing in the broadphase: the contact solver would run a full
      // penetration-depth query on every pin inside the deck volume each substep, where an
      // overlap needs only a yes or no (overlapsTrigger). Ray casts still find them.
      world.addCollisionObject(b.object.get(), btBroadphaseProxy::SensorTrigger, 0);
    } else {
      world.addRigidBody(b.rigid());
    }
    b.inWorld = true;
    b.placed = true;
  }

  void extract(Body& b) {
    if (!b.inWorld) return;
    if (b.trigger) world.removeCollisionObject(b.object.get());
    else world.removeRigidBody(b.rigid());
    b.inWorld = false;
  }

  // Bullet picks a rigid body's collision group, and gives it gravity, when it is added to the
  // world. The body is therefore taken out, changed and put back if it was in. A change to static
  // or kinematic clears its velocities; a change to dynamic restores the stored mass and inertia
  // and wakes it.
  void applyType(Body& b, BodyType t) {
    btRigidBody* r = b.rigid();
    if (!r) return;
    const bool was = b.inWorld;
    extract(b);
    b.type = t;
    int flags = r->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (t == BodyType::Dynamic) {
      r->setCollisionFlags(flags);
      r->setMassProps(b.mass, b.inertia);
      r->updateInertiaTensor();
      r->forceActivationState(ACTIVE_TAG);
    } else {
      flags |= t == BodyType::Static ? btCollisionObject::CF_STATIC_OBJECT
                                     : btCollisionObject::CF_KINEMATIC_OBJECT;
      r->setCollisionFlags(flags);
      r->setMassProps(0.0f, btVector3(0, 0, 0));
      r->setLinearVelocity(btVector3(0, 0, 0));
      r->setAngularVelocity(btVector3(0, 0, 0));
      // A kinematic body must not fall asleep, or Bullet would stop deriving its velocity from the
      // moves made by setPosition and setRotation.
      r->forceActivationState(t == BodyType::Kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    }
    if (was) insert(b);
  }

  // Leaves the slot empty instead of closing the gap, which would shift the ids of later bodies.
  // The body leaves the world before it is freed, as Bullet holds a raw pointer to it. Its keys
  // are erased directly from both lists, so this step itself yields no TriggerExit.
  void destroy(BodyId id) {
    Body* b = get(id);
    if (!b) return;
    extract(*b);
    auto mentions = [id](std::uint64_t k) {
      return static_cast<BodyId>(k >> 32) == id || static_cast<BodyId>(k & 0xffffffffu) == id;
    };
    std::erase_if(touching, mentions);
    std::erase_if(overlaps, mentions);
    bodies[id - 1].reset();
  }

  // Must run after the substep callback and before Bullet's step, so the saved velocities include
  // what the callback set but not what the solver did.
  void snapshotVelocities() {
    for (auto& b : bodies) {
      if (!b || b->trigger || b->type != BodyType::Dynamic) continue;
      b->preVelocity = b->rigid()->getLinearVelocity();
      b->preAngular = b->rigid()->getAngularVelocity();
    }
  }

  // A real overlap of a trigger and a dynamic body: their shapes (margins included) meet.
  static bool overlapsTrigger(const btCollisionObject& trigger, const btCollisionObject& other) {
    btVector3 tMin, tMax, oMin, oMax;
    trigger.getCollisionShape()->getAabb(trigger.getWorldTransform(), tMin, tMax);
    other.getCollisionShape()->getAabb(other.getWorldTransform(), oMin, oMax);
    // Separated bounds settle most distant pairs cheaply. Bounds that touch prove nothing for
    // rotated or rounded shapes, so those go on to the finer tests.
    if (!TestAabbAgainstAabb2(tMin, tMax, oMin, oMax)) return false;
    const auto* box = static_cast<const btBoxShape*>(trigger.getCollisionShape());
    const btTransform& boxAt = trigger.getWorldTransform();
    const btVector3 half = box->getHalfExtentsWithMargin();
    auto meets = [&](const btCollisionShape* shape, const btTransform& at) {
      if (!shape->isConvex()) return true;  // no exact test: the bounds decide
      const auto* convex = static_cast<const btConvexShape*>(shape);
      // Most overlaps are settled by one point: the shape's farthest point towards the box's
      // nearest point. Inside the box it is an overlap by the test below as well, without
      // running it (a standing pin's head in the deck volume).
      const btVector3 centre = boxAt.invXform(at.getOrigin());
      // Clamping the centre to the box gives the box's nearest point. With half extents of 1, a
      // centre at (3, 0.5, 0) gives (1, 0.5, 0).
      const btVector3 nearest(std::clamp(centre.x(), -half.x(), half.x()), std::clamp(centre.y(), -half.y(), half.y()),
                              std::clamp(centre.z(), -half.z(), half.z()));
      const btVector3 towards = boxAt.getBasis() * (nearest - centre);
      // A centre inside the box makes this vector zero and leaves no direction to search in, so
      // the full distance query decides.
      if (towards.length2() > 1e-8f) {
        // Multiplying the vector by the basis from the left applies the transpose, which turns the
        // world direction into the shape's own frame, as the support function expects.
        const btVector3 tip = boxAt.invXform(at(convex->localGetSupportingVertexWithoutMargin(towards * at.getBasis())));
        if (std::fabs(tip.x()) <= half.x() && std::fabs(tip.y()) <= half.y() && std::fabs(tip.z()) <= half.z())
          return true;
      }
      btGjkEpaSolver2::sResults r;
      if (!btGjkEpaSolver2::Distance(box, trigger.getWorldTransform(), convex, at,
                                     at.getOrigin() - trigger.getWorldTransform().getOrigin(), r))
        return true;  // the cores already intersect
      // The distance was measured between cores without their margins, so the shapes meet once it
      // is less than both margins together: with 0.04 each, cores 0.07 apart overlap. A sphere's
      // core is its centre and its margin is its radius, so the same test fits it.
      return r.distance < box->getMargin() + convex->getMargin();
    };
    return meets(other.getCollisionShape(), other.getWorldTransform());
  }

  // Tests each trigger against each dynamic body and collects the overlapping pairs in
  // scratchOverlaps. It must run before the lists are swapped, since sleeping bodies take their
  // answer from the previous scan's overlaps.
  void scanTriggers() {
    for (auto& t : bodies) {
      if (!t || !t->trigger || !t->inWorld || t->pendingRemoval) continue;
      for (auto& o : bodies) {
        if (!o || o->trigger || !o->inWorld || o->pendingRemoval || o->type != BodyType::Dynamic) continue;
        const std::uint64_t key = (static_cast<std::uint64_t>(t->id) << 32) | o->id;
        // A body asleep where it was last scanned overlaps what it overlapped then: the exact
        // test is the costly part of a scan, and a standing rack sits inside the deck volume.
        const bool unmoved = o->asleep() && !o->placed && !t->placed;
        const bool inside = unmoved ? std::binary_search(overlaps.begin(), overlaps.end(), key)
                                    : overlapsTrigger(*t->object, *o->object);
        if (inside) scratchOverlaps.push_back(key);
      }
    }
    // The flags are cleared only after all pairs are done, because one moved body or trigger has
    // to be tested afresh against all its partners.
    for (auto& b : bodies)
      if (b) b->placed = false;
  }

  // Nothing can move in a substep when every dynamic body sleeps and no kinematic one is in
  // the world: Bullet's step would only walk its pairs and islands to find that out.
  bool idle() const {
    for (const auto& b : bodies) {
      if (!b || b->trigger || !b->inWorld) continue;
      if (b->type == BodyType::Kinematic || (b->type == BodyType::Dynamic && !b->asleep())) return false;
    }
    return true;
  }

  // Builds the new contact and overlap lists after a substep and emits the differences from the
  // old ones. It also runs after an idle substep, so a trigger or body moved by hand is still
  // noticed. Within one scan, contact events come before trigger events.
  void scanContacts() {
    scratchTouching.clear();
    scratchOverlaps.clear();
    scanTriggers();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const int count = m->getNumContacts();
      if (count == 0) continue;
      Body* a = bodyOf(m->getBody0());
      Body* b = bodyOf(m->getBody1());
      if (!a || !b) continue;
      int deepest = 0;
      bool pushed = false;
      for (int c = 0; c < count; ++c) {
        // Distances are negative when bodies penetrate, so the smallest one is the deepest point.
        if (m->getContactPoint(c).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = c;
        pushed = pushed || m->getContactPoint(c).getAppliedImpulse() > 0.0f;
      }
      const float depth = m->getContactPoint(deepest).getDistance();
      const std::uint64_t key = pairKey(a->id, b->id);
      const bool known = std::binary_search(touching.begin(), touching.end(), key);
      // Starting to touch is stricter than staying in touch. A new pair 0.02 apart without an
      // impulse is ignored, but a known pair at 0.02 is kept for as long as its manifold has a
      // point, so jitter around the threshold does not repeat ContactBegan.
      if (known) {
        scratchTouching.push_back(key);
      } else if (depth < kTouchDistance || pushed) {
        scratchTouching.push_back(key);
        emitContact(*a, *b, m->getContactPoint(deepest));
      }
    }
    std::sort(scratchTouching.begin(), scratchTouching.end());
    scratchTouching.erase(std::unique(scratchTouching.begin(), scratchTouching.end()), scratchTouching.end());
    std::sort(scratchOverlaps.begin(), scratchOverlaps.end());
    scratchOverlaps.erase(std::unique(scratchOverlaps.begin(), scratchOverlaps.end()), scratchOverlaps.end());
    // The comparison needs the old list in overlaps and the new one in scratchOverlaps, so it has
    // to come before the swaps.
    diffOverlaps();
    touching.swap(scratchTouching);
    overlaps.swap(scratchOverlaps);
  }

  void emitContact(const Body& a, const Body& b, const btManifoldPoint& p) {
    const Body& self = a.id < b.id ? a : b;
    const Body& other = a.id < b.id ? b : a;
    const btVector3 point = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f;
    // Bullet's normal points from body 1 toward body 0.
    const btVector3 normal = &self == &a ? p.m_normalWorldOnB : -p.m_normalWorldOnB;
    Event e;
    e.kind = EventKind::ContactBegan;
    e.self = self.id;
    e.other = other.id;
    e.point = toGlm(point);
    e.normal = toGlm(normal);
    e.relativeVelocity = toGlm(pointVelocity(self, point) - pointVelocity(other, point));
    e.selfPosition = toGlm(self.object->getWorldTransform().getOrigin());
    e.otherPosition = toGlm(other.object->getWorldTransform().getOrigin());
    collecting.push_back(e);
  }

  // Walks two sorted lists in step, as in a merge. Old keys {1, 2} against new keys {2, 3} give an
  // exit for 1, nothing for 2 and an enter for 3. Trigger events carry only the two ids; their
  // points and velocities keep the default zero.
  void diffOverlaps() {
    auto emit = [this](std::uint64_t k, EventKind kind) {
      Event e;
      e.kind = kind;
      e.self = static_cast<BodyId>(k >> 32);
      e.other = static_cast<BodyId>(k & 0xffffffffu);
      collecting.push_back(e);
    };
    std::size_t i = 0, j = 0;
    while (i < overlaps.size() || j < scratchOverlaps.size()) {
      if (j == scratchOverlaps.size() || (i < overlaps.size() && overlaps[i] < scratchOverlaps[j])) {
        emit(overlaps[i++], EventKind::TriggerExit);
      } else if (i == overlaps.size() || scratchOverlaps[j] < overlaps[i]) {
        emit(scratchOverlaps[j++], EventKind::TriggerEnter);
      } else {
        ++i;
        ++j;
      }
    }
  }
};

PhysicsWorld::PhysicsWorld(const WorldSettings& settings) : impl_(std::make_unique<Impl>()) {
  impl_->settings = settings;
  // Written as a negated comparison so that NaN is replaced as well as zero and negative steps;
  // step() divides by this value.
  if (!(impl_->settings.physicsStep > 0.0f)) {
    log::warn("physics: physicsStep must be positive; using 1/120 s");
    impl_->settings.physicsStep = 1.0f / 120.0f;
  }
  impl_->settings.maxSubSteps = std::max(1, impl_->settings.maxSubSteps);
  impl_->world.setGravity(toBt(settings.gravity));
  btContactSolverInfo& info = impl_->world.getSolverInfo();
  info.m_numIterations = std::max(1, settings.solverIterations);
  info.m_splitImpulse = settings.splitImpulse ? 1 : 0;
  // This and the contact callback below are Bullet globals, shared by all worlds in the process:
  // the sleep time of the world constructed last applies to each of them.
  gDeactivationTime = std::max(0.0f, settings.sleepAfterSeconds);
  gContactAddedCallback = &applyPairMaterial;
}

PhysicsWorld::~PhysicsWorld() {
  for (auto& b : impl_->bodies)
    if (b) impl_->extract(*b);
}

const WorldSettings& PhysicsWorld::settings() const { return impl_->settings; }

// Non-positive values are ignored without a warning. Called from the substep callback, it leaves
// the running step's substep length alone, since step() has already copied it. Time left in the
// accumulator is kept and divided by the new length.
void PhysicsWorld::setPhysicsStep(float seconds) {
  if (seconds > 0.0f) impl_->settings.physicsStep = seconds;
}

// Returns a usable id at once, even during a step, though the body then joins the world only when
// the step ends. It is first built as a dynamic body with its real mass and then turned into the
// requested type by applyType, so all types share one path.
BodyId PhysicsWorld::addBody(const BodyDesc& d) {
  auto b = std::make_unique<Body>();
  b->id = static_cast<BodyId>(impl_->bodies.size() + 1);
  b->name = d.name;
  b->tag = d.tag;
  b->layer = std::clamp(d.layer, 0, 31);
  b->material = clampMaterial(d.material);
  b->pairs = &impl_->pairs;
  b->shape = makeBulletShape(d.shape);
  // Mass and inertia are kept even for static and kinematic bodies so they can turn dynamic.
  b->mass = std::max(d.mass, 1e-4f);
  btCollisionShape* shape = b->shape.root();
  if (d.localInertia) b->inertia = toBt(*d.localInertia);
  else shape->calculateLocalInertia(b->mass, b->inertia);
  btRigidBody::btRigidBodyConstructionInfo ci(b->mass, nullptr, shape, b->inertia);
  ci.m_startWorldTransform = toBt(d.position, glm::normalize(d.rotation));
  ci.m_friction = d.friction;
  ci.m_restitution = d.restitution;
  ci.m_rollingFriction = d.rollingFriction;
  ci.m_linearDamping = d.linearDamping;
  ci.m_angularDamping = d.angularDamping;
  auto body = std::make_unique<btRigidBody>(ci);
  // bodyOf reads this pointer back. It stays valid when the bodies vector grows, because each Body
  // has its own heap allocation.
  body->setUserPointer(b.get());
  body->setUserIndex(static_cast<int>(b->id));
  // Bullet calls the contact-added callback only for pairs where a body has this flag; without it
  // the pair materials would have no effect. applyType preserves it by clearing just the static
  // and kinematic bits.
  body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  body->setCcdMotionThreshold(d.ccdMotionThreshold);
  body->setCcdSweptSphereRadius(d.ccdSweptSphereRadius);
  b->object = std::move(body);
  b->type = BodyType::Dynamic;
  Body& ref = *b;
  impl_->bodies.push_back(std::move(b));
  impl_->applyType(ref, d.type);
  const BodyId id = ref.id;
  impl_->later([this, id] {
    if (Body* x = impl_->get(id)) impl_->insert(*x);
  });
  return id;
}

BodyId PhysicsWorld::addTrigger(const TriggerDesc& d) {
  auto b = std::make_unique<Body>();
  b->id = static_cast<BodyId>(impl_->bodies.size() + 1);
  b->name = d.name;
  b->tag = d.tag;
  b->layer = std::clamp(d.layer, 0, 31);
  b->trigger = true;
  b->type = BodyType::Static;
  b->shape = makeBulletShape(Shape::box(d.halfExtents));
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(b->shape.root());
  obj->setWorldTransform(toBt(d.position, glm::normalize(d.rotation)));
  obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  obj->setUserPointer(b.get());
  obj->setUserIndex(static_cast<int>(b->id));
  b->object = std::move(obj);
  const BodyId id = b->id;
  impl_->bodies.push_back(std::move(b));
  impl_->later([this, id] {
    if (Body* x = impl_->get(id)) impl_->insert(*x);
  });
  return id;
}

// The mark takes effect at once: exists, bodies, find, raycast and the trigger scan skip the body,
// while Bullet keeps simulating it until a running step ends. The mark also makes a second call
// harmless, as destruction is queued once.
void PhysicsWorld::removeBody(BodyId id) {
  Body* b = impl_->need(id, "removeBody");
  if (!b || b->pendingRemoval) return;
  b->pendingRemoval = true;
  impl_->later([this, id] { impl_->destroy(id); });
}

bool PhysicsWorld::exists(BodyId id) const {
  const Body* b = impl_->get(id);
  return b && !b->pendingRemoval;
}

bool PhysicsWorld::isTrigger(BodyId id) const {
  const Body* b = impl_->get(id);
  return b && b->trigger;
}

std::vector<BodyId> PhysicsWorld::bodies() const {
  std::vector<BodyId> out;
  for (const auto& b : impl_->bodies)
    if (b && !b->pendingRemoval) out.push_back(b->id);
  return out;
}

BodyId PhysicsWorld::find(const std::string& name) const {
  for (const auto& b : impl_->bodies)
    if (b && !b->pendingRemoval && b->name == name) return b->id;
  return kNoBody;
}

namespace {
// The getters return references, so an unknown id needs a string that outlives the call.
const std::string kEmpty;
}

const std::string& PhysicsWorld::name(BodyId id) const {
  const Body* b = impl_->need(id, "name");
  return b ? b->name : kEmpty;
}
const std::string& PhysicsWorld::tag(BodyId id) const {
  const Body* b = impl_->need(id, "tag");
  return b ? b->tag : kEmpty;
}
int PhysicsWorld::layer(BodyId id) const {
  const Body* b = impl_->need(id, "layer");
  return b ? b->layer : 0;
}
BodyType PhysicsWorld::type(BodyId id) const {
  const Body* b = impl_->need(id, "type");
  return b ? b->type : BodyType::Static;
}
// Reports 0 for static and kinematic bodies, although the mass they would have as dynamic ones is
// still stored.
float PhysicsWorld::mass(BodyId id) const {
  const Body* b = impl_->need(id, "mass");
  return b && b->type == BodyType::Dynamic ? b->mass : 0.0f;
}

void PhysicsWorld::setType(BodyId id, BodyType t) {
  Body* b = impl_->need(id, "setType");
  if (!b || b->trigger) return;
  impl_->later([this, id, t] {
    if (Body* x = impl_->get(id)) impl_->applyType(*x, t);
  });
}

glm::vec3 PhysicsWorld::position(BodyId id) const {
  const Body* b = impl_->need(id, "position");
  return b ? toGlm(b->object->getWorldTransform().getOrigin()) : glm::vec3(0.0f);
}

glm::quat PhysicsWorld::rotation(BodyId id) const {
  const Body* b = impl_->need(id, "rotation");
  return b ? toGlm(b->object->getWorldTransform().getRotation()) : glm::quat(1, 0, 0, 0);
}

namespace {
void place(btDiscreteDynamicsWorld& world, Body& b, const btTransform& t) {
  b.object->setWorldTransform(t);
  // A kinematic body keeps its old interpolation transform so Bullet derives its velocity.
  if (b.type != BodyType::Kinematic) b.object->setInterpolationWorldTransform(t);
  // Refreshes the broadphase bounds now, so that ray casts made before the next step find the body
  // in its new place.
  if (b.inWorld) world.updateSingleAabb(b.object.get());
  b.object->activate(true);
  b.placed = true;
}
}  // namespace

void PhysicsWorld::setPosition(BodyId id, glm::vec3 p) {
  Body* b = impl_->need(id, "setPosition");
  if (!b) return;
  btTransform t = b->object->getWorldTransform();
  t.setOrigin(toBt(p));
  place(impl_->world, *b, t);
}

void PhysicsWorld::setRotation(BodyId id, glm::quat q) {
  Body* b = impl_->need(id, "setRotation");
  if (!b) return;
  btTransform t = b->object->getWorldTransform();
  t.setRotation(toBt(glm::normalize(q)));
  place(impl_->world, *b, t);
  // The world-space inertia depends on the orientation, so it has to follow the new rotation.
  if (btRigidBody* r = b->rigid()) r->updateInertiaTensor();
}

glm::vec3 PhysicsWorld::velocity(BodyId id) const {
  const Body* b = impl_->need(id, "velocity");
  return b && b->rigid() ? toGlm(b->rigid()->getLinearVelocity()) : glm::vec3(0.0f);
}

glm::vec3 PhysicsWorld::angularVelocity(BodyId id) const {
  const Body* b = impl_->need(id, "angularVelocity");
  return b && b->rigid() ? toGlm(b->rigid()->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::setVelocity(BodyId id, glm::vec3 v) {
  btRigidBody* r = impl_->dynamic(id, "setVelocity");
  if (!r) return;
  r->setLinearVelocity(toBt(v));
  // A sleeping body is not integrated and lets idle() skip the substep, so without waking it the
  // new velocity would have no effect.
  r->activate(true);
}

void PhysicsWorld::setAngularVelocity(BodyId id, glm::vec3 w) {
  btRigidBody* r = impl_->dynamic(id, "setAngularVelocity");
  if (!r) return;
  r->setAngularVelocity(toBt(w));
  r->activate(true);
}

// Changes the body's own value only; a pair with an entry in the material table uses that entry
// instead.
void PhysicsWorld::setFriction(BodyId id, float friction) {
  if (Body* b = impl_->need(id, "setFriction")) b->object->setFriction(friction);
}

void PhysicsWorld::setRestitution(BodyId id, float restitution) {
  if (Body* b = impl_->need(id, "setRestitution")) b->object->setRestitution(restitution);
}

void PhysicsWorld::setLocalInertia(BodyId id, glm::vec3 inertia) {
  Body* b = impl_->need(id, "setLocalInertia");
  if (!b || b->trigger) return;
  // Stored for static and kinematic bodies too; applyType hands it to Bullet when they turn
  // dynamic.
  b->inertia = toBt(inertia);
  if (b->type != BodyType::Dynamic) return;
  b->rigid()->setMassProps(b->mass, b->inertia);
  b->rigid()->updateInertiaTensor();
}

void PhysicsWorld::wake(BodyId id) {
  Body* b = impl_->need(id, "wake");
  if (b && b->type == BodyType::Dynamic) b->object->activate(true);
}

void PhysicsWorld::sleep(BodyId id) {
  btRigidBody* r = impl_->dynamic(id, "sleep");
  if (!r) return;
  r->setLinearVelocity(btVector3(0, 0, 0));
  r->setAngularVelocity(btVector3(0, 0, 0));
  r->setActivationState(ISLAND_SLEEPING);
  // Forces one fresh trigger test; otherwise the sleeping body would reuse the result of the last
  // scan.
  if (Body* b = impl_->get(id)) b->placed = true;
}

bool PhysicsWorld::isSleeping(BodyId id) const {
  const Body* b = impl_->need(id, "isSleeping");
  return b && b->object->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::addImpulse(BodyId id, glm::vec3 impulse) {
  btRigidBody* r = impl_->dynamic(id, "addImpulse");
  if (!r) return;
  r->applyCentralImpulse(toBt(impulse));
  r->activate(true);
}

// Pushes a dynamic body away from a centre through its centre of mass, so it gains no spin.
// Strength falls linearly to nothing at the radius: force 100, radius 4 and distance 1 give 75 as
// an impulse, or 75 / 120 = 0.625 in Force mode with a 1/120 step. A radius of zero or less means
// no limit and no falloff.
void PhysicsWorld::addExplosionForce(BodyId id, float force, glm::vec3 centre, float radius,
                                     float upwardsModifier, ForceMode mode) {
  btRigidBody* r = impl_->dynamic(id, "addExplosionForce");
  if (!r) return;
  const glm::vec3 pos = position(id);
  const float dist = glm::length(pos - centre);
  float scale = 1.0f;
  if (radius > 0.0f) {
    if (dist >= radius) return;
    scale = 1.0f - dist / radius;
  }
  // Only the direction uses the lowered centre; the falloff above uses the real one. A body one
  // unit to the side with a modifier of 2 is pushed along (1, 2, 0), mostly upwards.
  const glm::vec3 away = pos - (centre - glm::vec3(0.0f, upwardsModifier, 0.0f));
  const float len = glm::length(away);
  // A body exactly at the lowered centre has no direction of its own and is sent straight up.
  const glm::vec3 dir = len > 1e-6f ? away / len : glm::vec3(0.0f, 1.0f, 0.0f);
  const float amount = force * scale * (mode == ForceMode::Force ? impl_->settings.physicsStep : 1.0f);
  addImpulse(id, dir * amount);
}

void PhysicsWorld::setPairMaterial(int a, int b, const PairMaterial& values) {
  a = clampMaterial(a);
  b = clampMaterial(b);
  impl_->pairs[a * kMaxMaterials + b] = values;
  impl_->pairs[b * kMaxMaterials + a] = values;
}

void PhysicsWorld::setSubstepCallback(SubstepCallback callback) {
  impl_->substepCallback = std::move(callback);
}

std::uint64_t PhysicsWorld::simulatedSubsteps() const { return impl_->simulated; }

// Returns the number of substeps run, idle ones included. Negative frame time counts as zero, and
// a fraction of a substep stays in the accumulator for the next call.
int PhysicsWorld::step(float frameDt) {
  if (impl_->stepping) {
    log::warn("physics: step called while stepping; ignored");
    return 0;
  }
  const float h = impl_->settings.physicsStep;
  impl_->accumulator += std::max(frameDt, 0.0f);
  // A hair of slack so a 1/60 frame makes exactly two 1/120 substeps despite rounding.
  int due = static_cast<int>(std::floor(impl_->accumulator / h + 1e-3f));
  // The full count is subtracted before the cap is applied, so a long stall is not caught up
  // later: with 60 substeps due and a cap of 10, the other 50 are gone. The lower bound of zero
  // absorbs a slightly negative remainder caused by the slack.
  impl_->accumulator = std::max(0.0f, impl_->accumulator - static_cast<float>(due) * h);
  due = std::min(due, impl_->settings.maxSubSteps);  // time beyond the cap is dropped
  impl_->stepping = true;
  for (int i = 0; i < due; ++i) {
    if (impl_->substepCallback) impl_->substepCallback(*this, h);
    impl_->snapshotVelocities();
    if (!impl_->idle()) {
      // Zero for the maximum substeps makes Bullet advance once by exactly h, without its own time
      // accumulator, so this loop alone decides the pace.
      impl_->world.stepSimulation(h, 0, h);
      ++impl_->simulated;
    }
    impl_->scanContacts();
  }
  // Cleared before the deferred operations run, so that later() executes anything they request
  // directly instead of queueing it again.
  impl_->stepping = false;
  impl_->events.insert(impl_->events.end(), impl_->collecting.begin(), impl_->collecting.end());
  impl_->collecting.clear();
  auto ops = std::move(impl_->deferred);
  impl_->deferred.clear();
  for (auto& op : ops) op();
  return due;
}

// Hands over everything published since the last call and leaves the queue empty. Events pile up
// over several steps if nobody drains them, and a call from the substep callback does not see
// those of the running step.
std::vector<Event> PhysicsWorld::drainEvents() {
  std::vector<Event> out;
  out.swap(impl_->events);
  return out;
}

std::optional<RayHit> PhysicsWorld::raycast(glm::vec3 from, glm::vec3 to, const RayQuery& q) const {
  FilteredRay ray(toBt(from), toBt(to));
  ray.mask = q.layerMask;
  ray.triggers = q.includeTriggers;
  impl_->world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
  if (!ray.hasHit() || !ray.m_collisionObject) return std::nullopt;
  RayHit hit;
  hit.body = bodyOf(ray.m_collisionObject)->id;
  hit.point = toGlm(ray.m_hitPointWorld);
  hit.normal = toGlm(ray.m_hitNormalWorld.normalized());
  // The hit fraction runs from 0 to 1 along the segment: 0.25 of a ray 10 long is a distance of
  // 2.5.
  hit.distance = ray.m_closestHitFraction * glm::length(to - from);
  return hit;
}

std::optional<RayHit> PhysicsWorld::raycastBody(BodyId id, glm::vec3 from, glm::vec3 to) const {
  const Body* b = impl_->need(id, "raycastBody");
  // A body added during the current step is not in the world yet and cannot be hit.
  if (!b || !b->inWorld) return std::nullopt;
  FilteredRay ray(toBt(from), toBt(to));
  ray.only = b->object.get();
  impl_->world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
  if (!ray.hasHit()) return std::nullopt;
  RayHit hit;
  hit.body = id;
  hit.point = toGlm(ray.m_hitPointWorld);
  hit.normal = toGlm(ray.m_hitNormalWorld.normalized());
  hit.distance = ray.m_closestHitFraction * glm::length(to - from);
  return hit;
}

// Reports the last scan, not the present poses: a body moved since then appears or disappears
// after the next substep.
std::vector<BodyId> PhysicsWorld::overlapping(BodyId trigger) const {
  std::vector<BodyId> out;
  for (std::uint64_t k : impl_->overlaps)
    if (static_cast<BodyId>(k >> 32) == trigger) out.push_back(static_cast<BodyId>(k & 0xffffffffu));
  return out;
}

}  // namespace eng::phys
