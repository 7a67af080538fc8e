// The game in windows of other sizes: the throw zone, the pause square and the scorecard's
// dismiss line are measured on the content's portrait area wherever the window shows it,
// and follow a resize.
#include "HudFixture.h"
#include "engine/render/window/Window.h"
#include "engine/simulation/Rigidbody.h"
#include "engine/ui/UiScreen.h"

using namespace eng;

namespace {

struct WindowCase {
  const char* what;
  glm::ivec2 window;
  bool resizedInPlay;  // opened at 540x960 and resized once on the lane
};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.what; }

void showIn(glm::ivec2 window) {
  const PixelRect v = letterbox(window);
  UiScreen::set(glm::vec2(window), Rect{float(v.x), float(v.y), float(v.w), float(v.h)});
}

class WindowSizeTest : public HudTest, public ::testing::WithParamInterface<WindowCase> {
 protected:
  // A swipe between points of the content, as the window reports them.
  void swipeOnContent(glm::vec2 from, glm::vec2 to) {
    swipe(MainScript::ContentToWindow(from), MainScript::ContentToWindow(to));
  }
  void TearDown() override {
    HudTest::TearDown();
    UiScreen::reset();
  }
};

TEST_P(WindowSizeTest, ThrowPauseAndScorecardWorkOnTheContent) {
  const WindowCase& c = GetParam();
  if (!c.resizedInPlay) showIn(c.window);
  MainScript* m = toLane();
  if (c.resizedInPlay) {
    showIn(c.window);
    runFor(0.1);
  }
  const PixelRect v = letterbox(c.window);
  ASSERT_FLOAT_EQ(m->screenWidth, float(v.w));
  ASSERT_FLOAT_EQ(m->screenHeight, float(v.h));
  EXPECT_FLOAT_EQ(m->TAP_RECT_HEIGHT, v.h / 3.2f);
  EXPECT_FLOAT_EQ(m->pauseBtnSize[0], v.w / 6.4f);
  EXPECT_FLOAT_EQ(m->screenMul, v.w / MainScript::SCREEN_REF_WIDTH);

  const float w = m->screenWidth, zone = m->TAP_RECT_HEIGHT;
  // A swipe begun on a bar beside the content is no throw.
  if (v.x > 0) {
    swipeOnContent({-0.5f * v.x, 0.5f * zone}, {-0.5f * v.x, 2.0f * zone});
    EXPECT_FALSE(m->shotStarted());
    EXPECT_FALSE(m->tapStarted());
  }
  // A swipe up the right half of the content throws, and to the right.
  swipeOnContent({0.75f * w, 0.3f * zone}, {0.85f * w, 1.6f * zone});
  ASSERT_TRUE(m->shotStarted());
  EXPECT_GT(m->ball.ballRigidbody->velocity().x, 0.0f);

  // The card comes down at the end of the lane; a press in the top 40 % of the content
  // leaves it, one in the lower part sends it up.
  ASSERT_TRUE(runUntil([&] { return m->ballReachedEnd(); }, Time::time + 15.0));
  ASSERT_TRUE(runUntil([&] { return !m->ballReachedEnd() && m->hud.scorecardAnimValue < 0.02f; }, Time::time + 8.0));
  const float x = 0.5f * m->screenWidth;
  tapAt(MainScript::ContentToWindow({x, 0.7f * m->screenHeight}));
  EXPECT_EQ(m->hud.scorecardAnimTarget, 0.0f);
  tapAt(MainScript::ContentToWindow({x, 0.55f * m->screenHeight}));
  EXPECT_EQ(m->hud.scorecardAnimTarget, 1.0f);
  ASSERT_TRUE(cardGone(m));

  // The pause button lies in the pause square and pauses without arming a throw.
  const glm::vec2 pause = UiScreen::windowToViewport(zk::autoplay::screenCentre(*GameObject::Find("Canvas/A/InGame/PauseBtn")));
  EXPECT_LT(pause.x, m->pauseBtnSize[0]);
  EXPECT_LT(pause.y, m->pauseBtnSize[1]);
  click("Canvas/A/InGame/PauseBtn");
  EXPECT_TRUE(m->bGamePaused);
  EXPECT_FALSE(m->tapStarted());
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowSizeTest,
                         ::testing::Values(WindowCase{"portrait 540x960", {540, 960}, false},
                                           WindowCase{"1000x960 with bars at the sides", {1000, 960}, false},
                                           WindowCase{"1080x1920 after a resize", {1080, 1920}, true},
                                           WindowCase{"landscape fullscreen 1920x1080", {1920, 1080}, false}),
                         [](const auto& info) {
                           const glm::ivec2 w = info.param.window;
                           return std::to_string(w.x) + "x" + std::to_string(w.y) +
                                  (info.param.resizedInPlay ? "Resized" : "");
                         });

}  // namespace
