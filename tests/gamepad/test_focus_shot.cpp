// The focus ring drawn by the real renderer offscreen over the main menu, at the portrait
// sizes; the pictures stay in the build folder as focus_540x960.png and focus_1080x1920.png.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "engine/core/Application.h"
#include "engine/ui/FocusNavigator.h"
#include "tests/game/GameFixture.h"
#include "tests/game/OffscreenShot.h"

namespace {

class FocusShot : public GameTest {};

TEST_F(FocusShot, TheRingFramesTheFocusedButtonAtBothSizes) {
  for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
    const std::string name = "focus_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    zk::Options o = offscreenShot(dataDir, name);
    o.width = w;
    o.height = h;
    const std::filesystem::path png = o.screenshotPath;
    double focusedAt = -1.0;
    zk::GameLoop::add(zk::Stage::Update, [&] {
      MainScript* m = controller();
      if (!m || !m->levelLoadingDone || MainScript::bAnimateGui || m->CurrentScreen() != Parda::MainMenu) return;
      if (focusedAt < 0.0) {
        auto& nav = eng::FocusNavigator::instance();
        nav.move(eng::FocusNavigator::Move::Down);
        nav.move(eng::FocusNavigator::Move::Down);
        focusedAt = eng::Time::time;
      } else if (eng::Time::time > focusedAt + 0.2) {
        eng::Application::quitRequested = true;
      }
    });
    const int status = zk::runGame(o);
    ASSERT_EQ(status, 0);
    Shot shot;
    ASSERT_TRUE(shot.load(png));
    const auto white = [](int r, int g, int b) { return r > 235 && g > 235 && b > 235; };
    // The second menu button spans x 90 to 450 and y 455 to 535 of the layout: the ring's
    // bars stand just outside its left and right ends, over the lane.
    EXPECT_GT(shot.share({80, 470, 86, 520}, white), 0.5) << name;
    EXPECT_GT(shot.share({454, 470, 460, 520}, white), 0.5) << name;
    EXPECT_LT(shot.share({80, 600, 86, 640}, white), 0.1) << name;  // none beside the next button
    zk::shutdownGame();
  }
}

}  // namespace

namespace {

// The ring on a key of the name keyboard and on a settings toggle: small controls, close
// together, each framed on its own.
TEST_F(FocusShot, TheRingFramesAKeyboardKeyAndASettingsToggle) {
  for (const Parda screen : {Parda::EnterName, Parda::Settings}) {
    const std::string name = screen == Parda::EnterName ? "focus_keyboard.png" : "focus_settings.png";
    zk::Options o = offscreenShot(dataDir, name);
    const std::filesystem::path png = o.screenshotPath;
    double focusedAt = -1.0;
    zk::GameLoop::add(zk::Stage::Update, [&] {
      MainScript* m = controller();
      if (!m || !m->levelLoadingDone || MainScript::bAnimateGui || m->nav.screenToGoAfterMenuAnim != Parda::Null) return;
      auto& nav = eng::FocusNavigator::instance();
      if (m->CurrentScreen() == Parda::MainMenu) {
        m->SwitchScreen(screen);
        m->nav.gameNameTargetPos = 1.0f;
      } else if (m->CurrentScreen() == screen && focusedAt < 0.0) {
        if (screen == Parda::EnterName) m->OnClickNameField(0);
        focusedAt = eng::Time::time;
      } else if (focusedAt >= 0.0 && eng::Time::time > focusedAt + 0.5 && !nav.shown()) {
        nav.move(eng::FocusNavigator::Move::Down);
        nav.move(eng::FocusNavigator::Move::Right);
      } else if (nav.shown() && eng::Time::time > focusedAt + 0.7) {
        eng::Application::quitRequested = true;
      }
    });
    const int status = zk::runGame(o);
    ASSERT_EQ(status, 0);
    Shot shot;
    ASSERT_TRUE(shot.load(png));
    // The ring's left bar, in the gap left of the key "w" (second in the top row) or of the
    // second settings tab; nothing so white is there without it.
    const Box bar = screen == Parda::EnterName ? Box{50, 690, 60, 730} : Box{264, 280, 278, 320};
    EXPECT_GT(shot.share(bar, [](int r, int g, int b) { return r > 235 && g > 235 && b > 235; }), 0.2) << name;
    zk::shutdownGame();
  }
}

}  // namespace
