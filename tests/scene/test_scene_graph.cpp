// Scene objects: life-cycle call-backs, activation, paths, transforms, cloning, destruction.
#include <glm/gtc/epsilon.hpp>

#include "SceneFixture.h"
#include "engine/scene/GameObject.h"

using namespace eng;
using Calls = std::vector<std::string>;

// Builds objects in code, steps frames and checks which call-backs ran, in what order, and where
// objects ended up. Creating, activating, reparenting and destroying take effect on the object at
// once, with two exceptions: Start waits for the first update of an active component, and
// OnDestroy waits for the end of the frame. Most tests clear the call list just before the step
// they examine, so that the comparison holds that step alone.
TEST_F(SceneTest, LifeCycleOrderAndActivation) {
  GameObject* a = GameObject::Create("A");
  a->AddComponent<Probe>();
  // Awake and OnEnable run inside AddComponent, before it returns.
  EXPECT_EQ(calls(), (Calls{"p.Awake", "p.OnEnable"}));
  frame();
  frame();
  EXPECT_EQ(calls(), (Calls{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.Update"}));
  calls().clear();
  a->SetActive(false);
  frame();
  // OnDisable came from SetActive itself; the frame added no Update.
  EXPECT_EQ(calls(), (Calls{"p.OnDisable"}));
  calls().clear();
  a->SetActive(true);
  EXPECT_EQ(calls(), (Calls{"p.OnEnable"}));  // Awake runs once only
}

TEST_F(SceneTest, InactiveParentHidesChildrenAndAwakeWaitsForActivation) {
  GameObject* parent = GameObject::Create("Parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("Child", &parent->transform());
  // The label is set after AddComponent has returned and still shows in "c.Awake", because Awake
  // waits for the parent to become active.
  child->AddComponent<Probe>()->label = "c";
  EXPECT_TRUE(calls().empty());
  // The child's own switch is on; it is the parent that keeps it inactive.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(calls(), (Calls{"c.Awake", "c.OnEnable"}));
}

TEST_F(SceneTest, FindByPathIncludesInactiveObjects) {
  GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
  GameObject* a = GameObject::Create("A", &canvas->transform(), true);
  GameObject* menu = GameObject::Create("MainMenu", &a->transform(), true);
  menu->SetActive(false);
  // Each name in the path is matched against the children of the one before, and the inactive menu
  // is still found.
  EXPECT_EQ(GameObject::Find("Canvas/A/MainMenu"), menu);
  EXPECT_EQ(GameObject::Find("Canvas/A"), a);
  EXPECT_EQ(GameObject::Find("Canvas/B"), nullptr);
  EXPECT_EQ(menu->path(), "Canvas/A/MainMenu");
}

TEST_F(SceneTest, ReparentingKeepsOrDropsTheWorldPose) {
  GameObject* p = GameObject::Create("P");
  p->transform().localPosition = {10, 0, 0};
  p->transform().setLocalEulerAngles({0, 90, 0});
  GameObject* c = GameObject::Create("C");
  c->transform().localPosition = {1, 2, 3};
  // Keeping the world pose means that a new local position is worked out against the moved and
  // turned parent.
  c->transform().setParent(&p->transform(), true);
  EXPECT_TRUE(glm::all(glm::epsilonEqual(c->transform().position(), glm::vec3(1, 2, 3), 1e-4f)));
  GameObject* d = GameObject::Create("D");
  d->transform().localPosition = {1, 0, 0};
  // Dropping it keeps the local values, which are now read relative to the parent.
  d->transform().setParent(&p->transform(), false);
  // (1,0,0) turned 90 degrees about y points along -z.
  EXPECT_TRUE(glm::all(glm::epsilonEqual(d->transform().position(), glm::vec3(10, 0, -1), 1e-4f)));
}

TEST_F(SceneTest, EulerAnglesRoundTrip) {
  const glm::vec3 cases[] = {{0, 296, 0}, {30, 45, 60}, {350, 10, 5}, {0, 0, 90}};
  for (const auto& e : cases) {
    // Different angles can describe the same rotation, so the test turns a vector by both and
    // compares the results, not the angles.
    const glm::vec3 back = Transform::toEuler(Transform::fromEuler(e));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(
        Transform::fromEuler(back) * glm::vec3(1, 2, 3), Transform::fromEuler(e) * glm::vec3(1, 2, 3), 1e-3f)))
        << e.x << "," << e.y << "," << e.z;
  }
  // The angle comes back as 296 and not as the equal -64, so code that compares angles can rely on
  // the positive form.
  EXPECT_NEAR(Transform::toEuler(Transform::fromEuler({0, 296, 0})).y, 296.0f, 1e-3f);
}

TEST_F(SceneTest, InstantiateClonesChildrenAndComponents) {
  GameObject* tmpl = GameObject::Create("PinPrefab");
  tmpl->tag = "pinTag";
  tmpl->AddComponent<Probe>()->label = "t";
  GameObject::Create("topPoint", &tmpl->transform())->transform().localPosition = {0, 3, 0};
  GameObject* parent = GameObject::Create("PinsParent");
  // Drops the template's own Awake and OnEnable.
  calls().clear();
  GameObject* copy = GameObject::Instantiate(*tmpl, &parent->transform());
  // Renamed so that the path below finds the copy and can't match the template.
  copy->name = "3";
  // The clone already bears the label "t" when Awake runs, so fields are copied before the
  // call-backs. There is one pair of calls because only the root carries a Probe.
  EXPECT_EQ(calls(), (Calls{"t.Awake", "t.OnEnable"}));
  EXPECT_EQ(copy->tag, "pinTag");
  ASSERT_NE(GameObject::Find("PinsParent/3/topPoint"), nullptr);
  EXPECT_FLOAT_EQ(GameObject::Find("PinsParent/3/topPoint")->transform().localPosition.y, 3.0f);
}

TEST_F(SceneTest, DestroyHappensAtTheEndOfTheFrameAndStopsTimers) {
  GameObject* a = GameObject::Create("A");
  auto* p = a->AddComponent<Probe>();
  int fired = 0;
  // Due after 0.1 seconds, about six frames, so the single frame below does not reach it.
  p->Invoke("Later", 0.1, [&] { ++fired; });
  frame();
  calls().clear();
  GameObject::Destroy(a);
  // The object can't be found from now on, although it is not destroyed until the frame ends.
  EXPECT_EQ(GameObject::Find("A"), nullptr);
  EXPECT_EQ(calls(), (Calls{"p.OnDisable"}));
  frame();
  EXPECT_EQ(calls(), (Calls{"p.OnDisable", "p.OnDestroy"}));
  // Twenty frames are a third of a second, well past the time the timer was due.
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_EQ(fired, 0);
}

namespace {
// Runs a call-back from its Update, to change the scene in the middle of a pass.
class OnUpdate : public Component {
  ZK_COMPONENT(OnUpdate)
 public:
  std::function<void()> run;
  void Update() override {
    if (run) run();
  }
};
}  // namespace

// The passes keep the list of live components between frames: every change to which objects
// are active, where they hang or what they carry must reach the next pass, or this one.
TEST_F(SceneTest, UpdatePassesFollowEveryChangeToTheScene) {
  // Created before B, so its Update comes first in a pass and can change B before B's turn.
  GameObject* a = GameObject::Create("A");
  auto* hook = a->AddComponent<OnUpdate>();
  GameObject* b = GameObject::Create("B");
  b->AddComponent<Probe>()->label = "b";
  // An inactive parent, used further down to take B out of the pass without touching its own
  // switch.
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->SetActive(false);
  frame();
  calls().clear();

  hook->run = [&] { b->SetActive(false); };  // before B's turn in the same pass
  frame();
  // No "b.Update": the pass must notice the change even though B was live when it began.
  EXPECT_EQ(calls(), (Calls{"b.OnDisable"}));
  // Otherwise the hook would switch B off again in the next frame.
  hook->run = nullptr;
  b->SetActive(true);
  calls().clear();
  frame();
  EXPECT_EQ(calls(), (Calls{"b.Update"}));

  calls().clear();
  // B is still switched on itself; hanging it under an inactive parent disables it.
  b->transform().setParent(&hidden->transform(), false);
  frame();
  EXPECT_EQ(calls(), (Calls{"b.OnDisable"}));
  b->transform().setParent(nullptr, false);
  frame();
  // Back at the root it is enabled and updated again, without a second Start.
  EXPECT_EQ(calls(), (Calls{"b.OnDisable", "b.OnEnable", "b.Update"}));

  a->AddComponent<Probe>()->label = "a";
  b->GetComponent<Probe>()->setEnabled(false);
  // Clears the lines written while A's Probe was added and B's was disabled, leaving what the next
  // pass does.
  calls().clear();
  frame();
  // The new component gets Start and Update in the same pass, and the disabled one gets neither
  // although its object is active.
  EXPECT_EQ(calls(), (Calls{"a.Start", "a.Update"}));
}
