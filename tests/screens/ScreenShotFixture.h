// The real game drawn offscreen up to one screen and photographed there, for tests that judge
// what a player sees by the pixels of a region. Pictures stay in the build folder.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Application.h"
#include "engine/platform/AdStandIn.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiScreen.h"
#include "tests/game/GameFixture.h"
#include "tests/game/OffscreenShot.h"

class ScreenShotTest : public GameTest {
 protected:
  // Runs the game; `step` is called on each frame with no transition under way until it
  // answers true (the screen is up), and the picture is taken `hold` real seconds later.
  // With `banner`, the house ads run with no consent question and `step` is held back until
  // the banner is up. False, with the run's failure reported, when there is no picture.
  bool shoot(const std::string& file, const std::function<bool(MainScript&)>& step, double hold = 1.0,
             glm::ivec2 window = {540, 960}, bool banner = false) {
    zk::Options o = offscreenShot(dataDir, file);
    o.width = window.x;
    o.height = window.y;
    o.noAds = !banner;
    double readyAt = -1.0;
    zk::GameLoop::add(zk::Stage::Update, [&] {
      if (banner && eng::ads::MobileAds::settings().region != "other") {
        eng::ads::AdSettings s = eng::ads::MobileAds::settings();
        s.region = "other";
        s.loadDelay = 0.2;
        eng::ads::MobileAds::configure(s);
      }
      if (banner && !bannerUp()) return;
      MainScript* m = controller();
      if (readyAt >= 0.0 || !m || !m->ScreenUp()) return;
      if (step(*m)) readyAt = eng::Time::realtimeSinceStartup;
    });
    zk::GameLoop::add(zk::Stage::Update, [&] {
      if (readyAt >= 0.0 && eng::Time::realtimeSinceStartup > readyAt + hold) eng::Application::quitRequested = true;
    });
    const int status = zk::runGame(o);
    EXPECT_EQ(status, 0);
    return shot.load(o.screenshotPath);
  }
  // Where the element at `path` is on the picture, in layout units from the top-left; call
  // it while the game runs.
  static Box boxOf(const std::string& path) {
    eng::GameObject* g = eng::GameObject::Find(path);
    const eng::Canvas* canvas = g ? eng::Canvas::nearest(g) : nullptr;
    if (!canvas || !g->rectTransform()) {
      ADD_FAILURE() << "no element " << path;
      return {};
    }
    eng::CanvasScope scope(canvas);
    const eng::Rect r = g->rectTransform()->canvasRect();
    const float k = 540.0f / eng::UiScreen::size().x, top = eng::UiScreen::size().y;
    const glm::vec2 a = canvas->canvasToViewport({r.x, r.y}), b = canvas->canvasToViewport({r.x + r.width, r.y + r.height});
    return {a.x * k, (top - b.y) * k, b.x * k, (top - a.y) * k};
  }
  static bool bannerUp() {
    eng::GameObject* b = eng::GameObject::Find("HouseAdsCanvas/Banner");
    return b && b->activeInHierarchy();
  }
  Shot shot;
};
