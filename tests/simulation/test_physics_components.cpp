// The physics components in a small scene: events reach every component on both objects after
// the step, transforms and bodies follow each other, ray casts, and a frozen clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/simulation/Collider.h"
#include "engine/simulation/PhysicsScene.h"
#include "engine/simulation/Rigidbody.h"

using namespace eng;

namespace {

// Writes down every physics call-back it hears, with the other object's name.
struct Recorder : Component {
  ZK_COMPONENT(Recorder)
 public:
  // Must be set before the first call-back, because note() writes through it unchecked; listen()
  // does so as soon as it adds the component.
  std::vector<std::string>* log = nullptr;
  int fixedUpdates = 0;
  void FixedUpdate() override { ++fixedUpdates; }
  void OnTriggerEnter(Collider* c) override { note("enter ", c->gameObject()->name); }
  void OnTriggerExit(Collider* c) override { note("exit ", c->gameObject()->name); }
  void OnCollisionEnter(const Collision& c) override { note("hit ", c.gameObject->name); }
  // Builds lines such as "Volume enter Ball": the listener first, then the event, then the other
  // object. The event text brings its own trailing space.
  void note(const std::string& what, const std::string& other) {
    log->push_back(gameObject()->name + " " + what + other);
  }
};

class PhysicsComponents : public ::testing::Test {
 protected:
  void SetUp() override {
    World::reset();
    PhysicsScene::create();
    World::createScene("test");
  }
  // The world goes first, so that colliders and bodies are removed while the physics scene they
  // belong to still exists.
  void TearDown() override {
    World::reset();
    PhysicsScene::destroy();
  }
  // Size and trigger flag are set after the component is added, so rebuild() is needed to make the
  // body again from them. The size is the full extent, not half: a height of 2 centred on y -1 has
  // its top at 0.
  GameObject* box(const std::string& name, glm::vec3 pos, glm::vec3 size, bool trigger = false) {
    GameObject* g = GameObject::Create(name);
    g->transform().setPosition(pos);
    auto* b = g->AddComponent<BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    b->rebuild();
    listen(g);
    return g;
  }
  // The radius of 1 enters the expected heights below: a ball resting on a surface has its centre
  // 1 above it.
  GameObject* ball(glm::vec3 pos) {
    GameObject* g = GameObject::Create("Ball");
    g->transform().setPosition(pos);
    g->AddComponent<SphereCollider>()->radius = 1.0f;
    g->AddComponent<Rigidbody>()->mass = 7.0f;
    listen(g);
    return g;
  }
  void listen(GameObject* g) { g->AddComponent<Recorder>()->log = &events; }
  // Frames of 1/60 s, each one step as the game loop runs it (Start comes from World::update).
  void frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) {
      World::update();
      PhysicsScene::instance()->step(dt);
    }
  }
  bool heard(const std::string& line) const {
    return std::find(events.begin(), events.end(), line) != events.end();
  }
  std::vector<std::string> events;
};

TEST_F(PhysicsComponents, ATriggerCrossingReachesBothObjectsAfterTheStep) {
  box("Volume", {0, 0, 0}, {4, 1, 4}, true);
  GameObject* b = ball({0, 3, 0});
  frames(1);
  // The ball's lowest point starts at y 2 and the volume's top is at 0.5, so one frame is too
  // short for an event.
  EXPECT_TRUE(events.empty());
  frames(30);  // falls through the volume: nothing below it
  EXPECT_TRUE(heard("Volume enter Ball"));
  EXPECT_TRUE(heard("Ball enter Volume"));
  EXPECT_TRUE(heard("Volume exit Ball"));
  EXPECT_TRUE(heard("Ball exit Volume"));
  // The volume's underside is at y -0.5, so a ball of radius 1 has left it once its centre is
  // below -1.5. This confirms that the exit event belongs to a real passage.
  EXPECT_LT(b->transform().position().y, -1.5f);
}

TEST_F(PhysicsComponents, AContactIsOneCollisionOnEachSideAndTheBallRestsOnTheFloor) {
  box("Floor", {0, -1, 0}, {10, 2, 10});
  GameObject* b = ball({0, 2, 0});
  frames(120);
  // Exactly one line per side after 120 frames: a contact that lasts must not be reported again at
  // later steps.
  EXPECT_EQ(std::count(events.begin(), events.end(), "Ball hit Floor"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "Floor hit Ball"), 1);
  // The transform follows the body, which rests on the floor's top at y 0.
  EXPECT_NEAR(b->transform().position().y, 1.0f, 0.05f);
  EXPECT_NEAR(b->GetComponent<Rigidbody>()->position().y, b->transform().position().y, 1e-5f);
}

