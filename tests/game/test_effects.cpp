// The game's effects in the real scene, headless: the result banner's burst cheers good
// throws only, the menu sparkle, the game-over confetti and the blinking "THINKING..." line
// keep moving while the game is paused (the confetti behind the game-over screen's title and
// buttons), and the touch trail follows the held finger and fades.
#include <glm/geometric.hpp>

#include "Scripts/play/TermScript.h"
#include "Scripts/decor/UIBlinkingText.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/ui/CanvasGroup.h"
#include "game/GameFixture.h"

using namespace eng;

namespace {

class EffectsTest : public GameTest {
 protected:
  // The main menu, then onto the lane's screen as a game start leaves it.
  MainScript* toLane() {
    MainScript* m = startToMenu();
    m->SwitchScreen(Parda::InGame);
    settle(m);
    return m;
  }
  static ParticleEmitter* emitterAt(const std::string& path) {
    GameObject* g = GameObject::Find(path);
    return g ? g->GetComponent<ParticleEmitter>() : nullptr;
  }
  void frameWith(const std::function<void()>& input) {
    InputFeed::beginFrame();
    input();
    zk::GameLoop::frame(zk::kHeadlessFrame);
  }
};

float distanceToSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
  const glm::vec3 ab = b - a;
  const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}

}  // namespace

TEST_F(EffectsTest, TheBannerBurstCheersGoodThrowsOnly) {
  toLane();
  auto* banner = GameObject::Find("Canvas/A/InGame/TermDisplayParent/TermDisplay")->GetComponent<TermScript>();
  ASSERT_NE(banner->particleObjSystem, nullptr);
  ParticleSystem& burst = banner->particleObjSystem->system;
  const std::vector<std::pair<TERM, bool>> cases{{TERM::GUTTERBALL, false}, {TERM::SPARE, true},  {TERM::STRIKE, true},
                                                 {TERM::DOUBLE, true},      {TERM::TURKEY, true}, {TERM::BAGGER, true},
                                                 {TERM::NONE, false}};
  for (const auto& [term, cheers] : cases) {
    burst.stop();
    burst.clear();
    banner->Show(term, "");
    EXPECT_EQ(burst.isAlive(), cheers) << termName(term);
  }
  // The burst flies out from the banner and is gone before the next throw's banner.
  burst.stop();
  burst.clear();
  banner->Show(TERM::STRIKE, "");
  runFor(0.5);
  EXPECT_FALSE(burst.particles().empty());
  runFor(3.0);
  EXPECT_FALSE(burst.isAlive());
}

TEST_F(EffectsTest, SparkleConfettiAndBlinkingKeepMovingWhilePaused) {
  MainScript* m = toLane();
  // The computer's "THINKING..." line blinks on with the clock stopped.
  m->ShowBottomBlinkingText("THINKING...");
  Time::timeScale = 0.0f;
  auto* group = GameObject::Find("Canvas/A/InGame/BottomBlinkingText")->GetComponent<CanvasGroup>();
  float low = 1.0f, high = 0.0f;
  for (int f = 0; f < 30; ++f) {
    zk::headlessFrame();
    EXPECT_NEAR(group->alpha, UIBlinkingText::AlphaAt(Time::realtimeSinceStartup), 1e-5f);
    low = std::min(low, group->alpha);
    high = std::max(high, group->alpha);
  }
  EXPECT_LT(low, 0.55f);
  EXPECT_GT(high, 0.95f);
  Time::timeScale = 1.0f;

  m->PauseGameFunction();
  ASSERT_EQ(Time::timeScale, 0.0f);
  // The game clock stands still from here: everything below runs on real time.
  runFor(1.0);
  const auto keepsMoving = [&](const char* path) {
    ParticleEmitter* e = emitterAt(path);
    ASSERT_TRUE(e && e->isActiveAndEnabled()) << path;
    ASSERT_FALSE(e->system.particles().empty()) << path;
    const Particle first = e->system.particles().front();
    runFor(0.1);
    const Particle& later = e->system.particles().front();
    EXPECT_GT(later.age, first.age) << path;
    EXPECT_NE(later.position, first.position) << path;
  };
  keepsMoving("CameraUI/menuParticle");

  // The game-over screen comes up with the clock still stopped, as the end of a game leaves it.
  m->gmOverParticlesParent->SetActive(true);
  m->SwitchScreen(Parda::GameOver);
  runFor(1.0);
  keepsMoving("Canvas/A/GameOver/ParticlesParent/Confetti");
  // The UI draws in the order of the scene: the confetti comes first on its screen, so the
  // title, the result panels and the buttons all stand in front of it.
  const Transform& screen = GameObject::Find("Canvas/A/GameOver")->transform();
  EXPECT_EQ(m->gmOverParticlesParent->transform().parent(), &screen);
  EXPECT_EQ(m->gmOverParticlesParent->transform().siblingIndex(), 0);
}

TEST(BlinkingText, AlphaRunsFromHalfToFullAndBackTwiceASecond) {
  const std::vector<std::pair<double, float>> cases{{0.0, 0.5f},   {0.125, 0.75f}, {0.25, 1.0f},
                                                    {0.5, 0.5f},   {0.75, 1.0f},   {1.375, 0.75f}};
  for (const auto& [t, alpha] : cases) EXPECT_NEAR(UIBlinkingText::AlphaAt(t), alpha, 1e-5f) << t;
}

TEST_F(EffectsTest, TheTouchTrailFollowsTheHeldFingerAndFades) {
  MainScript* m = toLane();
  m->saveData.spinAfterThrow = false;  // the trail shows while aiming a throw that hooks
  ParticleEmitter* trail = emitterAt("TouchTrail");
  ASSERT_NE(trail, nullptr);
  EXPECT_NE(m->cameraObjCamera->cullingMask & layerBit(trail->gameObject()->layer), 0u) << "the game camera draws it";
  const float w = m->screenWidth, y = m->TAP_RECT_HEIGHT * 0.5f;
  const glm::vec2 from{w * 0.3f, y}, to{w * 0.7f, y};

  // A sideways drag along the throw zone: it aims (the camera follows the ball across), it
  // does not throw. The trail sits under the finger each frame, 5 units out.
  std::vector<glm::vec3> path;
  const auto held = [&](glm::vec2 p, bool press) {
    frameWith([&] { press ? InputFeed::pointerDown(p.x, p.y) : InputFeed::pointerMove(p.x, p.y); });
    path.push_back(m->touchTrailObjTransform->position());
    const glm::vec3 eye = m->cameraObjTransform->position();
    EXPECT_NEAR(glm::length(path.back() - eye), 5.0f, 0.5f);
  };
  held(from, true);
  constexpr int kSteps = 12;
  for (int i = 1; i <= kSteps; ++i) held(from + (to - from) * (static_cast<float>(i) / kSteps), false);
  const auto& dots = trail->system.particles();
  ASSERT_GT(dots.size(), 10u);
  for (const Particle& p : dots) {
    float nearest = 1e9f;
    for (std::size_t i = 1; i < path.size(); ++i)
      nearest = std::min(nearest, distanceToSegment(trail->system.worldPosition(p), path[i - 1], path[i]));
    EXPECT_LT(nearest, 1e-3f) << "every dot lies on the finger's path";
  }

  frameWith([&] { InputFeed::pointerUp(to.x, to.y); });
  EXPECT_FALSE(m->shotStarted);
  runFor(0.3);
  EXPECT_TRUE(trail->system.particles().empty()) << "the trail fades within a fraction of a second";
}
