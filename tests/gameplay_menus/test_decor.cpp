// The decorative components against their equations at a few instants, running and paused:
// real-time motion goes on at a time scale of 0 while the frame-rate read-out holds; the
// gradient over a mesh and over a flat one; a label that shows a component's field.
#include <cmath>
#include <cstdio>
#include <glm/gtc/quaternion.hpp>

#include "Scripts/decor/DecorMotion.h"
#include "Scripts/game/MainScript.h"
#include "Scripts/decor/SetTextFromVariable.h"
#include "Scripts/decor/UIDecorMotion.h"
#include "Scripts/decor/UIGradient.h"
#include "Scripts/decor/Waves.h"
#include "Scripts/_Common/FPS.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "ui/UiFixture.h"

namespace {

using eng::Time;

// Steps the engine by hand, so the expected values can be worked out from the same clock that
// moved the components.
class DecorTest : public UiTest {
 protected:
  void TearDown() override {
    // The time scale and MainScript's statics outlive a test. Two tests here end at a scale of 0,
    // and without this reset the next one would start paused.
    Time::timeScale = 1.0f;
    MainScript::ResetStatics();
    UiTest::TearDown();
  }
  // Frames of 1/60 s of real time until the real clock reaches `t`.
  void runTo(double t) {
    // Waits on the real clock because it moves even at a time scale of 0, where a wait on game
    // time would never end. The margin allows for rounding in the summed 1/60 s steps, which could
    // otherwise cost one frame too many. A time already passed runs no frame.
    while (Time::realtimeSinceStartup < t - 1e-9) {
      Time::advance(1.0f / 60.0f);
      eng::World::update();
    }
  }
  eng::GameObject* object(const std::string& name, glm::vec3 pos = glm::vec3(0.0f)) {
    eng::GameObject* g = eng::GameObject::Create(name, nullptr, true);
    // Placed before the caller adds a component, since the moving ones are expected to swing about
    // this starting place.
    g->transform().localPosition = pos;
    return g;
  }
};

// The wave repeats every two lengths. With length 2, 5.5 is 1.5 into its second period and still
// rising, so 1.5; 3.0 is past the peak, so 4 - 3 = 1. A negative time continues the same pattern,
// and a length of 0 gives 0 instead of dividing by it.
TEST(Waves, TheTriangleRisesToItsLengthAndFallsBack) {
  struct Case {
    double t;
    float length, value;
  };
  for (const Case c : {Case{0.0, 2.0f, 0.0f}, Case{1.0, 2.0f, 1.0f}, Case{2.0, 2.0f, 2.0f}, Case{3.0, 2.0f, 1.0f},
                       Case{4.0, 2.0f, 0.0f}, Case{5.5, 2.0f, 1.5f}, Case{-1.0, 2.0f, 1.0f}, Case{3.0, 0.0f, 0.0f}})
    EXPECT_NEAR(waves::tri(c.t, c.length), c.value, 1e-5) << c.t << " " << c.length;
}

TEST_F(DecorTest, MotionFollowsRealTimeWhetherRunningOrPaused) {
  auto* bob = object("bob", {1.0f, 2.0f, 3.0f})->AddComponent<BobAnimObjects>();
  bob->yVal = true;
  bob->speedVal = 2.0f;
  bob->distanceVal = 4.0f;
  auto* glide = object("glide", {5.0f, 0.0f, 0.0f})->AddComponent<PingPongAnimObjects>();
  glide->x = glide->isFlipped = true;
  glide->speed = 3.0f;
  glide->distance = 6.0f;
  auto* spin = object("spin")->AddComponent<RotateObject>();
  spin->rotationDir = {0.0f, 90.0f, 0.0f};
  spin->bAnimScale = true;
  eng::GameObject* canvasObj = canvas("c");
  auto* pulse = rect("pulse", canvasObj, {0, 0}, {10, 10})->AddComponent<UIBobAnim>();
  pulse->animScale = pulse->animRotate = true;
  auto* slide = rect("slide", canvasObj, {10, 20}, {10, 10})->AddComponent<UIPingPongAnim>();
  slide->dirY = true;
  slide->distanceVal = 8.0f;
  slide->speedVal = 4.0f;
  auto* follow = rect("follow", canvasObj, {0, 0}, {10, 10})->AddComponent<UIAnimForObjects>();
  follow->animScaleX = true;

  // The running pass must come first: the paused pass carries on from the time where it ends.
  for (const float scale : {1.0f, 0.0f}) {
    Time::timeScale = scale;
    for (const double t : {0.5, 1.25, 2.0}) {
      // The real clock doesn't go back, so the paused instants are moved to 3.5, 4.25 and 5.0,
      // past the 2.0 that ended the running pass. Unshifted, runTo would return at once and no
      // paused frame would be tested.
      const double at = t + (scale == 0.0f ? 3.0 : 0.0);
      SCOPED_TRACE("time scale " + std::to_string(scale) + ", real time " + std::to_string(at));
      // Set before the frames run so that they pick it up: 0.25, 0.625 and 1.0 should leave the
      // follower at scales of 0.75, 0.375 and 0.
      MainScript::btnAnimValue = static_cast<float>(t / 2.0);
      runTo(at);
      // The expectations use the clock as it really stands, which may differ slightly from the
      // instant asked for.
      const double now = Time::realtimeSinceStartup;
      // At 0.5 s this is 2 + sin(1) * 4 * -0.5, about 0.32: the bob sets off downward and swings
      // half of distanceVal to each side.
      EXPECT_NEAR(bob->transform().localPosition.y, 2.0 + std::sin(now * 2.0) * 4.0 * -0.5, 1e-4);
      EXPECT_FLOAT_EQ(bob->transform().localPosition.x, 1.0f);
      // At 0.5 s the wave is tri(1.5, 6) = 1.5, so x is 5 + 1.5 - 3 = 3.5; taking off half the
      // distance centres the path on the start.
      EXPECT_NEAR(glide->transform().localPosition.x, 5.0 + waves::tri(now * 3.0, 6.0f) - 3.0, 1e-4);
      const glm::quat turned = glm::angleAxis(glm::radians(90.0f * static_cast<float>(now)), glm::vec3(0, 1, 0));
      // A quaternion and its negative are the same turn, so only the size of the dot product
      // counts.
      EXPECT_GT(std::fabs(glm::dot(spin->transform().localRotation, turned)), 0.99999f);
      EXPECT_NEAR(spin->transform().localScale.x, 1.0 + 0.2 * std::sin(now * 4.0), 1e-4);
      const float a = 1.0f + 0.2f * static_cast<float>(std::sin(now * 5.0));
      EXPECT_NEAR(pulse->rectTransform()->localScale.x, a, 1e-4);
      // Angles are read back in the range 0 to 360, so a swing to -3 degrees is expected as 357,
      // while 5 becomes 365 and wraps to 5 again.
      EXPECT_NEAR(pulse->rectTransform()->localEulerAngles().z, std::fmod(10.0 * std::sin(now * 5.0) + 360.0, 360.0), 1e-2);
      // Here the wave is subtracted: at 0.5 s tri(2, 8) = 2, giving 20 - (2 - 4) = 22.
      EXPECT_NEAR(slide->rectTransform()->anchoredPosition.y, 20.0 - (waves::tri(now * 4.0, 8.0f) - 4.0), 1e-4);
      EXPECT_FLOAT_EQ(follow->rectTransform()->localScale.x, 1.0f - MainScript::btnAnimValue) << "every frame, no transition needed";
    }
  }
}

TEST_F(DecorTest, TheReadOutAveragesRunningAndHoldsWhilePaused) {
  eng::GameObject* canvasObj = canvas("c");
  eng::GameObject* obj = rect("FPS", canvasObj, {0, 0}, {200, 40});
  auto* label = obj->AddComponent<eng::Text>();
  // A static that must be set before the component is added, as it decides whether the read-out
  // begins shown.
  FPS::shownAtStart = false;
  auto* fps = obj->AddComponent<FPS>();
  EXPECT_FALSE(fps->enabled() || label->enabled()) << "off unless asked for";
  fps->SetShown(true);
  EXPECT_TRUE(label->enabled());
  runTo(0.6);
  EXPECT_EQ(label->text, "  60.00");
  // At half speed the game time per frame halves, and so does the time scale it is divided into.
  Time::timeScale = 0.5f;
  runTo(1.2);
  EXPECT_EQ(label->text, "  60.00");
  Time::timeScale = 1.0f;
  // Uneven frames: the figure is the mean of the frames' rates over the interval.
  FPS::prefixForDebug = "FPS";
  // Feeds frames until a figure is printed, so the count below starts on a fresh interval with no
  // earlier frames mixed into its mean.
  while (!fps->Accumulate(1.0f / 60.0f, 1.0f)) {
  }
  double rates = 0.0;
  int n = 0;
  // The increment also runs after the printing frame, so n includes it. Alternating rates of 20
  // and 60 average about 40, whereas frames divided by total time would give 30, so the two ways
  // of averaging can't be confused. The cap of 100 ends the loop if nothing is ever printed.
  for (bool printed = false; !printed && n < 100; ++n) {
    const float dt = n % 2 ? 1.0f / 60.0f : 1.0f / 20.0f;
    rates += 1.0 / dt;
    printed = fps->Accumulate(dt, 1.0f);
  }
  char want[32];
  std::snprintf(want, sizeof want, "FPS  %.2f", rates / n);
  EXPECT_EQ(label->text, want);
  const std::string held = label->text;
  Time::timeScale = 0.0f;
  runTo(Time::realtimeSinceStartup + 2.0);
  EXPECT_EQ(label->text, held) << "a paused frame has no game time to divide by";
  EXPECT_EQ(label->text.find("nan"), std::string::npos);
  EXPECT_EQ(label->text.find("inf"), std::string::npos);
  // The mended edge directly: a frame of no time is not counted.
  EXPECT_FALSE(fps->Accumulate(0.0f, 0.0f));
  // Another static, emptied so that later read-outs show the bare figure.
  FPS::prefixForDebug.clear();
}

TEST_F(DecorTest, TheGradientShadesByHeightAndAFlatMeshGetsOneColour) {
  UIGradient g;
  g.topColor = {255, 100, 0, 255};
  g.bottomColor = {0, 0, 200, 55};
  std::vector<eng::UIMeshVertex> quad;
  // The corners lie at heights -10 and 30. The grey they start with must be replaced by the
  // gradient, not multiplied into it.
  eng::uimesh::quad(quad, {0, -10}, {4, 30}, {0, 0}, {1, 1}, glm::vec4(0.5f));
  g.ModifyMesh(quad);
  EXPECT_EQ(quad[0].color * 255.0f, glm::vec4(0, 0, 200, 55));
  EXPECT_EQ(quad[2].color * 255.0f, glm::vec4(255, 100, 0, 255));
  // Whole numbers of each channel, toward the bottom colour's side of a cut.
  EXPECT_EQ(g.ColorAt(0.5f), (UIGradient::Color32{127, 50, 100, 155}));
  // A height fraction above 1 is held at the top colour instead of running past it.
  EXPECT_EQ(g.ColorAt(2.0f), g.topColor);

  // Both edges are at height 5, so there is no span to divide by; every vertex is expected to take
  // the bottom colour.
  std::vector<eng::UIMeshVertex> flat;
  eng::uimesh::quad(flat, {0, 5}, {4, 5}, {0, 0}, {1, 1}, glm::vec4(1.0f));
  g.ModifyMesh(flat);
  for (const auto& v : flat) EXPECT_EQ(v.color * 255.0f, glm::vec4(0, 0, 200, 55));
  std::vector<eng::UIMeshVertex> none;
  g.ModifyMesh(none);
  EXPECT_TRUE(none.empty());
}

TEST_F(DecorTest, ALabelShowsTheNamedFieldWhenEnabled) {
  eng::GameObject* holder = object("MainScriptObj");
  holder->SetActive(false);  // the controller's start-up is not wanted here
  auto* m = holder->AddComponent<MainScript>();
  m->curPlayerName = "ANNA";
  // The reader finds the field by these two strings, so it has to be registered before the label
  // is first enabled.
  SetTextFromVariable::Expose<MainScript>("MainScript", "curPlayerName", &MainScript::curPlayerName);
  eng::GameObject* canvasObj = canvas("c");
  eng::GameObject* obj = rect("name", canvasObj, {0, 0}, {200, 40});
  // Kept inactive until the three target names are filled in, because the reading happens on
  // enable.
  obj->SetActive(false);
  auto* label = obj->AddComponent<eng::Text>();
  auto* reader = obj->AddComponent<SetTextFromVariable>();
  reader->target = "MainScriptObj";
  reader->targetScript = "MainScript";
  reader->targetVariable = "curPlayerName";
  obj->SetActive(true);
  EXPECT_EQ(label->text, "ANNA");
  m->curPlayerName = "BEN";
  obj->SetActive(false);
  obj->SetActive(true);
  EXPECT_EQ(label->text, "BEN") << "read again on each enable";
  eng::LogCapture log;
  // An unknown name is logged and leaves the last text standing.
  reader->targetVariable = "noSuchField";
  obj->SetActive(false);
  obj->SetActive(true);
  EXPECT_TRUE(log.contains("no field MainScript.noSuchField"));
  EXPECT_EQ(label->text, "BEN");
}

}  // namespace