TEST_F(PhysicsComponents, AStaticColliderFollowsItsTransformAndRaysFindIt) {
  GameObject* wall = box("Wall", {0, 0, 10}, {4, 4, 1});
  wall->layer = 8;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Physics::kAllLayers, hit));
  // The wall is 1 thick and centred on z 10, so the ray meets its near face at 9.5; after the move
  // to 20 it is 19.5.
  EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f);
  EXPECT_EQ(hit.collider->gameObject(), wall);
  wall->transform().setPosition({0, 0, 20});
  // The frame lets the static body take over the position that was set on the transform.
  frames(1);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Physics::kAllLayers, hit));
  EXPECT_NEAR(hit.point.z, 19.5f, 1e-3f);
  // The layer comes from the object when the body is made; a mask without it misses.
  wall->GetComponent<BoxCollider>()->rebuild();
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, 1 << 9, hit));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, 1 << 8, hit));
  // The mask matches now, but a ray of length 15 ends before the face at 19.5.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 15, 1 << 8, hit));
}

TEST_F(PhysicsComponents, TriggersNeverBlockWorldRaysButAnswerRaysAgainstThemselves) {
  GameObject* volume = box("Volume", {0, -0.5f, 0}, {4, 0.2f, 4}, true);
  box("Floor", {0, -5, 0}, {10, 2, 10});
  RaycastHit hit;
  // The ray down from y 5 crosses the trigger at -0.4 before it reaches the floor's top at -4, so
  // naming the floor shows that the trigger was passed over.
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 100, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "Floor");
  ASSERT_TRUE(volume->GetComponent<BoxCollider>()->Raycast({0, 5, 0}, {0, -1, 0}, 100, hit));
  EXPECT_NEAR(hit.point.y, -0.4f, 1e-3f);
  // The volume reaches 2 to either side of x 0, so a ray at x 9 goes past it. The floor does not
  // count, because this call tests the one collider.
  EXPECT_FALSE(volume->GetComponent<BoxCollider>()->Raycast({9, 5, 0}, {0, -1, 0}, 100, hit));
}

TEST_F(PhysicsComponents, FixedUpdateRunsOncePerSubstepAndAFrozenClockMovesNothing) {
  GameObject* b = ball({0, 10, 0});
  // One ordinary frame first, so that the count and position taken next come from an object that
  // has started and is already falling.
  frames(1);
  auto* rec = b->GetComponent<Recorder>();
  const int before = rec->fixedUpdates;
  const glm::vec3 pos = b->transform().position();
  frames(10, 0.0f);  // time scale 0: a frame time of 0
  EXPECT_EQ(rec->fixedUpdates, before);
  // An exact comparison is right here: with no time passing, nothing may be computed anew, not
  // even with a tiny rounding difference.
  EXPECT_EQ(b->transform().position(), pos);
  frames(1);  // 1/60 s is two 1/120 s substeps
  EXPECT_EQ(rec->fixedUpdates, before + 2);
  EXPECT_LT(b->transform().position().y, pos.y);
}

TEST_F(PhysicsComponents, SettingTheBodyMovesTheTransformAndAClonedBodyIsItsOwn) {
  GameObject* b = ball({0, 0, 0});
  auto* rb = b->GetComponent<Rigidbody>();
  rb->setPosition({3, 4, 5});
  rb->setVelocity({0, 0, 10});
  // No frame has run since setPosition(), so the body has to pass its position to the transform at
  // once.
  EXPECT_EQ(b->transform().position(), glm::vec3(3, 4, 5));
  GameObject* copy = GameObject::Instantiate(*b);
  auto* rb2 = copy->GetComponent<Rigidbody>();
  ASSERT_NE(copy->GetComponent<SphereCollider>()->body(), b->GetComponent<SphereCollider>()->body());
  // The clone starts at rest although the original was given a speed of 10: motion belongs to the
  // body and is not copied.
  EXPECT_EQ(rb2->velocity(), glm::vec3(0.0f));
  // Making the original kinematic holds it in place while the clone falls from y 4. If they shared
  // a body, both would fall or both would stay.
  rb->setKinematic(true);
  frames(10);
  EXPECT_EQ(b->transform().position(), glm::vec3(3, 4, 5));
  EXPECT_LT(copy->transform().position().y, 4.0f);
}

}  // namespace
