// The main menu, the About panel, the rating prompt and the leaderboard's frame, drawn by the
// real renderer offscreen at the portrait size of a phone and twice that, and judged by the
// pixels that say which screen it is, where the scene puts them: the menu's orange buttons,
// the About panel, the prompt's stars, the leaderboard's white title with the game's name slid
// away. The pictures are left in the build folder (menu_about_540x960.png and so on).
#define STB_IMAGE_IMPLEMENTATION
#include "tests/screens/ScreenShotFixture.h"

namespace {

class MenusShot : public ScreenShotTest {};

bool orange(int r, int g, int b) { return r > 230 && g > 110 && g < 175 && b < 70; }
bool navy(int r, int g, int b) { return b > r + 40 && r < 90 && b > 60; }
bool starYellow(int r, int g, int b) { return r > 230 && g > 170 && b < 90; }
bool logoRed(int r, int g, int b) { return r > 200 && g < 120 && b < 140; }

// The share of an element's pixels (with no path, of where the game's name stands) of a
// colour, within [least, most].
struct Expect {
  const char* path;
  bool (*colour)(int, int, int);
  double least, most;
};

// Where the game's name stands when it is shown.
const Box kLogo{150, 110, 390, 165};

TEST_F(MenusShot, EachScreenShowsItsOwnPartsAtBothSizes) {
  struct Case {
    const char* name;
    Parda screen;
    bool bannerShown;
    std::vector<Expect> expect;
  };
  const Case cases[] = {
      {"menu", Parda::MainMenu, true,
       {{"Canvas/A/MainMenu/SinglePlayerBtn", orange, 0.5, 1.0}, {nullptr, logoRed, 0.05, 1.0}}},
      {"about", Parda::About, true,
       {{"Canvas/A/About/G1", navy, 0.7, 1.0}, {nullptr, logoRed, 0.05, 1.0}}},
      {"rate", Parda::RateGameMsg, true,
       {{"Canvas/A/RateGameMsg/BG/Box/Stars", starYellow, 0.1, 1.0}, {"Canvas/A/RateGameMsg/BG/Box", navy, 0.5, 1.0}}},
      {"highscores", Parda::HighScores, false,
       {{"Canvas/A/HighScores/Title", Shot::white, 0.12, 1.0}, {nullptr, logoRed, 0.0, 0.01},
        {"Canvas/A/HighScores/HighScoresParent/Panel", navy, 0.7, 1.0}}},
  };
  for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 1920)})
    for (const Case& c : cases) {
      const std::string file =
          std::string("menu_") + c.name + "_" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png";
      SCOPED_TRACE(file);
      std::vector<Box> boxes;
      ASSERT_TRUE(shoot(file, [&](MainScript& m) {
        if (m.CurrentScreen() != c.screen) {
          m.SwitchScreen(c.screen);
          m.GameNameShow(c.bannerShown);
          return false;
        }
        if (MainScript::btnAnimValue != 0.0f) return false;  // the screen's parts still grow
        boxes.clear();
        for (const Expect& e : c.expect) boxes.push_back(e.path ? boxOf(e.path) : kLogo);
        return true;
      }, 0.7, size)) << "no picture";
      EXPECT_EQ(glm::ivec2(shot.w, shot.h), size) << "the picture covers the whole window";
      ASSERT_EQ(boxes.size(), c.expect.size());
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Expect& e = c.expect[i];
        const double share = shot.share(boxes[i], e.colour);
        const std::string what = e.path ? e.path : "where the game's name stands";
        EXPECT_GE(share, e.least) << what;
        EXPECT_LE(share, e.most) << what;
      }
    }
}

}  // namespace
