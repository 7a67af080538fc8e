// PhysicsBench: a pocket throw into the full rack (one iteration = 300 frames of 1/60 s, two
// substeps each) through our adapter, against a bare Bullet world with the same bodies and settings.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "alley/AlleyBuilder.h"
#include "engine/physics/BulletShapes.h"

using namespace eng::phys;
using namespace alley;

namespace {

// Times the same ball throw in two worlds: BareWorld drives Bullet directly, AdapterWorld goes
// through PhysicsWorld. Both are built from the shared tuning(), launch the ball with the same
// position and velocity, and install a substep hook that wakes the ball and pins and holds the
// ball down. throwIntoRack builds a fresh world for each iteration outside the timed part, then
// calls frame() kFrames times. A change to the launch or the hook in one world must be made in the
// other too, or the timings stop being comparable.
constexpr int kFrames = 300;
constexpr float kFrameDt = 1.0f / 60.0f;
const glm::vec3 kLaunchPos{0.9f, 1.0f, 0.0f};
const glm::vec3 kLaunchVel{0.0f, 0.0f, 62.0f};

// Loaded once, on the first call, with the console level set beforehand so that lines below
// Warning stay out of the benchmark's output.
const AlleyTuning& tuning() {
  static const AlleyTuning t = [] {
    eng::log::setConsoleLevel(eng::LogLevel::Warning);
    return loadAlleyTuning();
  }();
  return t;
}

// The same bodies as the alley builder makes, straight into Bullet, stepped the usual way.
struct BareWorld {
  // Member order matters: world is given pointers to the four members above it. Destruction runs
  // in reverse, so the objects go before the shapes they point to, and world goes before its
  // solver, broadphase and dispatcher.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<OwnedShape> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<btRigidBody*> dynamic;
  btRigidBody* ball = nullptr;

  explicit BareWorld(const AlleyTuning& t) {
    const WorldSettings s = t.worldSettings();
    world.setGravity(toBt(s.gravity));
    world.getSolverInfo().m_numIterations = s.solverIterations;
    world.getSolverInfo().m_splitImpulse = 1;
    const AlleyLayout layout = alleyLayout(t);
    for (std::size_t i = 0; i < layout.solids.size(); ++i) {
      const BodyDesc& d = layout.solids[i];
      shapes.push_back(makeBulletShape(d.shape));
      const bool dyn = d.type == BodyType::Dynamic;
      btVector3 inertia(0, 0, 0);
      if (dyn) {
        // An inertia given by the layout wins; otherwise Bullet works it out from shape and mass.
        if (d.localInertia) inertia = toBt(*d.localInertia);
        else shapes.back().root()->calculateLocalInertia(d.mass, inertia);
      }
      // Mass 0 is how Bullet marks a body as immovable, so bodies that are not dynamic get it
      // whatever their description says.
      btRigidBody::btRigidBodyConstructionInfo ci(dyn ? d.mass : 0.0f, nullptr, shapes.back().root(), inertia);
      ci.m_startWorldTransform = toBt(d.position, d.rotation);
      ci.m_friction = d.friction;
      ci.m_restitution = d.restitution;
      ci.m_rollingFriction = d.rollingFriction;
      ci.m_linearDamping = d.linearDamping;
      ci.m_angularDamping = d.angularDamping;
      auto body = std::make_unique<btRigidBody>(ci);
      body->setCcdMotionThreshold(d.ccdMotionThreshold);
      body->setCcdSweptSphereRadius(d.ccdSweptSphereRadius);
      world.addRigidBody(body.get());
      if (dyn) dynamic.push_back(body.get());
      // layout.ball is an index into solids; the launch below and preTick both dereference the
      // pointer found here.
      if (i == layout.ball) ball = body.get();
      objects.push_back(std::move(body));
    }
    for (const TriggerDesc& d : layout.triggers) {
      shapes.push_back(makeBulletShape(Shape::box(d.halfExtents)));
      auto obj = std::make_unique<btCollisionObject>();
      obj->setCollisionShape(shapes.back().root());
      obj->setWorldTransform(toBt(d.position, d.rotation));
      obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      // The XOR takes the static bit out of the mask, so triggers are not paired with the fixed
      // parts of the alley.
      world.addCollisionObject(obj.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
      objects.push_back(std::move(obj));
    }
    // The final true asks for the call before each substep rather than after it; this is stored as
    // the world's user info, where preTick finds it.
    world.setInternalTickCallback(&BareWorld::preTick, this, true);
    btTransform tr = ball->getWorldTransform();
    tr.setOrigin(toBt(kLaunchPos));
    ball->setWorldTransform(tr);
    ball->setLinearVelocity(toBt(kLaunchVel));
  }

  static void preTick(btDynamicsWorld* w, btScalar) {
    auto* self = static_cast<BareWorld*>(w->getWorldUserInfo());
    // Bodies that fell asleep would make later frames cheaper, so all are kept active.
    for (btRigidBody* b : self->dynamic) b->activate(true);
    btTransform tr = self->ball->getWorldTransform();
    // Before z = 108 the ball may not rise above y = 1: at z = 50 a height of 1.3 is set back to
    // 1.0, with its velocity left alone.
    if (tr.getOrigin().y() > 1.0f && tr.getOrigin().z() < 108.0f) {
      tr.getOrigin().setY(1.0f);
      self->ball->setWorldTransform(tr);
    }
  }

  void frame() { world.stepSimulation(kFrameDt, 10, tuning().physicsStep); }

  ~BareWorld() {
    // The world holds raw pointers, so the objects are taken out before their owners free them.
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }
};

struct AdapterWorld {
  PhysicsWorld world{tuning().worldSettings()};
  // Initialised after world, which buildAlley fills.
  AlleyIds ids = buildAlley(world, tuning());
  std::size_t events = 0;

  explicit AdapterWorld(const AlleyTuning&) {
    world.setSubstepCallback([this](PhysicsWorld& w, float) {
      w.wake(ids.ball);
      for (BodyId pin : ids.pins) w.wake(pin);
      glm::vec3 p = w.position(ids.ball);
      if (p.y > 1.0f && p.z < 108.0f) {
        p.y = 1.0f;
        w.setPosition(ids.ball, p);
      }
    });
    world.setPosition(ids.ball, kLaunchPos);
    world.setVelocity(ids.ball, kLaunchVel);
  }

  void frame() {
    world.step(kFrameDt);
    // Draining is done inside the timed frame, so its cost counts towards the adapter.
    events += world.drainEvents().size();
  }
};

// World must be constructible from an AlleyTuning and have a frame() method.
template <class World>
void throwIntoRack(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<World>(tuning());
    state.ResumeTiming();
    for (int f = 0; f < kFrames; ++f) w->frame();
    state.PauseTiming();
    // Destroyed by hand while the clock is paused; left to the end of the scope, teardown would be
    // timed.
    w.reset();
    state.ResumeTiming();
  }
  // A total, not a rate: 10 iterations report 3000 frames.
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrames);
}

void BM_BareBullet(benchmark::State& state) { throwIntoRack<BareWorld>(state); }

void BM_Adapter(benchmark::State& state) { throwIntoRack<AdapterWorld>(state); }

}  // namespace

BENCHMARK(BM_BareBullet)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Adapter)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
