// The main menu, the About panel, the rating prompt and the leaderboard's frame, drawn by the
// real renderer offscreen at the portrait size of a phone and twice that, and judged by the
// pixels that say which screen it is: the menu's orange buttons, the About panel, the prompt's
// stars, the leaderboard's white title where the game's name was slid away. The pictures are
// left in the build folder (menu_about_540x960.png and so on) to be looked at.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "engine/core/Application.h"
#include "tests/game/GameFixture.h"
#include "tests/game/OffscreenShot.h"

namespace {

class MenusShot : public GameTest {};

using Colour = bool (*)(int, int, int);
bool orange(int r, int g, int b) { return r > 230 && g > 110 && g < 175 && b < 70; }
bool navy(int r, int g, int b) { return b > r + 40 && r < 90 && b > 60; }
bool starYellow(int r, int g, int b) { return r > 230 && g > 170 && b < 90; }
bool logoRed(int r, int g, int b) { return r > 200 && g < 120 && b < 140; }

// A region of the 540x960 layout and the share of its pixels of a colour, within [least, most].
struct Expect {
  Box box;
  Colour colour;
  double least, most;
  const char* what;
};

const Box kButtons{90, 350, 450, 640};  // the menu's four orange buttons
const Box kPanel{40, 250, 500, 690};    // the panels' navy
const Box kStars{150, 335, 390, 385};   // the rating prompt's five stars
const Box kLogo{150, 110, 390, 165};    // the game's name, top centre
const Box kTitle{90, 125, 450, 170};    // a screen's own title where the name was

TEST_F(MenusShot, EachScreenShowsItsOwnPartsAtBothSizes) {
  struct Case {
    const char* name;
    Parda screen;
    bool bannerShown;
    std::vector<Expect> expect;
  };
  const Case cases[] = {
      {"menu", Parda::MainMenu, true,
       {{kButtons, orange, 0.5, 1.0, "the orange buttons"}, {kLogo, logoRed, 0.05, 1.0, "the game's name"}}},
      {"about", Parda::About, true,
       {{kPanel, navy, 0.8, 1.0, "the About panel"}, {kButtons, orange, 0.0, 0.02, "no menu button"},
        {kLogo, logoRed, 0.05, 1.0, "the game's name"}}},
      {"rate", Parda::RateGameMsg, true,
       {{kStars, starYellow, 0.1, 1.0, "the five stars"}, {kPanel, navy, 0.5, 1.0, "the prompt's panel"}}},
      {"highscores", Parda::HighScores, false,
       {{kTitle, Shot::white, 0.25, 1.0, "the white title"}, {kLogo, logoRed, 0.0, 0.01, "no game name"},
        {kPanel, navy, 0.8, 1.0, "the table's panel"}}},
  };
  for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 1920)})
    for (const Case& c : cases) {
      const std::string file =
          std::string("menu_") + c.name + "_" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png";
      SCOPED_TRACE(file);
      zk::Options o = offscreenShot(dataDir, file);
      o.width = size.x;
      o.height = size.y;
      double shownAt = -1.0;
      zk::GameLoop::add(zk::Stage::Update, [&] {
        MainScript* m = controller();
        if (!m || !m->levelLoadingDone || MainScript::bAnimateGui || m->screenToGoAfterMenuAnim != Parda::Null) return;
        if (shownAt < 0.0 && m->curScreen != c.screen) {
          m->SwitchScreen(c.screen);
          m->GameNameShow(c.bannerShown);
        } else if (shownAt < 0.0) {
          shownAt = eng::Time::realtimeSinceStartup;
        } else if (eng::Time::realtimeSinceStartup > shownAt + 0.7) {
          eng::Application::quitRequested = true;
        }
      });
      ASSERT_EQ(zk::runGame(o), 0);
      Shot shot;
      ASSERT_TRUE(shot.load(o.screenshotPath)) << "the run drew no picture";
      EXPECT_EQ(glm::ivec2(shot.w, shot.h), size) << "the picture covers the whole window";
      for (const Expect& e : c.expect) {
        const double share = shot.share(e.box, e.colour);
        EXPECT_GE(share, e.least) << e.what;
        EXPECT_LE(share, e.most) << e.what;
      }
      zk::shutdownGame();
      std::filesystem::remove_all(dataDir);
    }
}

}  // namespace
