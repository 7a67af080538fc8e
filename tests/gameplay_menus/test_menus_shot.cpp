// The About panel, the rating prompt, the leaderboard screen's frame and the main menu with
// its decorations, drawn by the real renderer offscreen at the portrait sizes of a phone and
// twice that. Skipped where GL cannot start; the pictures are left in the build folder
// (menu_about_540x960.png and so on) to be looked at.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "engine/core/Application.h"
#include "tests/game/GameFixture.h"
#include "tests/game/OffscreenShot.h"

namespace {

class MenusShot : public GameTest {};

TEST_F(MenusShot, EachScreenIsDrawnAtBothSizes) {
  struct Case {
    const char* name;
    Parda screen;
    bool bannerShown;
  };
  const Case cases[] = {{"menu", Parda::MainMenu, true},
                        {"about", Parda::About, true},
                        {"rate", Parda::RateGameMsg, true},
                        {"highscores", Parda::HighScores, false}};
  for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 1920)})
    for (const Case& c : cases) {
      const std::string file =
          std::string("menu_") + c.name + "_" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png";
      SCOPED_TRACE(file);
      zk::Options o = offscreenShot(dataDir, file);
      o.width = size.x;
      o.height = size.y;
      const std::filesystem::path png = o.screenshotPath;
      double shownAt = -1.0;
      zk::GameLoop::add(zk::Stage::Update, [&] {
        MainScript* m = controller();
        if (!m || !m->ScreenUp()) return;
        if (shownAt < 0.0 && m->CurrentScreen() != c.screen) {
          m->SwitchScreen(c.screen);
          m->GameNameShow(c.bannerShown);
        } else if (shownAt < 0.0) {
          shownAt = eng::Time::realtimeSinceStartup;
        } else if (eng::Time::realtimeSinceStartup > shownAt + 0.7) {
          eng::Application::quitRequested = true;
        }
      });
      const int status = zk::runGame(o);
      if (status != 0 && !std::filesystem::exists(png)) GTEST_SKIP() << "no GL here";
      ASSERT_EQ(status, 0);
      glm::ivec2 drawn(0);
      int channels = 0;
      EXPECT_TRUE(stbi_info(png.string().c_str(), &drawn.x, &drawn.y, &channels));
      EXPECT_EQ(drawn, size) << "the picture covers the whole window";
    }
}

}  // namespace
